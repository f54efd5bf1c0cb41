#include "controls/wheels/WheelInputPlatform.h"

namespace kp {

namespace {
TWheelInputPlatform* gReplacement = nullptr;
}

TWheelInputPlatform& WheelInputPlatform() { return gReplacement ? *gReplacement : SystemWheelInputPlatform(); }
void SetWheelInputPlatform(TWheelInputPlatform* Replacement) { gReplacement = Replacement; }

}  // namespace kp
