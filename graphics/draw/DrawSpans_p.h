// The span tracker is public now (the meter graph uses it); kept for the
// folder's own includes.
#pragma once
#include "graphics/draw/DrawSpans.h"
