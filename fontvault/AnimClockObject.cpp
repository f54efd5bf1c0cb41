/*
 * Exposes AnimClockCore through a table of plain functions that take the clock as their first
 * argument. Each one converts that pointer back to the object and forwards to its core; a null
 * clock yields 0 or does nothing.
 */
#include "fontvault/AnimClockObject.h"

namespace qfv {
namespace {

AnimClockCore& CoreOf(QFV_AnimClock* self) { return static_cast<AnimClockObject*>(self)->Core; }

int32_t QFV_CALL OpFramesDue(QFV_AnimClock* self) { return self ? CoreOf(self).FramesDue() : 0; }
int32_t QFV_CALL OpFrameTime(QFV_AnimClock* self) { return self ? CoreOf(self).FrameTime() : 0; }
void QFV_CALL OpSetFramePeriod(QFV_AnimClock* self, int32_t ms) {
  if (self) CoreOf(self).SetFramePeriod(ms);
}
int32_t QFV_CALL OpAdd(QFV_AnimClock* self, QFV_AnimCallback cb, void* obj) {
  return self ? CoreOf(self).Add(cb, obj) : 0;
}
int32_t QFV_CALL OpRemove(QFV_AnimClock* self, QFV_AnimCallback cb, void* obj) {
  return self && CoreOf(self).Remove(cb, obj) ? 1 : 0;
}
int32_t QFV_CALL OpRemoveObject(QFV_AnimClock* self, void* obj) {
  return self && CoreOf(self).RemoveObject(obj) ? 1 : 0;
}

// Filled by position, so the order must match the fields of QFV_AnimClockOps.
const QFV_AnimClockOps kClockOps = {OpFramesDue, OpFrameTime, OpSetFramePeriod, OpAdd, OpRemove, OpRemoveObject};

}  // namespace

// Instances share the one constant table; the time source moves into the core.
AnimClockObject::AnimClockObject(AnimClockCore::TimeSource now) : Core(std::move(now)) { Ops = &kClockOps; }

}  // namespace qfv
