// Binding of library exports over the built-ins, and the loader's steps over
// a fake library access.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dsp/DspLibrary.h"
#include "dsp/DspLibraryPlatform.h"
#include "dsp/FpControl.h"
#include "dsp/IppBuiltins.h"
#include "dsp/IppPrims.h"
#include "dsp/PrimBinding.h"

using namespace kp;

namespace {

// A stand-in library: a map of export names to addresses.
std::map<std::string, void*> Exports;
// These globals outlive a single test, so SetUp resets them.
int Opens = 0, Closes = 0, Lookups = 0;
bool OpenFails = false;
std::vector<std::string> Lines;

// Any handle value that is not 0 stands for the loaded library.
const THandle ModuleToken = 0x5EED;
class TFakeLibrary : public TDspLibraryPlatform {
 public:
  THandle Open() override {
    ++Opens;
    return OpenFails ? 0 : ModuleToken;
  }
  // Returns null for a name that is not in Exports, which is what sends the binding on to the
  // legacy name and then to the message.
  void* Lookup(THandle module, const char* name) override {
    ++Lookups;
    EXPECT_EQ(module, ModuleToken);
    auto it = Exports.find(name);
    return it == Exports.end() ? nullptr : it->second;
  }
  void Close(THandle module) override { ++Closes; }
  void DebugOutput(const char*) override {}  // the loader writes to DebugOutputSink
};
TFakeLibrary Fake;
// BindPrimitives takes a plain function, so this forwards to the fake and keeps its lookup count
// and handle check in play.
void* FakeLookup(THandle module, const char* name) { return Fake.Lookup(module, name); }
// Stores a copy in a std::string, so the text need not outlive the call.
void Capture(const char* text) { Lines.push_back(text); }

// Distinct addresses that are never called.
char Marks[8];

// Puts the fake library and the capturing sink in place for each test and saves the floating-point
// control words. The primitives are global function variables and the control words belong to the
// thread, so anything left changed would leak into later tests.
class PrimBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    Exports.clear();
    Lines.clear();
    Opens = Closes = Lookups = 0;
    OpenFails = false;
    DebugOutputSink = &Capture;
    SetDspLibraryPlatform(&Fake);
    x87 = ReadX87ControlWord();
    sse = ReadSseControlWord();
  }
  void TearDown() override {
    // Unloading comes first, while the fake platform is still installed to receive the Close.
    UnloadDspLibrary();
    SetDspLibraryPlatform(nullptr);
    // Needed for a test that calls BindPrimitives directly: no library is loaded then, and
    // variables could be left pointing into Marks, which is not code.
    RestoreBuiltInPrimitives();
    DebugOutputSink = &DefaultDebugOutput;
    LoadFpControl(x87, sse);
  }
  uint16_t x87;
  uint32_t sse;
};

}  // namespace

TEST_F(PrimBinding, EveryVariableStartsAtItsBuiltIn) {
  // The count is fixed on purpose of this check: adding or removing a primitive means changing it
  // here too.
  ASSERT_EQ(PrimCount(), 66);
  for (int i = 0; i < PrimCount(); ++i) {
    const TPrimEntry& e = PrimTable()[i];
    EXPECT_NE(e.Current(), nullptr) << e.Name;
    EXPECT_EQ(e.Current(), e.BuiltIn()) << e.Name;
  }
  EXPECT_EQ(reinterpret_cast<void*>(ippsCopy_64s), reinterpret_cast<void*>(&builtin::ippsCopy_64s));
  EXPECT_STREQ(PrimTable()[0].Name, "ippMalloc");
  EXPECT_NE(FindPrim("ippiResizeGetBufSize"), nullptr);
  EXPECT_EQ(FindPrim("ippsNothing_8u"), nullptr);
}

TEST_F(PrimBinding, PlainNameThenLegacyNameThenMessage) {
  Exports["ippsCopy_8u"] = &Marks[0];
  Exports["legacy90ippsCopy_8u"] = &Marks[1];  // the plain name wins
  Exports["legacy90ippsZero_64s"] = &Marks[2];
  const int missing = BindPrimitives(&FakeLookup, ModuleToken, &Capture);
  // Two of the 66 names resolve, ippsCopy_8u and ippsZero_64s, leaving 64 missing. The second
  // export for ippsCopy_8u does not count again.
  EXPECT_EQ(missing, PrimCount() - 2);
  EXPECT_EQ(reinterpret_cast<void*>(ippsCopy_8u), &Marks[0]);
  EXPECT_EQ(reinterpret_cast<void*>(ippsZero_64s), &Marks[2]);
  // Missing names keep their built-ins and are reported one line each, in order.
  EXPECT_EQ(reinterpret_cast<void*>(ippsCopy_64s), reinterpret_cast<void*>(&builtin::ippsCopy_64s));
  ASSERT_EQ(static_cast<int>(Lines.size()), missing);
  EXPECT_EQ(Lines[0], "IPP function not found: ippMalloc");
  EXPECT_EQ(Lines.back(), "IPP function not found: ippiResizeGetBufSize");
  for (const std::string& l : Lines) {
    EXPECT_NE(l, "IPP function not found: ippsCopy_8u");
    EXPECT_NE(l, "IPP function not found: ippsZero_64s");
  }
  RestoreBuiltInPrimitives();
  EXPECT_EQ(reinterpret_cast<void*>(ippsCopy_8u), reinterpret_cast<void*>(&builtin::ippsCopy_8u));
}

