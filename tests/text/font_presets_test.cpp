// The preset table with and without Segoe UI, setting names, and deriving a
// description from a framework font.
#include <gtest/gtest.h>

#include "FakeFontEnv.h"
#include "QuickFontTestPeer.h"

using namespace kp;
using kp::test::kArtFonts;
using kp::test::kSysFonts;

namespace {

// Compares the presets that BuildPresets makes with expected rows, then checks how SetName,
// AssignFont and UpdateFromFont turn a name or a framework font into a description. The table
// depends on which font files exist when it is built, so each Presets test sets up its own
// environment before looking anything up. The Names tests share one without Segoe UI, and a
// preset's values there are those of the first table.
struct PresetRow {
  const char* Name;
  const char16_t* Folder;
  const char16_t* File;
  float Height, Weight, Aspect, Sharpness;
  double XSpacing;
  uint32_t Options;
  uint16_t Filter, Hinting;
};

// The ASSERT leaves only this helper, so the caller goes on with its other rows. Line spacing,
// spacing limit and colour have no column because they are the same in each row: the constructor's
// defaults.
void ExpectPreset(const PresetRow& R) {
  SCOPED_TRACE(R.Name);
  TQuickFont* P = FindPreset(R.Name);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Name(), R.Name);
  EXPECT_EQ(P->FileName(), std::u16string(R.Folder) + R.File);
  EXPECT_FLOAT_EQ(P->Height(), R.Height);
  EXPECT_FLOAT_EQ(P->Descriptor().Weight, R.Weight);
  EXPECT_FLOAT_EQ(P->Descriptor().Aspect, R.Aspect);
  EXPECT_FLOAT_EQ(P->Descriptor().Sharpness, R.Sharpness);
  // A tolerance is needed because some spacings come from a single-precision weight: 0.65f widened
  // to double is not exactly 0.65.
  EXPECT_NEAR(P->XSpacing(), R.XSpacing, 1e-6);
  EXPECT_EQ(P->Descriptor().Options, R.Options);
  EXPECT_EQ(P->Descriptor().Filter, R.Filter);
  EXPECT_EQ(P->Descriptor().Hinting, R.Hinting);
  EXPECT_EQ(P->YSpacing(), 1.0);
  EXPECT_EQ(P->MaxXSpacing(), 8.0);
  EXPECT_EQ(P->Color(), -1);
}

constexpr uint16_t D = QFF_Default, HD = QFH_Default;

TEST(Presets, WithoutSegoeUseTheShippedFonts) {
  kp::test::SetUpFontEnv(false);
  const char16_t* OS = u"OpenSans-Regular.ttf";
  // The fake system folder holds consola.ttf here too, yet P_Monospaced is expected in lucon.ttf:
  // the choice follows Segoe UI, not the presence of Consolas. The Open Sans rows for normal and
  // large text are narrowed to 0.96, which the Segoe rows below are not.
  const PresetRow Rows[] = {
      {"P_SmallBold", kArtFonts, OS, 9, 0.65f, 1, 1, 0.65, 0, D, HD},
      {"P_Small", kArtFonts, OS, 9, 0.1f, 1, 1, 0.3, 0, D, HD},
      {"P_Tiny", kSysFonts, u"tahoma.ttf", 7, 0.7f, 0.8f, 1.5f, 1.7, 0, D, HD},
      {"P_Tiny2", kSysFonts, u"tahoma.ttf", 7, 0.7f, 0.9f, 1.5f, 1.7, 0, D, HD},
      {"P_Normal", kArtFonts, OS, 11, -0.075f, 0.96f, 1, 0, 0, D, HD},
      {"P_NormalLight", kArtFonts, OS, 11, -0.2f, 0.96f, 1, -0.2, 0, D, HD},
      {"P_NormalBold", kArtFonts, OS, 11, 0.5f, 0.96f, 1, 0.5, 0, D, HD},
      {"P_Large", kArtFonts, OS, 13, -0.075f, 0.96f, 1, 0, 0, D, HD},
      {"P_LargeBold", kArtFonts, OS, 13, 0.5f, 0.96f, 1, 0.5, 0, D, HD},
      {"P_TitleBar", kArtFonts, OS, 11, 0.5f, 0.96f, 1, 0.5, 0, D, HD},
      {"P_LargeTitleBar", kArtFonts, OS, 13, 0.5f, 0.96f, 1, 0.5, 0, D, HD},
      {"P_DigitWheel", kArtFonts, u"OpenSans-CondLight.ttf", 18, 0.2f, 1, 1, 0.2, 0, D, HD},
      {"P_Monospaced", kSysFonts, u"lucon.ttf", 11, 0, 1, 1, 0, 0, D, HD},
      {"P_CvGlyphs", kArtFonts, u"CvGlyphsEx.cvfont", 16, 0, 1, 1, 0, 0x20, QFF_Sharper, QFH_Internal},
      // Found nowhere: the path tried last, in the first folder.
      {"P_WebSymbols", kSysFonts, u"WebSymbols-Regular.otf", 16, 0, 1, 1, 0, 0x120, QFF_Sharper,
       QFH_Internal},
  };
  for (const PresetRow& R : Rows) ExpectPreset(R);
  kp::test::TearDownFontEnv();
}

