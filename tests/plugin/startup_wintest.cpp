// Library start-up and unload of the shipped DLL: loading it binds the
// primitive library found through the registry and sets the loading thread's
// floating-point control words; unloading it releases that library again.
#include <gtest/gtest.h>

#include <string>

#include "dsp/FpControl.h"
#include "base/WinApi.h"

namespace {

const wchar_t kKey[] = L"Software\\Corvanti\\Shared\\Paths";
const wchar_t kShared[] = L"Shared DLLs";

// The Windows form of the folder holding the stand-in primitive library.
std::wstring FakeFolder() {
  std::wstring w = L"Z:";
  for (const char* p = KP_FAKE_DSP_DIR; *p; ++p) w += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
  return w + L"\\";
}

bool SetShared(const std::wstring* value) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  LONG r = value ? RegSetValueExW(key, kShared, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                                  static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)))
                 : RegDeleteValueW(key, kShared);
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

TEST(Startup, LoadingBindsThePrimitiveLibraryAndSetsTheControlWords) {
  ASSERT_EQ(GetModuleHandleW(L"dsp_vecprim2.dll"), nullptr);
  const std::wstring folder = FakeFolder();
  ASSERT_TRUE(SetShared(&folder));
  kp::LoadFpControl(0x027F, 0x1F80);
  HMODULE plug = LoadLibraryW(L"KestroPlug.dll");
  SetShared(nullptr);
  ASSERT_NE(plug, nullptr);
  const uint16_t x87 = kp::ReadX87ControlWord();
  const uint32_t sse = kp::ReadSseControlWord();
  EXPECT_NE(GetModuleHandleW(L"dsp_vecprim2.dll"), nullptr) << "found through \"Shared DLLs\"";
  EXPECT_EQ(x87 & ~0x40, 0x033F) << std::hex << x87;  // bit 6 is reserved
  EXPECT_EQ(sse & 0xFFC0u, 0x9F80u) << std::hex << sse;
  kp::LoadFpControl(0x027F, 0x1F80);
  EXPECT_TRUE(FreeLibrary(plug));
  EXPECT_EQ(GetModuleHandleW(L"dsp_vecprim2.dll"), nullptr) << "released at unload";
}

}  // namespace
