// Construction, storage attachment, copy on write, clip, origin and the
// vector renderer of the surface.
#include "graphics/surface/DIBmp.h"

#include <algorithm>
#include <cstring>

#include "base/ScopeGuard.h"
#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmpPlatform.h"

namespace kp {

namespace {

// Keeps a surface's pixels in a reference-counted storage image that several surfaces can share,
// and mirrors its fields for quick access. New storage comes in through SetImage, which calls
// ImageChanged to bring the cached size, masks, pixel pointer, canvas handle and renderer into
// line. Code about to write pixels first calls MakePrivate, which copies storage that is shared.
// Clip and drawing coordinates count from a movable origin, while the renderer works in storage
// pixels and is given the origin as a translation. Its functions come from one replaceable table,
// and it is created on first use.
TVectorRendererOps& RendererOps() {
  static TVectorRendererOps Ops = BuiltInVectorRendererOps();
  return Ops;
}

}  // namespace

// Bind before the first renderer is made: existing renderers are not recreated, yet their later
// calls, the release included, go through the new table.
void BindVectorRenderer(const TVectorRendererOps& Ops) { RendererOps() = Ops; }
const TVectorRendererOps& VectorRendererOps() { return RendererOps(); }

TDIB::TDIB() {
  SetImage(EmptyDIBImage());
}

TDIB::TDIB(int32_t W, int32_t H, int32_t D, bool Memory) {
  // FImage must point at an image before NewStorage runs, because that reads the current colour
  // table.
  SetImage(EmptyDIBImage());
  if (D <= 0) return;  // no depth: an empty surface
  // Should this throw, FImage's own destructor gives the reference back.
  NewStorage(std::max(W, 1), std::max(H, 1), D, TDIBMasks::Default555(), Memory);
}

// Unlike Assign, this gives the copy storage of its own. Origin and clip are not taken over; the
// clip starts as the whole surface.
TDIB::TDIB(const TDIB& Source, bool CopyPixels) {
  SetImage(EmptyDIBImage());
  FDPI = Source.FDPI;
  FPremultipliedAlpha = Source.FPremultipliedAlpha;
  if (Source.Empty()) return;
  const TDIBSharedImage* S = Source.FImage.Get();
  std::unique_ptr<TDIBSharedImage> Tmp(new TDIBSharedImage);
  Tmp->NewImage(Source.FWidth, Source.FHeight, Source.FBitCount, S->ColorTable, S->Masks, S->InMemory);
  SetImage(Tmp.release());
  if (CopyPixels) {
    // GDI batches its drawing, so pending output has to reach the pixels before they are read
    // directly.
    sys::FlushGdi();
    // Strides can differ when the source wraps a caller's unpadded rows; the shorter one keeps the
    // copy inside both buffers.
    size_t N = static_cast<size_t>(std::min(S->WidthBytes, FImage->WidthBytes));
    for (int32_t Y = 0; Y < FHeight; ++Y)
      std::memcpy(FImage->Bits + static_cast<intptr_t>(Y) * FImage->WidthBytes,
                  S->Bits + static_cast<intptr_t>(Y) * S->WidthBytes, N);
  }
}

TDIB::~TDIB() {
  // The renderer and the canvas both refer to the storage, so they are let go before FImage gives
  // up its reference.
  FreeRenderer();
  if (FCanvas) {
    FCanvas->OnChanging = nullptr;
    FCanvas->Handle = 0;
    FCanvas.reset();
  }
  FImage.Reset(nullptr);
}

TDIB* TDIB::CreateCopy(bool CopyPixels) const { return new TDIB(*this, CopyPixels); }

std::unique_ptr<TDIB> TDIB::CreateOnMemory(void* Mem, int32_t W, int32_t H, int32_t Stride,
                                           int32_t D) {
  std::unique_ptr<TDIB> Dib(new TDIB);
  // Rows may come unpadded from the caller, but never shorter than their pixels.
  const int64_t RowBytes = (static_cast<int64_t>(W) * D + 7) / 8;
  // Three pixels at 24 bits need 9 bytes, or 12 when padded to four, so a Stride from 9 upwards
  // passes. Refused arguments yield an empty surface, not null.
  if (!Mem || W <= 0 || H <= 0 || D <= 0 || Stride < DIBWidthBytes(W, D) - 3 || Stride < RowBytes) return Dib;
  std::unique_ptr<TDIBSharedImage> Own(new TDIBSharedImage);
  TDIBSharedImage* S = Own.get();
  // A header for GDI output and saving; the pixels stay the caller's.
  S->NewImage(1, 1, D, nullptr, TDIBMasks::Default555(), true);
  // NewImage was only needed for the header, so its one-pixel buffer is freed before the pointer
  // is overwritten. SetImage later reads OwnsBits to recognise the surface as external.
  std::free(S->Bits);
  S->Bits = static_cast<uint8_t*>(Mem);
  S->OwnsBits = false;
  S->Width = W;
  S->Height = H;
  S->WidthBytes = Stride;
  S->ImageSize = Stride * H;
  std::memcpy(S->Header + 4, &W, 4);
  // A negative height in a bitmap header means the rows run from top to bottom.
  int32_t NegH = -H;
  std::memcpy(S->Header + 8, &NegH, 4);
  std::memcpy(S->Header + 20, &S->ImageSize, 4);
  Dib->SetImage(Own.release());
  Dib->FExternal = true;
  Dib->FExternalBits = static_cast<uint8_t*>(Mem);
  return Dib;
}

// S may be new or already held by another surface. Passing the current image returns at once, so a
// storage altered in place is not picked up here.
void TDIB::SetImage(TDIBSharedImage* S) {
  if (S == FImage.Get()) return;
  // The old storage is given back only once everything points at the new one.
  TImageRef Old(std::move(FImage));
  FImage.Reset(S);
  FExternal = !S->OwnsBits;
  FExternalBits = FExternal ? S->Bits : nullptr;
  ImageChanged();
}

void TDIB::ImageChanged() {
  // Compared before the fields are overwritten. Storage of equal size keeps origin and clip, so a
  // copy made in the middle of clipped drawing does not disturb them.
  bool SizeChanged = FWidth != FImage->Width || FHeight != FImage->Height;
  FBitCount = FImage->BitCount;
  // Whole bytes only: 24 bits give 3, but 4 bits give 0, so at such depths a horizontal origin
  // does not move FBits.
  FBytesPerPixel = FBitCount / 8;
  FWidthBytes = FImage->WidthBytes;
  FWidth = FImage->Width;
  FHeight = FImage->Height;
  FMaskRef = &FImage->Masks;
  FMasks = FImage->Masks;
  FHeader = FImage->Header;
  FColorTableRef = FImage->ColorTable;
  if (SizeChanged || !FImage->Bits) {
    FOriginX = FOriginY = 0;
    FClipRect = Rect(0, 0, FWidth, FHeight);
  }
  // FBits addresses the pixel at the origin. With origin (10, 5), 24 bits and 400-byte rows it
  // lies 5 * 400 + 10 * 3 = 2030 bytes into the storage.
  FBits = FImage->Bits ? FImage->Bits + static_cast<intptr_t>(FOriginY) * FWidthBytes +
                            static_cast<intptr_t>(FOriginX) * FBytesPerPixel
                      : nullptr;
  if (FCanvas) FCanvas->Handle = FImage->DC;
  SetPixelMode(FPixelMode);
  if (FRenderer) {
    AttachRenderer();
    SyncRendererOrigin();
    SyncRendererClip();
  }
}

// Hands over the start of the storage, not FBits, since the origin reaches the renderer as a
// translation.
void TDIB::AttachRenderer() {
  const TVectorRendererOps& Ops = RendererOps();
  if (!Ops.Attach) return;
  // The renderer writes 32-bit pixels; any other storage would overflow its
  // rows, so it gets nothing to draw on.
  if (FBitCount == 32 && FImage->Bits)
    Ops.Attach(FRenderer.get(), FImage->Bits, FWidth, FHeight, FWidthBytes);
  else
    Ops.Attach(FRenderer.get(), nullptr, 0, 0, 0);
}

void TDIB::NewStorage(int32_t W, int32_t H, int32_t D, const TDIBMasks& M, bool Memory) {
  auto* S = new TDIBSharedImage;
  // Deletes the new image if NewImage throws; dismissed just before SetImage takes it over.
  TScopeGuard Free([S] { delete S; });
  S->NewImage(W, H, D, FImage->ColorTable, M, Memory);
  if (D <= 8 && FImage->ColorCount == 0) {
    // No palette to keep: a grey ramp over the available entries.
    int32_t N = S->ColorCount;
    for (int32_t I = 0; I < N; ++I) {
      // With 16 entries the step is 17: entry 1 becomes 17 and entry 15 becomes 255. A single
      // entry would divide by zero, so it is set to black.
      uint8_t V = static_cast<uint8_t>(N > 1 ? (I * 255) / (N - 1) : 0);
      S->ColorTable[I] = TRGBQuad{V, V, V, 0};
    }
    S->SyncHeaderColorTable();
  }
  Free.Dismiss();
  SetImage(S);
}

void TDIB::EnsurePrivate(bool Memory) {
  if (Empty()) return;
  bool WantMemory = Memory || !sys::HasDibSections();
  // Nothing to do when this surface is the sole holder and the storage is uncompressed and of the
  // wanted kind.
  if (FImage->GetRefCount() <= 1 && !FImage->Compressed && FImage->InMemory == WantMemory) return;
  // Unshared caller's memory stays in use, so drawing still reaches the caller's buffer. If it is
  // shared, or a DIB section is wanted, the pixels are copied.
  if (FExternal && FImage->GetRefCount() <= 1 && WantMemory) return;
  auto* S = new TDIBSharedImage;
  TScopeGuard Free([S] { delete S; });
  S->NewImage(FWidth, FHeight, FBitCount, FImage->ColorTable, FImage->Masks, WantMemory);
  sys::FlushGdi();
  for (int32_t Y = 0; Y < FHeight; ++Y) {
    std::memcpy(S->Bits + static_cast<intptr_t>(Y) * S->WidthBytes,
                FImage->Bits + static_cast<intptr_t>(Y) * FImage->WidthBytes,
                static_cast<size_t>(std::min(S->WidthBytes, FImage->WidthBytes)));
  }
  Free.Dismiss();
  SetImage(S);
}

void TDIB::MakePrivate() { EnsurePrivate(FImage->InMemory); }

void TDIB::SetInMemory(bool Value) { EnsurePrivate(Value); }

// A change of size or depth does not carry the pixels over. External storage is replaced even when
// the size matches.
void TDIB::SetSize(int32_t W, int32_t H, int32_t D) {
  if (W <= 0 || H <= 0 || D <= 0) {
    Clear();
    return;
  }
  TDIBMasks M = (D == FBitCount) ? FImage->Masks : TDIBMasks::Default555();
  if (W == FWidth && H == FHeight && D == FBitCount && !FExternal && M == FImage->Masks) return;
  NewStorage(W, H, D, M, Empty() ? true : FImage->InMemory);
}

void TDIB::SetWidth(int32_t Value) {
  // An empty surface has no height or depth to keep: width 100 gives 100 x 1 at 8 bits, and height
  // 50 afterwards gives 100 x 50.
  if (Empty())
    SetSize(Value, 1, 8);
  else
    SetSize(Value, FHeight, FBitCount);
}

void TDIB::SetHeight(int32_t Value) {
  if (Empty())
    SetSize(1, Value, 8);
  else
    SetSize(FWidth, Value, FBitCount);
}

void TDIB::Clear() {
  SetImage(EmptyDIBImage());
  // Reset here as well, because SetImage returns early if the surface already holds the empty
  // image.
  FOriginX = FOriginY = 0;
  FBits = nullptr;
  FClipRect = TRect();
}

// Does not detach shared storage, so call MakePrivate before writing through the pointer.
uint8_t* TDIB::Bits() {
  if (FImage->Section) sys::FlushGdi();
  return FBits;
}

uint8_t* TDIB::ScanLineFlushed(int32_t Y) {
  if (FImage->Section) sys::FlushGdi();
  return ScanLine(Y);
}

TCanvas& TDIB::Canvas() {
  // Called even when the canvas exists, because the handle is read from FImage afterwards.
  THandle H = DC();
  if (!FCanvas) {
    FCanvas.reset(new TCanvas(H));
    FCanvas->OnChanging = MakeNotify<&TDIB::CanvasChanging>(this);
  }
  FCanvas->Handle = FImage->DC;
  return *FCanvas;
}

THandle TDIB::GetPalette() const { return FImage->GetPalette(); }

void TDIB::Changed() { TGraphic::Changed(); }

// --- Clip and origin -------------------------------------------------------

namespace {

// The whole storage in origin coordinates: width 100 with the origin at 10 runs from -10 to 90.
TRect StorageArea(const TDIB& D) {
  return Rect(-D.OriginX(), -D.OriginY(), D.Width() - D.OriginX(), D.Height() - D.OriginY());
}

}  // namespace

bool TDIB::ClipToRect(TRect& R) const { return IntersectRect(R, R, FClipRect); }

void TDIB::SetClipRect(const TRect& R, uint32_t Flags) {
  // Never beyond the storage: drawing code trusts the clip.
  IntersectRect(FClipRect, R, StorageArea(*this));
  // Without DF_Renderer the renderer keeps its previous clip until a later sync.
  if (Flags & DF_Renderer) SyncRendererClip();
}

void TDIB::ResetClip(uint32_t Flags) { SetClipRect(StorageArea(*this), Flags); }

bool TDIB::IntersectClip(const TRect& R, uint32_t Flags) {
  TRect C;
  IntersectRect(C, FClipRect, R);
  SetClipRect(C, Flags);
  return !FClipRect.IsEmpty();
}

// Replaces the current clip, where IntersectClip narrows it. The clip is set even when the result
// is false.
bool TDIB::SetClipIntersection(const TRect& A, const TRect& B, uint32_t Flags) {
  TRect C;
  IntersectRect(C, A, B);
  SetClipRect(C, Flags);
  return !FClipRect.IsEmpty();
}

// Right and bottom edges are exclusive: a clip ending at 10 does not meet a rectangle starting at
// 10.
bool TDIB::ClipIntersects(const TRect& R) const {
  return R.Left < FClipRect.Right && R.Right > FClipRect.Left && R.Top < FClipRect.Bottom &&
         R.Bottom > FClipRect.Top;
}

bool TDIB::ClipWithin(const TRect& R) const {
  return FClipRect.Left >= R.Left && FClipRect.Top >= R.Top && FClipRect.Right <= R.Right &&
         FClipRect.Bottom <= R.Bottom;
}

// The move is relative, and the clip shifts the opposite way to cover the same storage pixels. The
// renderer's clip box is in storage pixels, so only its translation needs syncing.
void TDIB::MoveOrigin(int32_t DX, int32_t DY, uint32_t Flags) {
  FOriginX += DX;
  FOriginY += DY;
  FClipRect = OffsetRect(FClipRect, -DX, -DY);
  FBits = FImage->Bits ? FImage->Bits + static_cast<intptr_t>(FOriginY) * FWidthBytes +
                            static_cast<intptr_t>(FOriginX) * FBytesPerPixel
                      : nullptr;
  if (Flags & DF_Renderer) SyncRendererOrigin();
}

// --- Renderer --------------------------------------------------------------

IVectorRenderer* TDIB::Renderer() {
  // Null comes back when no create function is bound or creation fails, so callers must check; the
  // next call tries again.
  if (!FRenderer) {
    const TVectorRendererOps& Ops = RendererOps();
    if (!Ops.AggCreateInstance) return nullptr;
    FRenderer.reset(Ops.AggCreateInstance());
    if (!FRenderer) return nullptr;
    AttachRenderer();
    SyncRendererOrigin();
    SyncRendererClip();
  }
  return FRenderer.get();
}

void TDIB::TRendererRelease::operator()(IVectorRenderer* R) const {
  const TVectorRendererOps& Ops = RendererOps();
  if (Ops.Release) Ops.Release(R);
}

void TDIB::FreeRenderer() { FRenderer.reset(); }

void TDIB::SyncRendererOrigin() {
  if (!FRenderer) return;
  const TVectorRendererOps& Ops = RendererOps();
  // Resetting first keeps translations from adding up, and also drops any the caller made, such as
  // the shift for a drop shadow.
  if (Ops.ResetTransform) Ops.ResetTransform(FRenderer.get());
  if (Ops.Translate) Ops.Translate(FRenderer.get(), FOriginX, FOriginY);
}

void TDIB::SyncRendererClip() {
  if (!FRenderer) return;
  const TVectorRendererOps& Ops = RendererOps();
  if (Ops.SetClipBox)
    Ops.SetClipBox(FRenderer.get(), FClipRect.Left + FOriginX, FClipRect.Top + FOriginY, FClipRect.Right + FOriginX,
                   FClipRect.Bottom + FOriginY);
}

// --- Assign ------------------------------------------------------------------

void TDIB::Assign(const TGraphic* Source) {
  if (!Source) {
    Clear();
    Changed();
    return;
  }
  if (Source == this) return;
  if (const TDIB* D = dynamic_cast<const TDIB*>(Source)) {
    // Shares the storage without copying pixels; whichever surface writes first must make its own
    // private.
    SetImage(D->FImage.Get());
    FDPI = D->DPI();
    Changed();
    return;
  }
  // Any other graphic is drawn into a 24-bit surface of its size.
  SetSize(Source->GetWidth(), Source->GetHeight(), 24);
  if (!Empty()) {
    // Pixels the graphic leaves untouched stay black, as does the whole surface if the canvas has
    // no handle.
    std::memset(FImage->Bits, 0, static_cast<size_t>(FImage->ImageSize));
    TCanvas& C = Canvas();
    if (C.Handle) const_cast<TGraphic*>(Source)->Draw(C, Rect(0, 0, FWidth, FHeight));
  }
  Changed();
}

// --- Unit start and end ------------------------------------------------------

namespace {

TGraphic* NewDIBmp() { return new TDIBmp; }

struct TDIBUnit {
  // Everything the end of the unit touches is made here first, so that it is
  // destroyed after this object.
  TDIBUnit() {
    EmptyDIBImage();
    ScratchDIBCount();
    TPicture::RegisterClipboardFormat(8, &NewDIBmp);
    TPicture::RegisterFileFormat("dib", "Device Independent Bitmap", &NewDIBmp);
  }
  ~TDIBUnit() {
    TPicture::UnregisterGraphicClass(&NewDIBmp);
    FreeScratchDIBs();
  }
};

// Its constructor runs during static initialisation, so the formats are registered without a call
// from elsewhere.
TDIBUnit DIBUnit;

}  // namespace

}  // namespace kp