TEST_F(PrimBinding, MissingLibraryChangesNothing) {
  OpenFails = true;
  // Known start values let the checks below show that a failed load left both control words alone.
  LoadFpControl(0x027F, 0x1F80);
  EXPECT_FALSE(LoadDspLibrary());
  EXPECT_EQ(DspLibraryHandle(), 0u);
  EXPECT_EQ(Lookups, 0);
  EXPECT_TRUE(Lines.empty());
  EXPECT_EQ(ReadX87ControlWord() & ~0x40, 0x027F & ~0x40);
  // The mask drops the six low bits, the sticky exception flags, which ordinary arithmetic may set
  // at any time.
  EXPECT_EQ(ReadSseControlWord() & 0xFFC0u, 0x1F80u);
  EXPECT_EQ(reinterpret_cast<void*>(ippsZero_64s), reinterpret_cast<void*>(&builtin::ippsZero_64s));
}

TEST_F(PrimBinding, LoadBindsSetsControlWordsAndSecondCallTouchesNothing) {
  // Exports real built-ins rather than Marks because loading calls some of the bound functions.
  for (int i = 0; i < PrimCount(); ++i) Exports[PrimTable()[i].Name] = PrimTable()[i].BuiltIn();
  LoadFpControl(0x027F, 0x1F80);
  EXPECT_TRUE(LoadDspLibrary());
  EXPECT_EQ(DspLibraryHandle(), ModuleToken);
  EXPECT_TRUE(Lines.empty());
  // The start value 0x027F selects 53-bit precision and 0x033F selects 64-bit; the exception masks
  // stay set.
  EXPECT_EQ(ReadX87ControlWord() & ~0x40, 0x033F);  // bit 6 is reserved
  // 0x9F80 is 0x1F80 plus flush-to-zero, 0x8000. The denormals-are-zero bit 0x0040 is clear
  // although loading also calls ippSetDenormAreZeros(1), so the stored word is written after that
  // call and replaces its effect.
  EXPECT_EQ(ReadSseControlWord() & 0xFFC0u, 0x9F80u);

  const int lookups = Lookups;
  // Puts the old words back, so that a second load that wrote them again would be noticed.
  LoadFpControl(0x027F, 0x1F80);
  EXPECT_TRUE(LoadDspLibrary());
  EXPECT_EQ(Opens, 1);
  EXPECT_EQ(Lookups, lookups);
  EXPECT_EQ(ReadX87ControlWord() & ~0x40, 0x027F & ~0x40);
  EXPECT_EQ(ReadSseControlWord() & 0xFFC0u, 0x1F80u);
}

TEST_F(PrimBinding, MissingNamesMakeTheLoadFalseButKeepTheLibrary) {
  Exports["legacy90ippsMove_8u"] = reinterpret_cast<void*>(&builtin::ippsMove_8u);
  StoredSseControlWord = -1;  // leaves the SSE register alone
  LoadFpControl(0x027F, 0x1F80);
  EXPECT_FALSE(LoadDspLibrary());
  // TearDown does not reset this global, so it is restored right after the load that needed it
  // changed.
  StoredSseControlWord = 0x9F80;
  EXPECT_EQ(static_cast<int>(Lines.size()), PrimCount() - 1);
  EXPECT_EQ(DspLibraryHandle(), ModuleToken);
  EXPECT_EQ(ReadX87ControlWord() & ~0x40, 0x033F);  // bit 6 is reserved
  // ippSetFlushToZero(1) and ippSetDenormAreZeros(1) still ran (built-ins).
  EXPECT_EQ(ReadSseControlWord() & 0xFFC0u, 0x1F80u | 0x8000u | 0x0040u);
  // True here means that a library is loaded, even though the load itself returned false over the
  // missing names.
  EXPECT_TRUE(LoadDspLibrary());  // already loaded
}

TEST_F(PrimBinding, UnloadPutsTheBuiltInsBack) {
  Exports["ippsCopy_32s"] = &Marks[3];
  LoadDspLibrary();
  EXPECT_EQ(reinterpret_cast<void*>(ippsCopy_32s), &Marks[3]);
  UnloadDspLibrary();
  EXPECT_EQ(Closes, 1);
  EXPECT_EQ(DspLibraryHandle(), 0u);
  EXPECT_EQ(reinterpret_cast<void*>(ippsCopy_32s), reinterpret_cast<void*>(&builtin::ippsCopy_32s));
  // A second unload must not close the handle again; TearDown relies on this too when it unloads
  // after this test.
  UnloadDspLibrary();
  EXPECT_EQ(Closes, 1);
}

TEST_F(PrimBinding, ServicesOfTheBuiltIns) {
  void* p = ippMalloc(100);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
  ippFree(p);
  ippFree(nullptr);
  EXPECT_EQ(ippMalloc(0), nullptr);
  int n = 0;
  EXPECT_EQ(ippGetNumThreads(&n), ippStsNoErr);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(ippSetNumThreads(0), ippStsSizeErr);
  EXPECT_NE(ippGetLibVersion(), nullptr);
  // Starts at a value other than 0 or 1, so the check for 1 proves that the call stored it.
  unsigned mask = 7;
  ippSetFlushToZero(1, &mask);
  EXPECT_NE(ReadSseControlWord() & 0x8000u, 0u);
  EXPECT_EQ(mask, 1u);  // underflow was masked before
  ippSetFlushToZero(0, &mask);
  EXPECT_EQ(ReadSseControlWord() & 0x8000u, 0u);
  ippSetDenormAreZeros(1);
  EXPECT_NE(ReadSseControlWord() & 0x40u, 0u);
  ippSetDenormAreZeros(0);
  EXPECT_EQ(ReadSseControlWord() & 0x40u, 0u);
}
