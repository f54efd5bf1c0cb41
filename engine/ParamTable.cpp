/*
 * Holds the constant tables for parameters, shapes and controllers.
 */
#include "engine/ParamTable.h"

namespace kp {

// Rows follow TParamIndex, so their order must match it. The numbers are minimum, maximum, initial
// and reset; the last two can differ, as Peak amount starts at 179 but resets to 0.
const TParamDef ParamDefs[kNumParams] = {
    {"PeakBaseLvlWheel", "|^b^aPeak base level", 0, 65536, 0, 0},
    {"PeakLvlWheel", "|^b^aPeak amount", -256, 256, 179, 0},
    {"PeakLogWheel", "|^b^aPeak tension", -128, 128, 0, 0},
    {"FResOfsWheel", "|^b^aPeak decay speed", 5, 128, 66, 66},
    {"LFOBaseLvlWheel", "|^b^aLFO base level", 0, 65536, 0, 0},
    {"LFOLvlWheel", "|^b^aLFO amount", -256, 256, 0, 0},
    {"LFOLogWheel", "|^b^aLFO tension", -128, 128, 0, 0},
    {"LFOSpeedWheel", "|^b^aLFO speed", 200, 65536, 32950, 32950},
    {"LFOShapeSelect", "|^b^aLFO shape", 0, 4, 0, 0},
    {"LFOPhaseWheel", "|^b^aLFO phase", 0, 65535, 0, 0},
};

// Five names, matching the LFO shape's range of 0 to 4.
const char* const ShapeNames[kNumShapes] = {"Sine", "Triangle", "Square", "Saw", "Random"};
const char* const ControllerNames[kNumControllers] = {"Peak+LFO", "Peak", "LFO"};

}  // namespace kp
