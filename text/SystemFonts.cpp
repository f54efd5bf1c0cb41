#include "text/SystemFonts.h"

#include <cstdlib>

#include "text/FontPaths.h"
#include "text/SystemFontsPlatform.h"

namespace kp {

const char16_t* const SystemFontsKey = u"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

namespace {

std::vector<TSystemFont> gSystemFonts;

// Counts control characters as blanks too, not just the space.
bool IsBlank(char16_t c) { return c <= u' '; }

std::u16string Trim(const std::u16string& S) {
  size_t b = 0, e = S.size();
  while (b < e && IsBlank(S[b])) ++b;
  while (e > b && IsBlank(S[e - 1])) --e;
  return S.substr(b, e - b);
}

bool RemoveMarker(std::u16string& S, const std::u16string& Marker) {
  size_t p = S.find(Marker);
  if (p == std::u16string::npos) return false;
  S.erase(p, Marker.size());
  return true;
}

// Underline and strikeout are left out, so they matter only for an exact style match.
int BoldItalicCount(int Style) { return (Style & sfBold ? 1 : 0) + (Style & sfItalic ? 1 : 0); }

// Takes the style words out of one face name. Words are compared whole, so a
// name such as "Segoe UI Semibold" keeps its last word.
void AddFace(const std::u16string& Part, const std::u16string& FileName) {
  static const struct {
    const char16_t* Word;
    int Flag;
  } kStyleWords[] = {
      {u"Bold", sfBold}, {u"Italic", sfItalic}, {u"Underline", sfUnderline}, {u"Strikeout", sfStrikeout}};
  std::u16string Face;
  int Style = 0;
  const std::u16string S = Trim(Part);
  size_t i = 0;
  // Style words become flags and the rest is joined again with single spaces: "Arial Bold Italic"
  // gives face "Arial" and style 1 | 2 = 3. The comparison is case-sensitive.
  while (i < S.size()) {
    while (i < S.size() && IsBlank(S[i])) ++i;
    size_t j = i;
    while (j < S.size() && !IsBlank(S[j])) ++j;
    if (j == i) break;
    const std::u16string Word = S.substr(i, j - i);
    bool IsStyle = false;
    for (const auto& W : kStyleWords)
      if (Word == W.Word) {
        Style |= W.Flag;
        IsStyle = true;
      }
    if (!IsStyle) {
      if (!Face.empty()) Face += u' ';
      Face += Word;
    }
    i = j;
  }
  gSystemFonts.push_back({Face, FileName, Style});
}

}  // namespace

std::vector<TSystemFont>& SystemFonts() { return gSystemFonts; }

void AddSystemFontEntry(const std::u16string& DisplayName, const std::u16string& FileName) {
  const std::u16string Ext = LowerCaseAscii(ExtractFileExt(FileName));
  if (Ext != u".ttf" && Ext != u".ttc" && Ext != u".otf") return;
  std::u16string Name = DisplayName;
  // The second marker is tried only when the first is absent. A name with neither adds no record,
  // even if its file extension passed.
  if (!RemoveMarker(Name, u"(TrueType)") && !RemoveMarker(Name, u"(OpenType)")) return;
  size_t Start = 0;
  // One file can hold several faces: "Cambria & Cambria Math (TrueType)" adds "Cambria" and
  // "Cambria Math", both with the same file name. AddFace trims the blanks left around the
  // ampersand.
  for (;;) {
    size_t Amp = Name.find(u'&', Start);
    AddFace(Name.substr(Start, Amp == std::u16string::npos ? std::u16string::npos : Amp - Start),
            FileName);
    if (Amp == std::u16string::npos) break;
    Start = Amp + 1;
  }
}

void ScanSystemFonts(TRegistryValueReader& Reader) {
  gSystemFonts.clear();
  Reader.ReadValues(SystemFontsKey, [](const std::u16string& Name, const std::u16string& Data) {
    AddSystemFontEntry(Name, Data);
  });
}

// When the result is 0, FileName and FoundStyle keep the caller's values.
int FindSystemFont(const std::u16string& Face, int Style, std::u16string& FileName,
                   int& FoundStyle) {
  const TSystemFont* Nearest = nullptr;
  const TSystemFont* LastPlain = nullptr;
  const int Wanted = BoldItalicCount(Style);
  int NearestDistance = 0;
  for (const TSystemFont& R : gSystemFonts) {
    if (R.FaceName != Face) continue;
    if (R.Style == Style) {
      FileName = R.FileName;
      FoundStyle = R.Style;
      return 1;
    }
    // Compares how many of bold and italic are set, not which ones: a request for bold is at
    // distance 0 from an italic record and 1 from a plain one. On a tie the earlier record stays.
    const int Distance = std::abs(BoldItalicCount(R.Style) - Wanted);
    if (!Nearest || Distance < NearestDistance) {
      Nearest = &R;
      NearestDistance = Distance;
    }
    if ((R.Style & (sfBold | sfItalic)) == 0) LastPlain = &R;
  }
  if (!Nearest) return 0;
  // A nearest record that differs in count gives way to the last plain one. With only plain and
  // bold present, a request for bold italic (2) finds bold at distance 1 and so returns plain.
  if (NearestDistance != 0 && LastPlain) Nearest = LastPlain;
  FileName = Nearest->FileName;
  FoundStyle = Nearest->Style;
  return 2;
}

void ScanSystemFonts() { ScanSystemFonts(sys::SystemFontListReader()); }

}  // namespace kp
