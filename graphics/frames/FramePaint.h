// Painting and hit testing of frames: the outline path in the surface's
// renderer, the vector frame styles, the classic frame styles and borders,
// and the chevron arrow of buttons, panels and scroll bars.
#pragma once
#include "framework/GraphicsTypes.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/frames/FrameDesc.h"

namespace kp {

class TDIB;
class TCanvas;

// The outline of Shape as the renderer's current path (nothing is drawn).
// Nothing happens without a renderer.
void BuildCornerPath(TDIB& Surface, const TCornerShape& Shape);
// ComputeCorners then BuildCornerPath; no path when all four corners are NoCorner.
void BuildFramePath(const TFrameDesc& Frame, TDIB& Surface);
// True when (X, Y) lies inside the frame's outline. False without a renderer
// or without an outline.
bool FrameHitTest(const TFrameDesc& Frame, TDIB& Surface, double X, double Y);

// Paints the vector styles FS_Sober .. FS_Pad2Color and leaves the content
// rectangle in the frame's rectangle. Other style values draw nothing and
// leave the frame unchanged. Without a renderer nothing is drawn, but the
// frame still becomes its content rectangle.
void PaintVectorFrame(TFrameDesc& Frame, TDIB& Surface);

// Paints the classic styles FS_Classic3D .. FS_ClassicFlatOld (2..13) into
// Rect; other values draw nothing. MainLineWidth is the line width of the
// main display metrics (the thickness of FS_FlatBorder's frame). Windows
// paints through the surface's device context, other systems with the
// surface's own primitives.
void PaintClassicFrame(uint8_t Style, TDIB& Surface, const TRect& Rect, bool Down,
                       const TShadeRec& Shade, int32_t MainLineWidth = 1);

// The classic one-pixel borders of the TQuickBorderStyle values, with the
// surface primitives or (Windows only) with GDI on a canvas.
void PaintBorderDIB(uint8_t Style, TDIB& Surface, const TRect& Rect, const TShadeRec& Shade);
void PaintBorder(uint8_t Style, TCanvas& Canvas, const TRect& Rect, const TShadeRec& Shade);

// Flags of DrawChevron.
constexpr uint32_t CHV_Stroke = 1;     // an open V instead of a filled arrow head
constexpr uint32_t CHV_ExactSize = 2;  // Size as given, not made a whole pixel size
constexpr uint32_t CHV_KeepPaint = 4;  // keep the renderer's current paint

// An arrow head centred near (CX, CY) pointing in direction Angle (radians,
// counter-clockwise from the positive x axis with y up). Colour is a pixel
// word with its opacity in byte 3.
void DrawChevron(TDIB& Surface, uint32_t Colour, uint32_t Flags, float CX, float CY, float Size,
                 float Aspect, float Width, float Angle);

}  // namespace kp