TEST(Presets, WithSegoe) {
  kp::test::SetUpFontEnv(true);
  const char16_t* SG = u"segoeui.ttf";
  // Only the file and the tuning change with Segoe UI; the heights stay as in the table above.
  // P_DigitWheel keeps its shipped font in both.
  const PresetRow Rows[] = {
      {"P_SmallBold", kSysFonts, SG, 9, 0.65f, 1, 1, 0.65, 0, D, HD},
      {"P_Small", kSysFonts, SG, 9, 0.1f, 1, 1, 0.1, 0, D, HD},
      {"P_Tiny", kSysFonts, SG, 7, 1.0f, 0.8f, 1.5f, 2.0, 0, D, HD},
      {"P_Tiny2", kSysFonts, SG, 7, 1.0f, 0.9f, 1.5f, 2.0, 0, D, HD},
      {"P_Normal", kSysFonts, SG, 11, 0, 1, 1, 0, 0, D, HD},
      {"P_NormalLight", kSysFonts, SG, 11, -0.2f, 1, 1, -0.2, 0, D, HD},
      {"P_NormalBold", kSysFonts, SG, 11, 0.5f, 1, 1, 0.5, 0, D, HD},
      {"P_Large", kSysFonts, SG, 13, 0, 1, 1, 0, 0, D, HD},
      {"P_LargeTitleBar", kSysFonts, SG, 13, 0.5f, 1, 1, 0.5, 0, D, HD},
      {"P_DigitWheel", kArtFonts, u"OpenSans-CondLight.ttf", 18, 0.2f, 1, 1, 0.2, 0, D, HD},
      {"P_Monospaced", kSysFonts, u"consola.ttf", 11, 0, 1, 1, 0, 0, D, HD},
  };
  for (const PresetRow& R : Rows) ExpectPreset(R);
  // "XSpacing = Weight" takes the single-precision weight itself.
  for (const char* Name : {"P_SmallBold", "P_Small", "P_NormalBold", "P_DigitWheel"})
    EXPECT_EQ(FindPreset(Name)->XSpacing(), static_cast<double>(FindPreset(Name)->Descriptor().Weight)) << Name;
  kp::test::TearDownFontEnv();
}

TEST(Presets, SegoeLightFileReplacesTheThinnedNormal) {
  kp::test::SetUpFontEnv(true, true);
  // A light face needs no thinning, so weight and spacing are 0 here instead of the -0.2 used with
  // the regular file.
  ExpectPreset({"P_NormalLight", kSysFonts, u"segoeuisl.ttf", 11, 0, 1, 1, 0, 0, D, HD});
  kp::test::TearDownFontEnv();
}

