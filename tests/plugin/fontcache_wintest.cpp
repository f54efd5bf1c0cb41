// Where the shipped plugin finds the font cache when a host runs it from a
// folder of its own (this test runs from a folder without one): beside the
// plugin, or in the shared DLL folder the registry names; with neither, the
// user is told once by a message box and the plugin still runs, its editor
// shown and previewed without text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/WinApi.h"
#include "plugin/KP_PlugABI.h"
#include "tests/harness/ModalBoxes.h"

using namespace kp;
using kp::test::TExpectModalBoxes;
using kp::test::TModalBox;
using kp::test::TakeModalBoxes;

namespace {

const wchar_t kKey[] = L"Software\\Corvanti\\Shared\\Paths";

std::wstring Win(const char* Unix) {
  std::wstring w = L"Z:";
  for (const char* p = Unix; *p; ++p) w += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
  return w;
}
std::wstring FolderOf(const std::wstring& P) { return P.substr(0, P.find_last_of(L'\\') + 1); }

bool SetShared(const std::wstring* Value) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  LONG r = Value ? RegSetValueExW(key, L"Shared DLLs", 0, REG_SZ, reinterpret_cast<const BYTE*>(Value->c_str()),
                                  static_cast<DWORD>((Value->size() + 1) * sizeof(wchar_t)))
                 : RegDeleteValueW(key, L"Shared DLLs");
  RegCloseKey(key);
  return r == ERROR_SUCCESS || (!Value && r == ERROR_FILE_NOT_FOUND);
}

// A folder of its own under the temp folder, holding a copy of the plugin
// and, when asked, of the font cache.
std::wstring MakeFolder(const wchar_t* Name, bool WithCache) {
  wchar_t tmp[MAX_PATH];
  GetTempPathW(MAX_PATH, tmp);
  std::wstring f = std::wstring(tmp) + Name + L"\\";
  CreateDirectoryW(f.c_str(), nullptr);
  CopyFileW(Win(KP_PLUGIN_DLL).c_str(), (f + L"KestroPlug.dll").c_str(), FALSE);
  if (WithCache) CopyFileW(Win(KP_FONTVAULT_DLL).c_str(), (f + L"QuickFontVault.dll").c_str(), FALSE);
  else DeleteFileW((f + L"QuickFontVault.dll").c_str());
  return f;
}

std::wstring LoadedCacheFolder() {
  HMODULE m = GetModuleHandleW(L"QuickFontVault.dll");
  if (!m) return L"";
  wchar_t p[MAX_PATH] = {};
  GetModuleFileNameW(m, p, MAX_PATH);
  return FolderOf(p);
}

struct Session {
  THostOps Ops{};
  TKestroPlugHost Host{};
  HMODULE Plug = nullptr;
  TKestroPlugHeader* P = nullptr;
  explicit Session(const std::wstring& Folder) {
    Host.Ops = &Ops;
    Plug = LoadLibraryW((Folder + L"KestroPlug.dll").c_str());
    if (!Plug) return;
    auto create = reinterpret_cast<CreatePlugInstanceFn>(reinterpret_cast<void*>(GetProcAddress(Plug, "CreatePlugInstance")));
    if (create) P = create(&Host, 1);
  }
  ~Session() {
    if (P) P->Ops->DestroyPlugin(P);
    if (Plug) FreeLibrary(Plug);
  }
};

TEST(FontCache, FoundBesideThePlugin) {
  ASSERT_TRUE(SetShared(nullptr));
  const std::wstring f = MakeFolder(L"kp_fc_beside", true);
  {
    Session s(f);
    ASSERT_NE(s.P, nullptr);
    EXPECT_EQ(LoadedCacheFolder(), f);
  }
  EXPECT_EQ(GetModuleHandleW(L"QuickFontVault.dll"), nullptr) << "released at unload";
}

TEST(FontCache, FoundThroughTheSharedDllFolder) {
  const std::wstring shared = FolderOf(Win(KP_FONTVAULT_DLL));
  ASSERT_TRUE(SetShared(&shared));
  const std::wstring f = MakeFolder(L"kp_fc_shared", true);  // the registered folder comes first
  {
    Session s(f);
    ASSERT_NE(s.P, nullptr);
    EXPECT_EQ(LoadedCacheFolder(), shared);
  }
  SetShared(nullptr);
  EXPECT_EQ(GetModuleHandleW(L"QuickFontVault.dll"), nullptr);
}

TEST(FontCache, MissingIsToldOnceAndTheEditorStillWorks) {
  ASSERT_TRUE(SetShared(nullptr));
  const std::wstring f = MakeFolder(L"kp_fc_none", false);
  // The box is closed as it shows and recorded (tests/harness/ModalBoxes.h).
  TExpectModalBoxes expected;
  TakeModalBoxes();
  {
    Session s(f);
    ASSERT_NE(s.P, nullptr);
    EXPECT_EQ(GetModuleHandleW(L"QuickFontVault.dll"), nullptr);
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr,
                                  nullptr, nullptr);
    s.P->Ops->HandleRequest(s.P, prEditorParent, 0, reinterpret_cast<intptr>(parent));
    EXPECT_NE(s.P->EditorHandle, 0u);
    std::vector<uint8_t> bits(600 * 300 * 3);
    TEditorPreview r{bits.data(), 600, 300, 0, 0, 0};
    s.P->Ops->HandleRequest(s.P, prEditorPreview, 0, reinterpret_cast<intptr>(&r));
    // The preview is the meter sheet, drawn without text.
    EXPECT_EQ(r.Width, 507);
    EXPECT_EQ(r.Height, 83);
    s.P->Ops->HandleRequest(s.P, prEditorParent, 0, 0);
    DestroyWindow(parent);
    Session second(f);  // the library is already started: no second message
  }
  const std::vector<TModalBox> boxes = TakeModalBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Caption, L"Failed to load QuickFontVault");
  EXPECT_NE(boxes[0].Text.find(L"QuickFontVault DLL not found!"), std::wstring::npos);
}

}  // namespace
