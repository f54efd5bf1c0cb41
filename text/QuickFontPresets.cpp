// The named presets forms refer to. Which files they use depends on whether
// the system has Segoe UI; without it they fall back to the fonts we ship.
#include <memory>
#include <vector>

#include "text/FontPaths.h"
#include "text/QuickFont.h"

namespace kp {

namespace {

// Owns every preset. FindPreset hands out raw pointers into it, so such a pointer is valid only
// until its preset is replaced or the table is cleared.
std::vector<std::unique_ptr<TQuickFont>> gPresets;

// Folds only the ASCII capitals, by adding 32 ('A' 65 becomes 'a' 97). Other bytes must match
// exactly.
bool SameName(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    char a = A[i], b = B[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
    if (a != b) return false;
  }
  return true;
}

// Takes ownership of Font. A preset already registered under the same name, ignoring case, is
// destroyed and its slot reused, so a name occurs only once in the table and FindPreset can stop
// at its first match.
void Register(std::unique_ptr<TQuickFont> Font, const std::string& Name) {
  Font->SetPresetName(Name);
  for (auto& P : gPresets)
    if (SameName(P->Name(), Name)) {
      P = std::move(Font);
      return;
    }
  gPresets.push_back(std::move(Font));
}

// A preset from the defaults with its file and pixel height.
std::unique_ptr<TQuickFont> FromFile(const char* File, double Height) {
  auto F = std::make_unique<TQuickFont>();
  F->SetName(File);
  F->SetHeight(Height);
  return F;
}

// A preset that starts as a copy of an earlier one.
std::unique_ptr<TQuickFont> FromPreset(const char* Base, double Height) {
  // Base has to be in the table by the time this runs. BuildPresets therefore registers P_Tiny,
  // P_Normal, P_NormalBold and P_TitleBar before the presets derived from them, and moving one of
  // those blocks down would break its copies.
  auto F = std::make_unique<TQuickFont>();
  F->SetName(Base);
  F->SetHeight(Height);
  return F;
}

}  // namespace

TQuickFont* FindPreset(const std::string& Name) {
  for (auto& P : gPresets)
    if (SameName(P->Name(), Name)) return P.get();
  return nullptr;
}

bool IsPresetName(const std::string& Name) { return FindPreset(Name) != nullptr; }

void FreePresets() { gPresets.clear(); }

void BuildPresets() {
  // Emptied first, so that the base lookups below find only presets of this run.
  FreePresets();
  // The file name is appended directly, so the folder string has to end with its separator.
  const bool Segoe = FontFileExists(FirstFontFolder() + u"segoeui.ttf");
  const bool SegoeLight = FontFileExists(FirstFontFolder() + u"segoeuisl.ttf");
  const char* UiFile = Segoe ? "segoeui" : "OpenSans-Regular";

  auto F = FromFile(UiFile, 9);
  F->SetWeight(0.65);
  // Reads the weight back from the descriptor, where it is a float, so spacing and weight hold the
  // same value and change together.
  F->SetXSpacing(F->Descriptor().Weight);
  Register(std::move(F), "P_SmallBold");

  F = FromFile(UiFile, 9);
  F->SetWeight(0.1);
  F->SetXSpacing(Segoe ? F->Descriptor().Weight : 0.3);
  Register(std::move(F), "P_Small");

  F = FromFile(Segoe ? "segoeui" : "tahoma", 7);
  F->SetSharpness(1.5);
  F->SetAspect(0.8);
  F->SetWeight(Segoe ? 1.0 : 0.7);
  F->SetXSpacing(Segoe ? 2.0 : 1.7);
  Register(std::move(F), "P_Tiny");

  F = FromPreset("P_Tiny", 7);
  F->SetAspect(0.9);
  Register(std::move(F), "P_Tiny2");

  F = FromFile(UiFile, 11);
  if (!Segoe) {
    F->SetWeight(-0.075);
    F->SetAspect(0.96);
  }
  Register(std::move(F), "P_Normal");

  F = FromPreset("P_Normal", 11);
  // The light file is probed separately from the regular one. Without it the P_Normal copy is
  // thinned by a weight of -0.2 instead, and its spacing shrinks by the same amount.
  if (SegoeLight) {
    F->SetFileName(ResolveFontFileName(u"segoeuisl"));
  } else {
    F->SetWeight(-0.2);
    F->SetXSpacing(F->Descriptor().Weight);
  }
  Register(std::move(F), "P_NormalLight");

  // Returns a new font on each call because Register consumes its argument. P_NormalBold and
  // P_TitleBar get equal settings but stay separate objects.
  auto BoldUi = [&] {
    auto B = FromFile(UiFile, 11);
    B->SetWeight(0.5);
    B->SetXSpacing(B->Descriptor().Weight);
    if (!Segoe) B->SetAspect(0.96);
    return B;
  };
  Register(BoldUi(), "P_NormalBold");
  Register(FromPreset("P_Normal", 13), "P_Large");
  Register(FromPreset("P_NormalBold", 13), "P_LargeBold");
  Register(BoldUi(), "P_TitleBar");
  Register(FromPreset("P_TitleBar", 13), "P_LargeTitleBar");

  F = FromFile("OpenSans-CondLight", 18);
  F->SetWeight(0.2);
  F->SetXSpacing(F->Descriptor().Weight);
  Register(std::move(F), "P_DigitWheel");

  Register(FromFile(Segoe ? "consola" : "lucon", 11), "P_Monospaced");

  F = FromFile("CvGlyphsEx.cvfont", 16);
  // Adds the bit to the options already set rather than replacing them.
  F->SetOptions(F->Descriptor().Options | 0x20);
  F->SetFilter(QFF_Sharper);
  F->SetHinting(QFH_Internal);
  Register(std::move(F), "P_CvGlyphs");

  F = FromFile("WebSymbols-Regular.otf", 16);
  F->SetOptions(F->Descriptor().Options | 0x120);
  F->SetFilter(QFF_Sharper);
  F->SetHinting(QFH_Internal);
  Register(std::move(F), "P_WebSymbols");
}

}  // namespace kp
