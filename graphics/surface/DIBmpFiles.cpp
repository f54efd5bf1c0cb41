// Loading and saving by file name, and the registration of the strip class
// with the picture.
#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

void TDIB::LoadFromFile(const std::string& FileName) {
  const std::string Ext = UpperFileExt(FileName);
  if (Ext == ".PNG" || Ext == ".TGA") {
    TFileStream S(FileName, TFileStream::fmOpenRead);
    TMemoryStream M;
    M.CopyFrom(S, 0);
    M.SetPosition(0);
    if (Ext == ".PNG")
      LoadFromPNG(M);
    else
      LoadFromTGA(M);
    return;
  }
  // ".DIB" is our own registered extension: going through the picture would
  // come straight back here.
  if (Ext == ".BMP" || Ext == ".DIB") {
    TFileStream S(FileName, TFileStream::fmOpenRead);
    TMemoryStream M;
    M.CopyFrom(S, 0);
    M.SetPosition(0);
    LoadFromStream(M);
    return;
  }
  TPicture P;
  P.LoadFromFile(FileName);
  Assign(P.GetGraphic());
  SetInMemory(true);
}

void TDIB::SaveToFile(const std::string& FileName) {
  TMemoryStream M;
  if (UpperFileExt(FileName) == ".PNG")
    SaveToPNG(M);
  else
    SaveToStream(M);
  TFileStream S(FileName, TFileStream::fmCreate);
  S.WriteBuffer(M.Memory(), M.GetSize());
}

}  // namespace kp
