// Selectors and wheels: the value model of every control that holds a value
// in a range, the knob behaviour, and the vector-drawn knob.
#pragma once
#include "controls/wheels/BaseVectorWheel.h"
#include "controls/wheels/QuickSelector.h"
#include "controls/wheels/QuickWheel.h"
#include "controls/wheels/VectorWheel.h"
