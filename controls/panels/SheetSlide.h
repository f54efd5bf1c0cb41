// The arithmetic of a sheet's slide: when a sheet replaces another, its
// contents slide in from the side of the tab that was chosen while a
// snapshot of the sheet it replaces fades out over them. The slide amount
// runs from +-1 (the start: the snapshot covers everything, the contents
// stand a full reach to the side) to 0 (the end: no snapshot, no offset).
#pragma once
#include <cstdint>

namespace kp {

// Milliseconds a slide from +-1 to 0 takes.
constexpr float SheetSlideTime = 150;

// How far the contents stand to the side at the start, in pixels:
// rnd(12 * Scale - 0.5).
int32_t SheetSlideReach(float Scale);
// The contents' horizontal offset for slide amount Slide: rnd(Slide * Reach).
int32_t SheetSlideOffset(float Slide, int32_t Reach);
// The snapshot's opacity: -rnd(Slide^2 * 256), a plain mix (negative), so
// that it covers the new contents fully at the start and vanishes at 0.
int32_t SheetSlideOpacity(float Slide);
// One step of Frames frames of FrameMs each: Slide moves toward 0 by
// Frames * FrameMs / SheetSlideTime and becomes 0 once it is below 1/256.
float SheetSlideAdvance(float Slide, int32_t Frames, int32_t FrameMs);

}  // namespace kp
