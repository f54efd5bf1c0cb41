// The table of installed TrueType and OpenType faces, read from the system's
// font list, and the lookup of a face's file by style.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kp {

// Style flags of a face record.
enum : int { sfBold = 1, sfItalic = 2, sfUnderline = 4, sfStrikeout = 8 };

struct TSystemFont {
  std::u16string FaceName;
  std::u16string FileName;
  int Style = 0;
};

std::vector<TSystemFont>& SystemFonts();

// Reads the values of one registry key: value name and string data.
class TRegistryValueReader {
 public:
  using TVisit = std::function<void(const std::u16string& Name, const std::u16string& Data)>;
  virtual ~TRegistryValueReader() = default;
  // False when the key cannot be opened.
  virtual bool ReadValues(const std::u16string& KeyPath, const TVisit& Visit) = 0;
};

// The key under the local machine hive that lists the installed fonts.
extern const char16_t* const SystemFontsKey;

// Appends the face records of one font-list value (display name, file name).
// Values that are not TrueType or OpenType files add nothing.
void AddSystemFontEntry(const std::u16string& DisplayName, const std::u16string& FileName);

// Empties the table and fills it from Reader (empty when the key cannot be opened).
void ScanSystemFonts(TRegistryValueReader& Reader);
// The same over the system's font list (natively there is none: the table
// stays empty).
void ScanSystemFonts();

// 1: a record with that face and exactly that style; 2: another style of the
// face (see the source); 0: no such face.
int FindSystemFont(const std::u16string& Face, int Style, std::u16string& FileName,
                   int& FoundStyle);

}  // namespace kp
