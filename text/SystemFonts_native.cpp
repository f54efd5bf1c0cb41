// Natively there is no registry: the font list cannot be opened, so a scan
// leaves the table empty.
#include "text/SystemFontsPlatform.h"

namespace kp {
namespace sys {

namespace {

class TNoRegistryReader : public TRegistryValueReader {
 public:
  bool ReadValues(const std::u16string&, const TVisit&) override { return false; }
};

}  // namespace

TRegistryValueReader& SystemFontListReader() {
  static TNoRegistryReader Reader;
  return Reader;
}

}  // namespace sys
}  // namespace kp
