// The graphics bases that pictures plug into: a reference-counted shared
// image, a canvas over a device context, the abstract graphic and the
// picture that holds one graphic and knows the registered formats.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "framework/GraphicsStreams.h"
#include "framework/GraphicsTypes.h"

namespace kp {

// Storage shared by several graphics; freed when its last user lets go.
class TSharedImage {
 public:
  virtual ~TSharedImage() = default;
  void Reference() { ++RefCount; }
  // Drops one reference; frees the object at zero.
  void Release() {
    if (--RefCount <= 0) delete this;
  }
  int32_t GetRefCount() const { return RefCount; }

 protected:
  int32_t RefCount = 0;
};

// Raster operation codes the canvas passes to GDI.
constexpr uint32_t cmSrcCopy = 0x00CC0020;

// A drawing surface over a GDI device context. Only what pictures need:
// the handle, the copy mode of stretched output and a change notification.
class TCanvas {
 public:
  TCanvas() = default;
  explicit TCanvas(THandle DC) : Handle(DC) {}
  virtual ~TCanvas() = default;

  THandle Handle = 0;
  uint32_t CopyMode = cmSrcCopy;
  // Called before anything draws through the canvas (a picture makes its
  // storage private here).
  TNotifyEvent OnChanging;  // Sender: the canvas
  TNotifyEvent OnChange;

  void Changing() { OnChanging(this); }
  void Changed() { OnChange(this); }
};

// Points a canvas at a device context for the length of a scope, and back,
// also when what draws through it throws.
class TCanvasHandleScope {
 public:
  TCanvasHandleScope(TCanvas& C, THandle DC) : Canvas(C), Old(C.Handle) { C.Handle = DC; }
  ~TCanvasHandleScope() { Canvas.Handle = Old; }
  TCanvasHandleScope(const TCanvasHandleScope&) = delete;
  TCanvasHandleScope& operator=(const TCanvasHandleScope&) = delete;

 private:
  TCanvas& Canvas;
  THandle Old;
};

class TGraphic {
 public:
  virtual ~TGraphic() = default;

  // Copies Source into this graphic; a null source clears it. The base
  // accepts only a null source (clearing is up to the class) and raises
  // EInvalidGraphic for anything it does not know.
  virtual void Assign(const TGraphic* Source);
  virtual void Draw(TCanvas& Canvas, const TRect& Rect) = 0;
  virtual bool GetEmpty() const = 0;
  virtual int32_t GetWidth() const = 0;
  virtual int32_t GetHeight() const = 0;
  virtual void SetWidth(int32_t Value) = 0;
  virtual void SetHeight(int32_t Value) = 0;
  virtual THandle GetPalette() const { return 0; }

  virtual void LoadFromStream(TStream& Stream) = 0;
  virtual void SaveToStream(TStream& Stream) = 0;
  virtual void LoadFromFile(const std::string& FileName);
  virtual void SaveToFile(const std::string& FileName);
  // Clipboard exchange of a global memory block in the given format; the
  // base supports none and raises EInvalidGraphic.
  virtual void LoadFromClipboardFormat(uint16_t Format, THandle Data, THandle Palette);
  virtual void SaveToClipboardFormat(uint16_t& Format, THandle& Data, THandle& Palette);
  // The raw bytes of the graphic as a form property.
  virtual void ReadData(TStream& Stream) { LoadFromStream(Stream); }
  virtual void WriteData(TStream& Stream) { SaveToStream(Stream); }

  bool GetModified() const { return Modified; }
  TNotifyEvent OnChange;  // Sender: the graphic

 protected:
  virtual void Changed();
  bool Modified = false;
};

using TGraphicFactory = TGraphic* (*)();

// Holds one graphic and creates it by file extension or clipboard format
// from the registered graphic classes.
class TPicture {
 public:
  TPicture() = default;
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  TGraphic* GetGraphic() const { return Graphic.get(); }
  // Takes ownership.
  void SetGraphic(std::unique_ptr<TGraphic> Value) { Graphic = std::move(Value); }
  // Raises EInvalidGraphic for an unknown extension.
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);

  // Extensions are given without the dot and compared without case.
  static void RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                 TGraphicFactory Factory);
  static void RegisterClipboardFormat(uint16_t Format, TGraphicFactory Factory);
  static void UnregisterGraphicClass(TGraphicFactory Factory);
  static TGraphicFactory FindFileFormat(const std::string& Extension);
  static TGraphicFactory FindClipboardFormat(uint16_t Format);
  static std::string FileFormatDescription(const std::string& Extension);

 private:
  std::unique_ptr<TGraphic> Graphic;
};

// Upper-cased extension of FileName including the dot (".PNG"), or "".
std::string UpperFileExt(const std::string& FileName);

}  // namespace kp
