// The system font table read from the local machine's font list.
#include <string>

#include "base/WinApi.h"
#include "text/SystemFonts.h"
#include "text/SystemFontsPlatform.h"

namespace kp {

namespace {

class TLocalMachineReader : public TRegistryValueReader {
 public:
  bool ReadValues(const std::u16string& KeyPath, const TVisit& Visit) override {
    HKEY Key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<const wchar_t*>(KeyPath.c_str()), 0,
                      KEY_READ, &Key) != ERROR_SUCCESS)
      return false;
    for (DWORD i = 0;; ++i) {
      wchar_t Name[512];
      BYTE Data[2048];
      // The lengths are both input and output, so they are set anew for each value. The name
      // length counts characters, the data length bytes, and two bytes of Data stay reserved for
      // the terminator added below.
      DWORD NameLen = 512, DataLen = sizeof(Data) - sizeof(wchar_t), Type = 0;
      const LONG R = RegEnumValueW(Key, i, Name, &NameLen, nullptr, &Type, Data, &DataLen);
      if (R == ERROR_NO_MORE_ITEMS) break;
      if (R != ERROR_SUCCESS) continue;  // too long for the buffers: skipped
      if (Type != REG_SZ && Type != REG_EXPAND_SZ) continue;
      Data[DataLen] = 0;
      Data[DataLen + 1] = 0;
      // Registry strings may be stored with or without a terminator, so the length comes from
      // DataLen and trailing zeros are stripped afterwards.
      std::u16string Value(reinterpret_cast<const char16_t*>(Data), DataLen / sizeof(char16_t));
      while (!Value.empty() && Value.back() == 0) Value.pop_back();
      Visit(std::u16string(reinterpret_cast<const char16_t*>(Name), NameLen), Value);
    }
    RegCloseKey(Key);
    return true;
  }
};

}  // namespace

namespace sys {

TRegistryValueReader& SystemFontListReader() {
  // Created on the first call and kept until the process ends, so callers may hold the reference.
  static TLocalMachineReader Reader;
  return Reader;
}

}  // namespace sys
}  // namespace kp