// Tear-down also empties the system font table, so entries added by one test do not reach the
// next.
class Names : public ::testing::Test {
 protected:
  void SetUp() override { kp::test::SetUpFontEnv(false); }
  void TearDown() override { kp::test::TearDownFontEnv(); }
};

TEST_F(Names, LowerCasePresetNameCopiesThePreset) {
  TQuickFont F;
  // Set before the name, to show that copying a preset leaves the font's own colour alone.
  F.SetColor(99);
  F.SetName("p_normal");
  // The name is taken over in the preset's spelling, not the caller's.
  EXPECT_EQ(F.Name(), "P_Normal");
  EXPECT_EQ(F.Descriptor(), FindPreset("P_Normal")->Descriptor());
  EXPECT_EQ(F.FileName(), FindPreset("P_Normal")->FileName());
  EXPECT_EQ(F.Color(), 99);
  EXPECT_TRUE(TQuickFontTestPeer::Dirty(F));
  // The height follows from the preset's name, so it does not count as stored; a font named by
  // file, as in the next test, reports true.
  EXPECT_FALSE(F.HeightStored());
}

TEST_F(Names, FileNamesResolveThroughTheFolders) {
  // Name() gives back just what was passed, even a folder that does not exist, while FileName()
  // holds the resolved path. "missing" is in no folder and so lands in the first one.
  const struct {
    const char* Name;
    std::u16string File;
  } Cases[] = {
      {"consola", std::u16string(kSysFonts) + u"consola.ttf"},
      {"OpenSans-Regular", std::u16string(kArtFonts) + u"OpenSans-Regular.ttf"},
      {"CvGlyphsEx.cvfont", std::u16string(kArtFonts) + u"CvGlyphsEx.cvfont"},
      {"missing", std::u16string(kSysFonts) + u"missing.ttf"},
      {"E:\\Other\\tahoma.ttf", std::u16string(kSysFonts) + u"tahoma.ttf"},
  };
  for (const auto& C : Cases) {
    TQuickFont F;
    F.SetName(C.Name);
    EXPECT_EQ(F.FileName(), C.File) << C.Name;
    EXPECT_EQ(F.Name(), C.Name);
    EXPECT_TRUE(F.HeightStored());
  }
}

TEST_F(Names, FaceNamesGoThroughTheSystemTable) {
  // The bold entry comes first on purpose: a lookup that accepted any entry beginning with
  // "Consolas" would stop there and choose consolab.ttf.
  AddSystemFontEntry(u"Consolas Bold (TrueType)", u"consolab.ttf");
  AddSystemFontEntry(u"Consolas (TrueType)", u"consola.ttf");
  kp::test::FakeFiles().insert(std::u16string(kSysFonts) + u"consolab.ttf");
  TQuickFont F;
  F.SetName("Consolas");
  EXPECT_EQ(F.FileName(), std::u16string(kSysFonts) + u"consola.ttf");
  EXPECT_EQ(F.Name(), "Consolas");
}

TEST_F(Names, PresetLookupIgnoresCase) {
  EXPECT_EQ(FindPreset("P_Nothing"), nullptr);
  EXPECT_TRUE(IsPresetName("P_LARGEBOLD"));
  // An empty name must not match a preset.
  EXPECT_FALSE(IsPresetName(""));
}

