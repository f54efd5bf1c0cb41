// The loader against a real DLL under Windows: registry lookup order, the
// engine folder fallback, legacy names, the missing-name messages, the
// floating-point state and the second call. Registry values are set only for
// the moment the folders are read, then put back as they were.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dsp/DspLibrary.h"
#include "dsp/FpControl.h"
#include "dsp/IppBuiltins.h"
#include "dsp/IppPrims.h"
#include "base/WinApi.h"

using namespace kp;

namespace {

// Read and Write use this one path under both roots, so a user value and a machine value differ by
// root alone.
const wchar_t kKey[] = L"Software\\Corvanti\\Shared\\Paths";
const wchar_t kEngine[] = L"Halvard Studio engine";
const wchar_t kShared[] = L"Shared DLLs";

// Gives nullopt for a value that is absent and for one that RegGetValueW refuses, so callers see a
// single "not there" state.
std::optional<std::wstring> Read(HKEY root, const wchar_t* name) {
  wchar_t buf[1024];
  // The size is counted in bytes, not characters, and must be set before the call.
  DWORD size = sizeof(buf), type = 0;
  if (RegGetValueW(root, kKey, name, RRF_RT_REG_SZ, &type, buf, &size) != ERROR_SUCCESS) return std::nullopt;
  return std::wstring(buf);
}

// An empty optional asks for the value to be deleted, so what Read returned can be handed straight
// back to restore it.
bool Write(HKEY root, const wchar_t* name, const std::optional<std::wstring>& v) {
  HKEY key;
  if (RegCreateKeyExW(root, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  // The byte count includes the terminating null: a two-letter text is stored as (2 + 1) * 2 = 6
  // bytes.
  LONG r = v ? RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v->c_str()),
                              static_cast<DWORD>((v->size() + 1) * sizeof(wchar_t)))
             : RegDeleteValueW(key, name);
  RegCloseKey(key);
  // Deleting a value that was not there counts as success, since the wanted state is reached.
  return r == ERROR_SUCCESS || (!v && r == ERROR_FILE_NOT_FOUND);
}

// The four values (two names under two roots) as a test wants them.
struct Values {
  // An empty member means that the value must be absent. The order here is the order of the braces
  // in the tests: {nullopt, folder, nullopt, nullopt} sets the user's shared folder alone.
  std::optional<std::wstring> UserEngine, UserShared, MachineEngine, MachineShared;
};

// Sets the values, lets the folders be read afresh, and restores the
// previous values at once.
bool WithValues(const Values& v) {
  // All four values are read before the first write, or a restore would put back the test's own.
  Values saved{Read(HKEY_CURRENT_USER, kEngine), Read(HKEY_CURRENT_USER, kShared),
               Read(HKEY_LOCAL_MACHINE, kEngine), Read(HKEY_LOCAL_MACHINE, kShared)};
  // The chain stops at the first write that fails, but the restoring below still covers all four
  // values.
  bool ok = Write(HKEY_CURRENT_USER, kEngine, v.UserEngine) && Write(HKEY_CURRENT_USER, kShared, v.UserShared) &&
            Write(HKEY_LOCAL_MACHINE, kEngine, v.MachineEngine) &&
            Write(HKEY_LOCAL_MACHINE, kShared, v.MachineShared);
  // The folders must be read between the writes and the restoring; once this function returns, the
  // registry holds the old values again.
  ResetDllFolders();
  InitDllFolders();
  Write(HKEY_CURRENT_USER, kEngine, saved.UserEngine);
  Write(HKEY_CURRENT_USER, kShared, saved.UserShared);
  Write(HKEY_LOCAL_MACHINE, kEngine, saved.MachineEngine);
  Write(HKEY_LOCAL_MACHINE, kShared, saved.MachineShared);
  return ok;
}

// Goes from the running program to its sibling folder: C:\out\tests\t.exe gives C:\out\dsp-fake\.
// The ".." is resolved because the tests compare this text with the folder the loader reports.
std::wstring FakeFolder() {
  wchar_t exe[MAX_PATH], full[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring rel = exe;
  rel = rel.substr(0, rel.find_last_of(L'\\') + 1) + L"..\\dsp-fake\\";
  GetFullPathNameW(rel.c_str(), MAX_PATH, full, nullptr);
  return full;
}

// Copies unit by unit, which is enough because wchar_t is 16 bits wide under Windows.
std::u16string U(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

// Global because Capture is a plain function with no object to write to; SetUp empties it for each
// test.
std::vector<std::string> Lines;
void Capture(const char* text) { Lines.push_back(text); }

class DspLibraryWin : public ::testing::Test {
 protected:
  void SetUp() override {
    Lines.clear();
    DebugOutputSink = &Capture;
    // Both control words are read before the assertion below: TearDown runs even when SetUp fails,
    // and it loads them back.
    x87 = ReadX87ControlWord();
    sse = ReadSseControlWord();
    ASSERT_NE(GetFileAttributesW((FakeFolder() + L"dsp_vecprim2.dll").c_str()), INVALID_FILE_ATTRIBUTES);
  }
  // The control words are restored last, so no other step of the teardown can change them
  // afterwards.
  void TearDown() override {
    UnloadDspLibrary();
    ResetDllFolders();
    DebugOutputSink = &DefaultDebugOutput;
    LoadFpControl(x87, sse);
  }
  static void* Export(const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(DspLibraryHandle()), name));
  }
  // The calling convention must match the export's, or the stack is left wrong on 32-bit x86. A
  // result of -1 means that the export was not found, which is different from zero calls.
  static int FlushCalls() {
    auto fn = reinterpret_cast<int(__attribute__((stdcall))*)()>(Export("FakeFlushCalls"));
    return fn ? fn() : -1;
  }
  uint16_t x87;
  uint32_t sse;
};

}  // namespace

