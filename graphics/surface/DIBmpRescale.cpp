// Resolution changes: SetDPI and resampling of whole pictures or strips.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "dsp/IppPrims.h"
#include "base/KPMath.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/surface/DIBmpPlatform.h"

namespace kp {

namespace {

using TResizeProc = decltype(ippiResizeSqrPixel_8u_C4R);

// Resamples rectangle SR of Src into rectangle DR of Dest (both storage
// coordinates, same depth of 8, 24 or 32 bits).
void ResampleRect(const TDIB& Src, const TRect& SR, TDIB& Dest, const TRect& DR, double SX, double SY,
                  int Mode, uint32_t Flags) {
  const int Ch = Src.BitCount() == 8 ? 1 : (Src.BitCount() == 24 ? 3 : 4);
  TResizeProc Resize = Ch == 1 ? ippiResizeSqrPixel_8u_C1R
                               : (Ch == 3 ? ippiResizeSqrPixel_8u_C3R : ippiResizeSqrPixel_8u_C4R);
  const uint8_t* SrcBits = Src.Image()->Bits;
  int SrcStep = Src.WidthBytes();
  IppiSize SrcSize{Src.Width(), Src.Height()};
  IppiRect SrcRoi{SR.Left, SR.Top, SR.Width(), SR.Height()};
  double ShiftX = DR.Left - SX * SR.Left, ShiftY = DR.Top - SY * SR.Top;
  std::unique_ptr<TDIB> Bordered;
  if ((Flags & (RS_ConstBorder | RS_ReplicateBorder)) && Ch != 1) {
    // A copy of the rectangle with 3 pixels of border all round, so the
    // filter sees the chosen edge instead of the picture's own last pixels.
    Bordered.reset(new TDIB(SR.Width() + 6, SR.Height() + 6, Src.BitCount(), true));
    IppiSize Roi{SR.Width(), SR.Height()}, Big{SR.Width() + 6, SR.Height() + 6};
    const uint8_t* From = SrcBits + static_cast<intptr_t>(SR.Top) * SrcStep + SR.Left * Ch;
    uint8_t* To = Bordered->Image()->Bits;
    if (Flags & RS_ReplicateBorder) {
      (Ch == 3 ? ippiCopyReplicateBorder_8u_C3R : ippiCopyReplicateBorder_8u_C4R)(
          From, SrcStep, Roi, To, Bordered->WidthBytes(), Big, 3, 3);
    } else {
      static const Ipp8u Zero[4] = {0, 0, 0, 0};
      if (Ch == 3)
        ippiCopyConstBorder_8u_C3R(From, SrcStep, Roi, To, Bordered->WidthBytes(), Big, 3, 3, Zero);
      else
        ippiCopyConstBorder_8u_C4R(From, SrcStep, Roi, To, Bordered->WidthBytes(), Big, 3, 3, Zero);
    }
    SrcBits = To;
    SrcStep = Bordered->WidthBytes();
    SrcSize = Big;
    SrcRoi = IppiRect{0, 0, Big.width, Big.height};
    ShiftX = DR.Left - SX * 3;
    ShiftY = DR.Top - SY * 3;
  }
  IppiRect DstRoi{DR.Left, DR.Top, DR.Width(), DR.Height()};
  int BufSize = 0;
  ippiResizeGetBufSize(SrcRoi, DstRoi, Ch, Mode, &BufSize);
  std::vector<Ipp8u> Buf(static_cast<size_t>(std::max(BufSize, 1)));
  Resize(SrcBits, SrcSize, SrcStep, SrcRoi, Dest.Image()->Bits, Dest.WidthBytes(), DstRoi, SX, SY, ShiftX,
         ShiftY, Mode, Buf.data());
}

// The resampling mode for the flags and scales, converting the picture to
// a depth the resampler handles.
int PrepareMode(TDIB& D, double SX, double SY, uint32_t Flags) {
  if (Flags & RS_Nearest) {
    // Packed and 16-bit pixels go to 24 bits: the resampler knows bytes only.
    if (D.BitCount() != 8 && D.BitCount() < 24) D.SetBitCount(24);
    return IPPI_INTER_NN;
  }
  if (D.BitCount() < 24) D.SetBitCount(24);
  int Mode = (!(Flags & RS_NoSuperSample) && std::min(SX, SY) < 1) ? IPPI_INTER_SUPER : IPPI_INTER_LANCZOS;
  return Mode | static_cast<int>(Flags & (RS_ConstBorder | RS_ReplicateBorder));
}

bool ValidScale(double S) { return std::isfinite(S) && S > 0 && S < 65536; }

}  // namespace

// Resamples the frames OldFrames of D into Frames equal new frames.
static void RescaleFrames(TDIB& D, double SY, double SX, uint32_t Flags, int32_t Frames,
                          const std::vector<TRect>& OldFrames) {
  const int Mode = PrepareMode(D, SX, SY, Flags);
  std::unique_ptr<TDIB> Old(new TDIB(D, true));
  const int32_t OldFrameW = OldFrames[0].Width();
  const int32_t NewFrameW = std::max(1, Round(SX * OldFrameW));
  const int32_t NewH = std::max(1, Round(SY * D.Height()));
  int64_t NewW64 = static_cast<int64_t>(NewFrameW) * Frames;
  if (NewW64 > 65536 * 4 || NewH > 65536 * 4) return;  // absurd scale: keep the picture
  if (!(Flags & RS_ExactScale)) {
    SX = static_cast<double>(NewFrameW) / OldFrameW;
    SY = static_cast<double>(NewH) / D.Height();
  }
  const int32_t Depth = D.BitCount();
  D.SetSize(static_cast<int32_t>(NewW64), NewH, Depth);
  // Pixels of storage shared with another surface are not ours to change.
  if (D.Image()->GetRefCount() > 1) D.MakePrivate();
  sys::FlushGdi();
  for (int32_t I = 0; I < Frames; ++I) {
    TRect DR = Rect(I * NewFrameW, 0, (I + 1) * NewFrameW, NewH);
    ResampleRect(*Old, OldFrames[I], D, DR, SX, SY, Mode, Flags);
  }
}

void TDIB::RescaleXY(double ScaleY, double ScaleX, uint32_t Flags) {
  if (Empty() || !ValidScale(ScaleX) || !ValidScale(ScaleY)) return;
  RescaleFrames(*this, ScaleY, ScaleX, Flags, 1, {BoundsRect()});
  Changed();
}

// A strip's last frame may reach past the picture when its width does not
// divide evenly; the resamplers (and their border copies) only ever see the
// part that exists.
static TRect InsidePicture(TRect R, const TDIB& D) {
  R.Left = std::clamp(R.Left, 0, D.Width());
  R.Right = std::clamp(R.Right, R.Left, D.Width());
  R.Top = std::clamp(R.Top, 0, D.Height());
  R.Bottom = std::clamp(R.Bottom, R.Top, D.Height());
  return R;
}

void TDIBmp::RescaleXY(double ScaleY, double ScaleX, uint32_t Flags) {
  if (Empty() || !ValidScale(ScaleX) || !ValidScale(ScaleY)) return;
  const int32_t N = FrameCount();
  if (N <= 1) {
    int32_t Cv = CvCount;
    RescaleFrames(*this, ScaleY, ScaleX, Flags, 1, {N == 1 ? InsidePicture(FrameBounds(0), *this) : BoundsRect()});
    if (Cv < 0) CvCount = -std::max(1, Width());
  } else {
    std::vector<TRect> Frames;
    for (int32_t I = 0; I < N; ++I) Frames.push_back(InsidePicture(FrameBounds(I), *this));
    const bool Fixed = CvCount < 0;
    RescaleFrames(*this, ScaleY, ScaleX, Flags, N, Frames);
    // A fixed frame width stays a frame width (the new one).
    if (Fixed) CvCount = -(Width() / N);
  }
  Changed();
}

void TDIB::SetDPI(int32_t NewDPI, uint32_t Flags) {
  if (NewDPI == FDPI) return;
  const int32_t Old = std::max(FDPI, 96);
  FDPI = std::max(NewDPI, 96);
  Rescale(static_cast<double>(FDPI) / Old, Flags);
}

}  // namespace kp
