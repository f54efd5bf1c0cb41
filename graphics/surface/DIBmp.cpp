// Construction, storage attachment, copy on write, clip, origin and the
// vector renderer of the surface.
#include "graphics/surface/DIBmp.h"

#include <algorithm>
#include <cstring>

#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmpPlatform_p.h"

namespace kp {

namespace {

TVectorRendererOps& RendererOps() {
  static TVectorRendererOps Ops = BuiltInVectorRendererOps();
  return Ops;
}

}  // namespace

void BindVectorRenderer(const TVectorRendererOps& Ops) { RendererOps() = Ops; }
const TVectorRendererOps& VectorRendererOps() { return RendererOps(); }

TDIB::TDIB() {
  SetImage(EmptyDIBImage());
}

TDIB::TDIB(int32_t W, int32_t H, int32_t D, bool Memory) {
  SetImage(EmptyDIBImage());
  if (D <= 0) return;  // no depth: an empty surface
  try {
    NewStorage(std::max(W, 1), std::max(H, 1), D, TDIBMasks::Default555(), Memory);
  } catch (...) {
    // No destructor runs for a failed constructor: give the reference back.
    Image->Release();
    Image = nullptr;
    throw;
  }
}

TDIB::TDIB(const TDIB& Source, bool CopyPixels) {
  SetImage(EmptyDIBImage());
  DPI = Source.DPI;
  PremultipliedAlpha = Source.PremultipliedAlpha;
  if (Source.Empty()) return;
  auto* Tmp = new TDIBSharedImage;
  try {
    Tmp->NewImage(Source.Width, Source.Height, Source.BitCount, Source.Image->ColorTable,
                  Source.Image->Masks, Source.Image->InMemory);
  } catch (...) {
    delete Tmp;
    Image->Release();
    Image = nullptr;
    throw;
  }
  SetImage(Tmp);
  if (CopyPixels) {
    dibgdi::Flush();
    const TDIBSharedImage* S = Source.Image;
    size_t N = static_cast<size_t>(std::min(S->WidthBytes, Image->WidthBytes));
    for (int32_t Y = 0; Y < Height; ++Y)
      std::memcpy(Image->Bits + static_cast<intptr_t>(Y) * Image->WidthBytes,
                  S->Bits + static_cast<intptr_t>(Y) * S->WidthBytes, N);
  }
}

TDIB::~TDIB() {
  FreeRenderer();
  if (FCanvas) {
    FCanvas->OnChanging = nullptr;
    FCanvas->Handle = 0;
    FCanvas.reset();
  }
  if (Image) Image->Release();
  Image = nullptr;
}

TDIB* TDIB::CreateCopy(bool CopyPixels) const { return new TDIB(*this, CopyPixels); }

std::unique_ptr<TDIB> TDIB::CreateOnMemory(void* Mem, int32_t W, int32_t H, int32_t Stride,
                                           int32_t D) {
  std::unique_ptr<TDIB> Dib(new TDIB);
  // Rows may come unpadded from the caller, but never shorter than their pixels.
  const int64_t RowBytes = (static_cast<int64_t>(W) * D + 7) / 8;
  if (!Mem || W <= 0 || H <= 0 || D <= 0 || Stride < DIBWidthBytes(W, D) - 3 || Stride < RowBytes) return Dib;
  auto* S = new TDIBSharedImage;
  // A header for GDI output and saving; the pixels stay the caller's.
  try {
    S->NewImage(1, 1, D, nullptr, TDIBMasks::Default555(), true);
  } catch (...) {
    delete S;
    throw;
  }
  std::free(S->Bits);
  S->Bits = static_cast<uint8_t*>(Mem);
  S->OwnsBits = false;
  S->Width = W;
  S->Height = H;
  S->WidthBytes = Stride;
  S->ImageSize = Stride * H;
  std::memcpy(S->Header + 4, &W, 4);
  int32_t NegH = -H;
  std::memcpy(S->Header + 8, &NegH, 4);
  std::memcpy(S->Header + 20, &S->ImageSize, 4);
  Dib->SetImage(S);
  Dib->External = true;
  Dib->ExternalBits = static_cast<uint8_t*>(Mem);
  return Dib;
}

void TDIB::SetImage(TDIBSharedImage* S) {
  if (S == Image) return;
  S->Reference();
  TDIBSharedImage* Old = Image;
  Image = S;
  External = !S->OwnsBits;
  ExternalBits = External ? S->Bits : nullptr;
  ImageChanged();
  if (Old) Old->Release();
}

void TDIB::ImageChanged() {
  bool SizeChanged = Width != Image->Width || Height != Image->Height;
  BitCount = Image->BitCount;
  BytesPerPixel = BitCount / 8;
  WidthBytes = Image->WidthBytes;
  Width = Image->Width;
  Height = Image->Height;
  MaskRef = &Image->Masks;
  Masks = Image->Masks;
  Header = Image->Header;
  ColorTableRef = Image->ColorTable;
  if (SizeChanged || !Image->Bits) {
    OriginX = OriginY = 0;
    ClipRect = Rect(0, 0, Width, Height);
  }
  FBits = Image->Bits ? Image->Bits + static_cast<intptr_t>(OriginY) * WidthBytes +
                            static_cast<intptr_t>(OriginX) * BytesPerPixel
                      : nullptr;
  if (FCanvas) FCanvas->Handle = Image->DC;
  SetPixelMode(PixelMode);
  if (FRenderer) {
    AttachRenderer();
    SyncRendererOrigin();
    SyncRendererClip();
  }
}

void TDIB::AttachRenderer() {
  const TVectorRendererOps& Ops = RendererOps();
  if (!Ops.Attach) return;
  // The renderer writes 32-bit pixels; any other storage would overflow its
  // rows, so it gets nothing to draw on.
  if (BitCount == 32 && Image->Bits)
    Ops.Attach(FRenderer, Image->Bits, Width, Height, WidthBytes);
  else
    Ops.Attach(FRenderer, nullptr, 0, 0, 0);
}

void TDIB::NewStorage(int32_t W, int32_t H, int32_t D, const TDIBMasks& M, bool Memory) {
  auto* S = new TDIBSharedImage;
  try {
    S->NewImage(W, H, D, Image->ColorTable, M, Memory);
  } catch (...) {
    delete S;
    throw;
  }
  if (D <= 8 && Image->ColorCount == 0) {
    // No palette to keep: a grey ramp over the available entries.
    int32_t N = S->ColorCount;
    for (int32_t I = 0; I < N; ++I) {
      uint8_t V = static_cast<uint8_t>(N > 1 ? (I * 255) / (N - 1) : 0);
      S->ColorTable[I] = TRGBQuad{V, V, V, 0};
    }
    S->SyncHeaderColorTable();
  }
  SetImage(S);
}

void TDIB::EnsurePrivate(bool Memory) {
  if (Empty()) return;
  bool WantMemory = Memory || !dibgdi::HasSections();
  if (Image->GetRefCount() <= 1 && !Image->Compressed && Image->InMemory == WantMemory) return;
  if (External && Image->GetRefCount() <= 1 && WantMemory) return;
  auto* S = new TDIBSharedImage;
  try {
    S->NewImage(Width, Height, BitCount, Image->ColorTable, Image->Masks, WantMemory);
  } catch (...) {
    delete S;
    throw;
  }
  dibgdi::Flush();
  for (int32_t Y = 0; Y < Height; ++Y) {
    std::memcpy(S->Bits + static_cast<intptr_t>(Y) * S->WidthBytes,
                Image->Bits + static_cast<intptr_t>(Y) * Image->WidthBytes,
                static_cast<size_t>(std::min(S->WidthBytes, Image->WidthBytes)));
  }
  SetImage(S);
}

void TDIB::MakePrivate() { EnsurePrivate(Image->InMemory); }

void TDIB::SetInMemory(bool Value) { EnsurePrivate(Value); }

void TDIB::SetSize(int32_t W, int32_t H, int32_t D) {
  if (W <= 0 || H <= 0 || D <= 0) {
    Clear();
    return;
  }
  TDIBMasks M = (D == BitCount) ? Image->Masks : TDIBMasks::Default555();
  if (W == Width && H == Height && D == BitCount && !External && M == Image->Masks) return;
  NewStorage(W, H, D, M, Empty() ? true : Image->InMemory);
}

void TDIB::SetWidth(int32_t Value) {
  if (Empty())
    SetSize(Value, 1, 8);
  else
    SetSize(Value, Height, BitCount);
}

void TDIB::SetHeight(int32_t Value) {
  if (Empty())
    SetSize(1, Value, 8);
  else
    SetSize(Width, Value, BitCount);
}

void TDIB::Clear() {
  SetImage(EmptyDIBImage());
  OriginX = OriginY = 0;
  FBits = nullptr;
  ClipRect = TRect();
}

uint8_t* TDIB::Bits() {
  if (Image->Section) dibgdi::Flush();
  return FBits;
}

uint8_t* TDIB::ScanLineFlushed(int32_t Y) {
  if (Image->Section) dibgdi::Flush();
  return ScanLine(Y);
}

TCanvas& TDIB::Canvas() {
  THandle H = DC();
  if (!FCanvas) {
    FCanvas.reset(new TCanvas(H));
    FCanvas->OnChanging = MakeNotify<&TDIB::CanvasChanging>(this);
  }
  FCanvas->Handle = Image->DC;
  return *FCanvas;
}

THandle TDIB::GetPalette() const { return Image->GetPalette(); }

void TDIB::Changed() { TGraphic::Changed(); }

// --- Clip and origin -------------------------------------------------------

namespace {

TRect StorageArea(const TDIB& D) {
  return Rect(-D.OriginX, -D.OriginY, D.Width - D.OriginX, D.Height - D.OriginY);
}

}  // namespace

bool TDIB::ClipToRect(TRect& R) const { return IntersectRect(R, R, ClipRect); }

void TDIB::SetClipRect(const TRect& R, uint32_t Flags) {
  // Never beyond the storage: drawing code trusts the clip.
  IntersectRect(ClipRect, R, StorageArea(*this));
  if (Flags & DF_Renderer) SyncRendererClip();
}

void TDIB::ResetClip(uint32_t Flags) { SetClipRect(StorageArea(*this), Flags); }

bool TDIB::IntersectClip(const TRect& R, uint32_t Flags) {
  TRect C;
  IntersectRect(C, ClipRect, R);
  SetClipRect(C, Flags);
  return !ClipRect.IsEmpty();
}

bool TDIB::SetClipIntersection(const TRect& A, const TRect& B, uint32_t Flags) {
  TRect C;
  IntersectRect(C, A, B);
  SetClipRect(C, Flags);
  return !ClipRect.IsEmpty();
}

bool TDIB::ClipIntersects(const TRect& R) const {
  return R.Left < ClipRect.Right && R.Right > ClipRect.Left && R.Top < ClipRect.Bottom &&
         R.Bottom > ClipRect.Top;
}

bool TDIB::ClipWithin(const TRect& R) const {
  return ClipRect.Left >= R.Left && ClipRect.Top >= R.Top && ClipRect.Right <= R.Right &&
         ClipRect.Bottom <= R.Bottom;
}

void TDIB::MoveOrigin(int32_t DX, int32_t DY, uint32_t Flags) {
  OriginX += DX;
  OriginY += DY;
  ClipRect = OffsetRect(ClipRect, -DX, -DY);
  FBits = Image->Bits ? Image->Bits + static_cast<intptr_t>(OriginY) * WidthBytes +
                            static_cast<intptr_t>(OriginX) * BytesPerPixel
                      : nullptr;
  if (Flags & DF_Renderer) SyncRendererOrigin();
}

// --- Renderer --------------------------------------------------------------

IVectorRenderer* TDIB::Renderer() {
  if (!FRenderer) {
    const TVectorRendererOps& Ops = RendererOps();
    if (!Ops.AggCreateInstance) return nullptr;
    FRenderer = Ops.AggCreateInstance();
    if (!FRenderer) return nullptr;
    AttachRenderer();
    SyncRendererOrigin();
    SyncRendererClip();
  }
  return FRenderer;
}

void TDIB::FreeRenderer() {
  if (!FRenderer) return;
  const TVectorRendererOps& Ops = RendererOps();
  if (Ops.Release) Ops.Release(FRenderer);
  FRenderer = nullptr;
}

void TDIB::SyncRendererOrigin() {
  if (!FRenderer) return;
  const TVectorRendererOps& Ops = RendererOps();
  if (Ops.ResetTransform) Ops.ResetTransform(FRenderer);
  if (Ops.Translate) Ops.Translate(FRenderer, OriginX, OriginY);
}

void TDIB::SyncRendererClip() {
  if (!FRenderer) return;
  const TVectorRendererOps& Ops = RendererOps();
  if (Ops.SetClipBox)
    Ops.SetClipBox(FRenderer, ClipRect.Left + OriginX, ClipRect.Top + OriginY, ClipRect.Right + OriginX,
                   ClipRect.Bottom + OriginY);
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
    SetImage(D->Image);
    DPI = D->DPI;
    Changed();
    return;
  }
  // Any other graphic is drawn into a 24-bit surface of its size.
  SetSize(Source->GetWidth(), Source->GetHeight(), 24);
  if (!Empty()) {
    std::memset(Image->Bits, 0, static_cast<size_t>(Image->ImageSize));
    TCanvas& C = Canvas();
    if (C.Handle) const_cast<TGraphic*>(Source)->Draw(C, Rect(0, 0, Width, Height));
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

TDIBUnit DIBUnit;

}  // namespace

}  // namespace kp
