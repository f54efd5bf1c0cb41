/*
 * Keeps two program-wide lists that lead from a file extension or a clipboard format to the
 * factory that creates a matching graphic, and supplies the default behaviour of graphics. Loading
 * a picture finds the factory by extension, creates a graphic, lets it read the file and then
 * makes it the picture's content. Extensions are stored in upper case without a dot, and lookups
 * bring their argument to the same form.
 */
#include "framework/Graphics.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "framework/GraphicsErrors.h"

namespace kp {

namespace {

struct TFileFormat {
  std::string Extension;  // upper case, no dot
  std::string Description;
  TGraphicFactory Factory;
};

struct TClipFormat {
  uint16_t Format;
  TGraphicFactory Factory;
};

// A function-local static is built on the first call, so a registration made from another file's
// static initializer already finds a usable list.
std::vector<TFileFormat>& FileFormats() {
  static std::vector<TFileFormat> List;
  return List;
}

std::vector<TClipFormat>& ClipFormats() {
  static std::vector<TClipFormat> List;
  return List;
}

std::string Upper(std::string S) {
  // toupper is undefined for negative values other than EOF, so a plain char has to pass through
  // unsigned char first.
  for (char& C : S) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  return S;
}

std::string StripDot(const std::string& Ext) {
  return (!Ext.empty() && Ext[0] == '.') ? Ext.substr(1) : Ext;
}

}  // namespace

std::string UpperFileExt(const std::string& FileName) {
  size_t Dot = FileName.find_last_of('.');
  size_t Sep = FileName.find_last_of("/\\");
  // A dot before the last separator belongs to a directory name: "a.b/c" gives "", while
  // "a.b/c.png" gives ".PNG".
  if (Dot == std::string::npos || (Sep != std::string::npos && Dot < Sep)) return "";
  return Upper(FileName.substr(Dot));
}

void TGraphic::Assign(const TGraphic* Source) {
  if (Source) throw EInvalidGraphic("Cannot assign this graphic");
}

void TGraphic::LoadFromFile(const std::string& FileName) {
  TFileStream S(FileName, TFileStream::fmOpenRead);
  LoadFromStream(S);
}

void TGraphic::SaveToFile(const std::string& FileName) {
  TFileStream S(FileName, TFileStream::fmCreate);
  SaveToStream(S);
}

void TGraphic::LoadFromClipboardFormat(uint16_t, THandle, THandle) {
  throw EInvalidGraphic("Unsupported clipboard format");
}

void TGraphic::SaveToClipboardFormat(uint16_t&, THandle&, THandle&) {
  throw EInvalidGraphic("Unsupported clipboard format");
}

void TGraphic::Changed() {
  // Set before the event, so a handler already sees the graphic as modified.
  Modified = true;
  OnChange(this);
}

TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& FileName) {
  std::string Ext = UpperFileExt(FileName);
  TGraphicFactory F = FindFileFormat(Ext);
  if (!F) throw EInvalidGraphic("Unknown picture file extension (" + Ext + ")");
  // The new graphic stays apart until it has loaded; if reading throws, it is freed and the
  // picture keeps its former one.
  std::unique_ptr<TGraphic> G(F());
  G->LoadFromFile(FileName);
  Graphic = std::move(G);
}

void TPicture::SaveToFile(const std::string& FileName) {
  // Without a graphic no file is created and no error is raised.
  if (Graphic) Graphic->SaveToFile(FileName);
}

void TPicture::RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                  TGraphicFactory Factory) {
  std::string E = Upper(StripDot(Extension));
  auto& L = FileFormats();
  // The latest registration wins: "png" followed by ".PNG" leaves one entry, with the second
  // description and factory.
  L.erase(std::remove_if(L.begin(), L.end(), [&](const TFileFormat& F) { return F.Extension == E; }),
          L.end());
  L.push_back({E, Description, Factory});
}

void TPicture::RegisterClipboardFormat(uint16_t Format, TGraphicFactory Factory) {
  auto& L = ClipFormats();
  L.erase(std::remove_if(L.begin(), L.end(), [&](const TClipFormat& F) { return F.Format == Format; }),
          L.end());
  L.push_back({Format, Factory});
}

void TPicture::UnregisterGraphicClass(TGraphicFactory Factory) {
  auto& F = FileFormats();
  // One factory may serve several extensions and formats, so all entries carrying it are removed
  // from both lists.
  F.erase(std::remove_if(F.begin(), F.end(), [&](const TFileFormat& X) { return X.Factory == Factory; }),
          F.end());
  auto& C = ClipFormats();
  C.erase(std::remove_if(C.begin(), C.end(), [&](const TClipFormat& X) { return X.Factory == Factory; }),
          C.end());
}

TGraphicFactory TPicture::FindFileFormat(const std::string& Extension) {
  std::string E = Upper(StripDot(Extension));
  for (const auto& F : FileFormats())
    if (F.Extension == E) return F.Factory;
  return nullptr;
}

TGraphicFactory TPicture::FindClipboardFormat(uint16_t Format) {
  for (const auto& F : ClipFormats())
    if (F.Format == Format) return F.Factory;
  return nullptr;
}

std::string TPicture::FileFormatDescription(const std::string& Extension) {
  std::string E = Upper(StripDot(Extension));
  for (const auto& F : FileFormats())
    if (F.Extension == E) return F.Description;
  return "";
}

}  // namespace kp