TEST_F(DspLibraryWin, BindsPlainAndLegacyNamesAndReportsTheRest) {
  ASSERT_TRUE(WithValues({std::nullopt, FakeFolder(), std::nullopt, std::nullopt}));
  EXPECT_EQ(SharedDllFolder(), U(FakeFolder()));
  EXPECT_FALSE(LoadDspLibrary());  // most names are missing
  ASSERT_NE(DspLibraryHandle(), 0u);
  EXPECT_EQ(reinterpret_cast<void*>(ippsCopy_8u), Export("ippsCopy_8u"));
  // The DLL has no plain ippsZero_8u, so the variable must hold the address of the prefixed
  // export.
  EXPECT_EQ(reinterpret_cast<void*>(ippsZero_8u), Export("legacy90ippsZero_8u"));
  // Exported under neither name, so the built-in stays bound.
  EXPECT_EQ(reinterpret_cast<void*>(ippsMove_8u), reinterpret_cast<void*>(&builtin::ippsMove_8u));
  // Three primitives are found: the copy, the zero fill under its legacy name and the
  // flush-to-zero switch. Each of the others gives one line.
  ASSERT_EQ(static_cast<int>(Lines.size()), PrimCount() - 3);
  EXPECT_EQ(Lines[0], "IPP function not found: ippMalloc");
  EXPECT_NE(std::find(Lines.begin(), Lines.end(), "IPP function not found: ippsMove_8u"), Lines.end());
  EXPECT_EQ(FlushCalls(), 1);
  // The bound exports work through the variables.
  Ipp8u a[5] = {1, 2, 3, 4, 5}, b[5] = {};
  EXPECT_EQ(ippsCopy_8u(a, b, 5), ippStsNoErr);
  EXPECT_EQ(b[4], 5);
  EXPECT_EQ(ippsZero_8u(a, 5), ippStsNoErr);
  EXPECT_EQ(a[2], 0);
  // Unloading puts the built-ins back before the library goes.
  UnloadDspLibrary();
  EXPECT_EQ(DspLibraryHandle(), 0u);
  EXPECT_EQ(reinterpret_cast<void*>(ippsCopy_8u), reinterpret_cast<void*>(&builtin::ippsCopy_8u));
}

TEST_F(DspLibraryWin, ControlWordsAfterLoadAndSecondCallTouchesNothing) {
  ASSERT_TRUE(WithValues({std::nullopt, FakeFolder(), std::nullopt, std::nullopt}));
  LoadFpControl(0x027F, 0x1F80);
  LoadDspLibrary();
  // Bits 8 and 9 are now both set, which selects 64-bit precision; 0x027F had the 53-bit setting.
  EXPECT_EQ(ReadX87ControlWord() & ~0x40, 0x033F);  // bit 6 is reserved
  // The mask drops the six sticky exception flags. 0x9F80 is 0x1F80 with bit 15, flush to zero,
  // added.
  EXPECT_EQ(ReadSseControlWord() & 0xFFC0u, 0x9F80u);
  const void* copy = reinterpret_cast<void*>(ippsCopy_8u);
  Lines.clear();
  // The starting words are loaded again so that a second setting by the loader would show.
  LoadFpControl(0x027F, 0x1F80);
  // True this time, although the first load of this DLL reports missing names with false.
  EXPECT_TRUE(LoadDspLibrary());
  EXPECT_EQ(ReadX87ControlWord() & ~0x40, 0x027F & ~0x40);
  EXPECT_EQ(ReadSseControlWord() & 0xFFC0u, 0x1F80u);
  EXPECT_EQ(FlushCalls(), 1);
  EXPECT_TRUE(Lines.empty());
  EXPECT_EQ(reinterpret_cast<void*>(ippsCopy_8u), copy);
}