TEST_F(Names, AssignFontMapsToPresets) {
  // Small sizes of the common interface fonts become presets and lose their italic: MS Sans Serif
  // at -13 gives the upright P_Normal. Bold picks a bold preset at -9 and -12, but at -10 the
  // result is plain P_Small. Other fonts keep their name, with bold as weight 1/3 at full width,
  // regular as weight 0 at aspect 0.96, and italic as 0.5. The height may shift too: Segoe UI at
  // -12 gives 13, at -10 gives 9, while -16 gives 16.
  const struct {
    TFontInfo Font;
    const char* Name;
    std::u16string File;
    float Height;
    float Weight, Aspect, Italic;
  } Cases[] = {
      {{"Tahoma", 7, -9, true, false, 0x10}, "P_SmallBold", u"", 9, 0.65f, 1, 0},
      {{"Tahoma", 7, -9, false, false, 0x10}, "P_Small", u"", 9, 0.1f, 1, 0},
      {{"Tahoma", 8, -10, true, false, 0x10}, "P_Small", u"", 9, 0.1f, 1, 0},
      {{"Tahoma", 8, -11, false, false, 0x10}, "P_Normal", u"", 11, -0.075f, 0.96f, 0},
      {{"MS Sans Serif", 8, -13, false, true, 0x10}, "P_Normal", u"", 11, -0.075f, 0.96f, 0},
      {{"Arial", 9, -12, true, false, 0x10}, "P_NormalBold", u"", 11, 0.5f, 0.96f, 0},
      {{"Segoe UI", 9, -12, false, false, 0x10}, "Segoe UI", std::u16string(kSysFonts) + u"segoeui.ttf",
       13, 0, 0.96f, 0},
      {{"Segoe UI", 8, -10, true, true, 0x10}, "Segoe UI", std::u16string(kSysFonts) + u"segoeui.ttf", 9,
       1.0f / 3, 1, 0.5f},
      {{"Arial", 12, -16, true, true, 0x10}, "Arial", std::u16string(kSysFonts) + u"Arial.ttf", 16,
       1.0f / 3, 1, 0.5f},
      {{"Tahoma", 12, -16, false, false, 0x10}, "Tahoma", std::u16string(kSysFonts) + u"Tahoma.ttf", 16,
       0, 0.96f, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Font.Name + " " + std::to_string(C.Font.Height));
    TQuickFont F;
    F.AssignFont(C.Font);
    EXPECT_EQ(F.Name(), C.Name);
    // An empty File marks a preset row, whose path is compared with the preset's own in the next
    // check.
    if (!C.File.empty()) { EXPECT_EQ(F.FileName(), C.File); }
    if (IsPresetName(C.Name)) { EXPECT_EQ(F.FileName(), FindPreset(C.Name)->FileName()); }
    EXPECT_FLOAT_EQ(F.Height(), C.Height);
    EXPECT_FLOAT_EQ(F.Descriptor().Weight, C.Weight);
    EXPECT_FLOAT_EQ(F.Descriptor().Aspect, C.Aspect);
    EXPECT_FLOAT_EQ(F.Descriptor().Italic, C.Italic);
    // The framework font's colour is taken in every case, also when a preset supplies the rest.
    EXPECT_EQ(F.Color(), 0x10);
  }
}

TEST_F(Names, UpdateFromFont) {
  TFontInfo Info{"Tahoma", 8, -11, false, false, 0x30};
  TQuickFont F;
  // A null font changes nothing.
  F.UpdateFromFont(nullptr);
  EXPECT_EQ(F.Name(), "arial");
  F.UpdateFromFont(&Info);  // has a name: only the unset colour is taken
  EXPECT_EQ(F.Name(), "arial");
  EXPECT_EQ(F.Color(), 0x30);
  // A second, different colour shows that one already set is not replaced.
  Info.Color = 0x40;
  F.UpdateFromFont(&Info);
  EXPECT_EQ(F.Color(), 0x30);
  TQuickFontTestPeer::ClearName(F);
  F.UpdateFromFont(&Info);
  // Without a name the whole font is assigned, so Tahoma at -11 maps to P_Normal as in the table
  // above, and this time the colour is overwritten.
  EXPECT_EQ(F.Name(), "P_Normal");
  EXPECT_EQ(F.Color(), 0x40);
}

}  // namespace