TEST_F(DspLibraryWin, UserValueHidesMachineValue) {
  if (!WithValues({std::nullopt, std::wstring(L"C:\\no-such-folder"), std::nullopt, FakeFolder()}))
    GTEST_SKIP() << "the machine key is not writable here";
  // The user's value wins even though its folder does not exist, and it gains a closing backslash.
  EXPECT_EQ(SharedDllFolder(), u"C:\\no-such-folder\\");
  EXPECT_FALSE(LoadDspLibrary());
  EXPECT_EQ(DspLibraryHandle(), 0u);
  // With no library opened there are no names to look up, so none is reported missing.
  EXPECT_TRUE(Lines.empty());
  // Without the user's value the machine's is used.
  ASSERT_TRUE(WithValues({std::nullopt, std::nullopt, std::nullopt, FakeFolder()}));
  EXPECT_EQ(SharedDllFolder(), U(FakeFolder()));
  LoadDspLibrary();
  EXPECT_NE(DspLibraryHandle(), 0u);
}

TEST_F(DspLibraryWin, EngineFolderServesWhenNoSharedFolderIsSet) {
  // The engine value names a file; the folder is what remains up to the last backslash.
  ASSERT_TRUE(WithValues({FakeFolder() + L"HalvardEngine.dll", std::nullopt, std::nullopt, std::nullopt}));
  EXPECT_EQ(EngineFolder(), U(FakeFolder()));
  EXPECT_EQ(SharedDllFolder(), U(FakeFolder()));
  LoadDspLibrary();
  EXPECT_NE(DspLibraryHandle(), 0u);
}

TEST_F(DspLibraryWin, NoLibraryLeavesTheBuiltInsAndSaysNothing) {
  ASSERT_TRUE(WithValues({}));
  LoadFpControl(0x027F, 0x1F80);
  // The folders are read again at load time, so the values must stay absent.
  Values saved{Read(HKEY_CURRENT_USER, kEngine), Read(HKEY_CURRENT_USER, kShared),
               Read(HKEY_LOCAL_MACHINE, kEngine), Read(HKEY_LOCAL_MACHINE, kShared)};
  Write(HKEY_CURRENT_USER, kEngine, std::nullopt);
  Write(HKEY_CURRENT_USER, kShared, std::nullopt);
  Write(HKEY_LOCAL_MACHINE, kEngine, std::nullopt);
  Write(HKEY_LOCAL_MACHINE, kShared, std::nullopt);
  // The result is kept in a variable so that the registry is restored before the checks.
  const bool loaded = LoadDspLibrary();
  Write(HKEY_CURRENT_USER, kEngine, saved.UserEngine);
  Write(HKEY_CURRENT_USER, kShared, saved.UserShared);
  Write(HKEY_LOCAL_MACHINE, kEngine, saved.MachineEngine);
  Write(HKEY_LOCAL_MACHINE, kShared, saved.MachineShared);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(DspLibraryHandle(), 0u);
  EXPECT_TRUE(Lines.empty());
  EXPECT_EQ(ReadX87ControlWord() & ~0x40, 0x027F & ~0x40);
  EXPECT_EQ(reinterpret_cast<void*>(ippsCopy_8u), reinterpret_cast<void*>(&builtin::ippsCopy_8u));
}

TEST_F(DspLibraryWin, LoadNamedLibraryAddsTheExtensionAndDropsFolders) {
  ASSERT_TRUE(WithValues({std::nullopt, FakeFolder(), std::nullopt, std::nullopt}));
  EXPECT_FALSE(HostExeFolder().empty());
  EXPECT_EQ(HostExeFolder().back(), u'\\');
  HMODULE a = AsWin<HMODULE>(LoadNamedLibrary(u"dsp_vecprim2", true));
  // The folder in the name is dropped, so this finds the same file as the bare name does.
  HMODULE b = AsWin<HMODULE>(LoadNamedLibrary(u"X:\\elsewhere\\dsp_vecprim2.dll", true));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_NE(GetProcAddress(a, "FakeFlushCalls"), nullptr);
  EXPECT_EQ(LoadNamedLibrary(u"no_such_library_here", true), 0u);
  // Windows counts each load of a module, so the one handle is released twice.
  FreeLibrary(a);
  FreeLibrary(b);
}
