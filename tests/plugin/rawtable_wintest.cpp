// Drives KestroPlug.dll exactly as a host does: through its export and the
// raw 32-bit operation table, with a host object laid out by hand. The
// offsets here are written out as numbers on purpose, so they check the
// plugin's declarations instead of repeating them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/WinApi.h"
#include "tests/common/RawPluginHost_win.h"
#include "tests/common/WinInput_win.h"

// With stdcall the callee removes its own arguments, so a slot declared here with the wrong
// argument count would leave the stack pointer shifted after the call.
#define STDCALL __attribute__((stdcall))

namespace {

using u8 = uint8_t;

// The host object: word 0 the operation table, word 3 the application
// window, words 4..9 the wave tables.
using Host = kp::test::RawHost;

// Calls fn(arg) by hand and returns how far the stack pointer moved: 0 when
// the callee popped its one argument, as a stdcall slot must.
uint32_t StackDelta(void* fn, void* arg) {
  // A callee that pops nothing leaves the pointer 4 bytes low and gives 4; one that pops 8 gives
  // 0xFFFFFFFC. The last instruction restores the saved pointer, so a wrong callee is reported
  // instead of breaking this function. The saved value survives the call because eax, ecx and edx
  // are listed as clobbered, which keeps the operands out of them.
  uint32_t before, after;
  asm volatile(
      "mov %%esp, %0\n\t"
      "push %3\n\t"
      "call *%2\n\t"
      "mov %%esp, %1\n\t"
      "mov %0, %%esp"
      : "=&r"(before), "=&r"(after)
      : "r"(fn), "m"(arg)
      : "eax", "ecx", "edx", "memory", "cc");
  return before - after;
}

void InitHost(Host& h) {
  h.Name = "raw host";
  h.Answers[46] = 0x5150;
  kp::test::InitRawHost(h, uint32_t{0x777});
  for (int t = 0; t < 6; ++t)
    for (int i = 0; i < 16384; ++i) h.Tables[t][i] = t == 3 ? 2.0f * i / 16384 - 1 : std::sin(6.2831853f * i / 16384);
}

// A COM stream over a byte vector: slots 3 Read and 4 Write.
struct Stream {
  // First member because a COM object starts with the pointer to its method table.
  void* Vtbl;
  std::vector<u8> Data;
  // Moves on reads only; SWrite appends at the end whatever its value.
  size_t Pos = 0;
};
int32_t STDCALL SQi(void*, const void*, void**) { return 0x80004002; }
uint32_t STDCALL SRef(void*) { return 1; }
// A short read still delivers what is left: with 2 bytes remaining and 4 requested it copies 2,
// reports 2 and returns 1 (S_FALSE) instead of 0.
int32_t STDCALL SRead(void* s, void* buf, uint32_t n, uint32_t* done) {
  Stream* st = static_cast<Stream*>(s);
  size_t k = std::min<size_t>(n, st->Data.size() - st->Pos);
  std::memcpy(buf, st->Data.data() + st->Pos, k);
  st->Pos += k;
  if (done) *done = static_cast<uint32_t>(k);
  return k == n ? 0 : 1;
}
int32_t STDCALL SWrite(void* s, const void* buf, uint32_t n, uint32_t* done) {
  Stream* st = static_cast<Stream*>(s);
  st->Data.insert(st->Data.end(), static_cast<const u8*>(buf), static_cast<const u8*>(buf) + n);
  if (done) *done = n;
  return 0;
}
// Slots 0 to 2 are the IUnknown methods. The table ends after Write, so state code may call no
// later stream method.
void* g_streamVtbl[5] = {reinterpret_cast<void*>(SQi), reinterpret_cast<void*>(SRef),
                         reinterpret_cast<void*>(SRef), reinterpret_cast<void*>(SRead),
                         reinterpret_cast<void*>(SWrite)};

class RawTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Dll = LoadLibraryW(L"KestroPlug.dll");
    ASSERT_NE(Dll, nullptr);
    Create = reinterpret_cast<Create_t>(reinterpret_cast<void*>(GetProcAddress(Dll, "CreatePlugInstance")));
    ASSERT_NE(Create, nullptr);
  }
  // The host must be complete before Create, which already calls back into it. If an assertion
  // fails here, TearDown still runs, hence its null check.
  void SetUp() override {
    InitHost(Ho);
    Inst = reinterpret_cast<u8*>(Create(&Ho, 31));
    ASSERT_NE(Inst, nullptr);
    // The first word of an instance points to its operation table.
    Table = *reinterpret_cast<void***>(Inst);
  }
  void TearDown() override {
    if (Inst) Slot<int32_t (STDCALL*)(void*)>(0)(Inst);
  }
  // The cast is unchecked: F must match the slot's real signature, including the number of
  // arguments.
  template <class F> F Slot(int i) { return reinterpret_cast<F>(Table[i]); }
  int32_t Param(int32_t index, int32_t value, int32_t flags) {
    return Slot<int32_t(STDCALL*)(void*, int32_t, int32_t, int32_t)>(6)(Inst, index, value, flags);
  }
  intptr_t Request(int32_t id, intptr_t index, intptr_t value) {
    return Slot<intptr_t(STDCALL*)(void*, int32_t, intptr_t, intptr_t)>(1)(Inst, id, index, value);
  }
  void Tick() { Slot<void(STDCALL*)(void*)>(14)(Inst); }
  void Render(const float* s, float* d, int32_t n) {
    Slot<void(STDCALL*)(void*, const float*, float*, int32_t)>(7)(Inst, s, d, n);
  }
  void State(Stream& s, bool save) { Slot<void(STDCALL*)(void*, void*, int32_t)>(3)(Inst, &s, save ? 1 : 0); }
  std::string Name(int32_t section, int32_t index) {
    char buf[256];
    // A marker, so a section or index for which the plugin writes no name comes back as "-".
    std::strcpy(buf, "-");
    Slot<void(STDCALL*)(void*, int32_t, int32_t, int32_t, char*)>(4)(Inst, section, index, 0, buf);
    return buf;
  }

  using Create_t = void*(STDCALL*)(void*, int32_t);
  static HMODULE Dll;
  static Create_t Create;
  Host Ho;
  u8* Inst = nullptr;
  void** Table = nullptr;
};
HMODULE RawTable::Dll = nullptr;
RawTable::Create_t RawTable::Create = nullptr;

TEST_F(RawTable, InstanceAndInfoLayout) {
  EXPECT_EQ(*reinterpret_cast<int32_t*>(Inst + 4), 31);
  EXPECT_EQ(*reinterpret_cast<uint32_t*>(Inst + 12), 0u);
  EXPECT_EQ(*reinterpret_cast<void**>(Inst + 148), &Ho);
  for (int off = 16; off < 148; off += 4) EXPECT_EQ(*reinterpret_cast<uint32_t*>(Inst + off), 0u) << off;
  const u8* info = *reinterpret_cast<u8**>(Inst + 8);
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(info + 0), 1);
  EXPECT_STREQ(*reinterpret_cast<char* const*>(info + 4), "Kestro peak controller");
  EXPECT_STREQ(*reinterpret_cast<char* const*>(info + 8), "Peak ctrl");
  EXPECT_EQ(*reinterpret_cast<const uint32_t*>(info + 12), 0x00400020u);
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(info + 16), 10);
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(info + 20), 0);
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(info + 24), 3);
  for (int off = 28; off < 152; off += 4) EXPECT_EQ(*reinterpret_cast<const int32_t*>(info + off), 0) << off;
  // The exact requests made during creation, in order; a change in start-up order fails here.
  EXPECT_EQ(Ho.Requests, (std::vector<int32_t>{13, 46, 71, 29, 33}));
  EXPECT_EQ(Ho.Locked, 0);
}

TEST_F(RawTable, UnusedSlotsAnswerZeroAndKeepTheStack) {
  for (int slot : {8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19}) {
    // A stdcall slot that popped the wrong number of bytes would corrupt the
    // stack pointer; compare it around the call.
    EXPECT_EQ(Slot<intptr_t(STDCALL*)(void*)>(slot)(Inst), 0) << slot;
    EXPECT_EQ(StackDelta(Table[slot], Inst), 0u) << slot;
  }
  Slot<void(STDCALL*)(void*)>(2)(Inst);  // HostIdle
  // Tested apart from the loop because it takes four arguments, while StackDelta pushes just one.
  EXPECT_EQ((Slot<int32_t(STDCALL*)(void*, int32_t, int32_t, int32_t)>(5)(Inst, 1, 2, 3)), 0);
}

TEST_F(RawTable, ParametersHintsAndNames) {
  // With 0x21 the value arrives on a 0..65536 scale: parameter 7 maps 0 to 200, and parameter 1
  // maps the middle, 32768, to 0.
  EXPECT_EQ(Param(7, 0, 0x21), 200);
  EXPECT_EQ(Param(7, 65536, 0x21), 65536);
  EXPECT_EQ(Param(1, 32768, 0x21), 0);
  EXPECT_EQ(Param(1, 179, 0x05), 179);
  EXPECT_EQ(Param(7, 32950, 0x05), 32950);
  EXPECT_EQ(Param(3, 50, 0x04), 50);
  // The index lies beyond the ten parameters; the value comes back unchanged.
  EXPECT_EQ(Param(42, 17, 0x3F), 17);
  EXPECT_EQ(Ho.Hints, (std::vector<std::string>{"100%", "16:00"}));
  // With 0x02 the call reads: the 0 passed in is ignored and the stored 179 returned.
  EXPECT_EQ(Param(1, 0, 0x02), 179);
  EXPECT_EQ(Name(0, 0), "^b^aPeak base level");
  EXPECT_EQ(Name(0, 8), "^b^aLFO shape");
  EXPECT_EQ(Name(7, 0), "Peak+LFO");
  EXPECT_EQ(Name(7, 2), "LFO");
  EXPECT_EQ(Name(7, 3), "-");
  EXPECT_EQ(Name(3, 0), "-");
  EXPECT_EQ(Request(33, 0, 1), 3880753);
  int32_t sizes[4], flags[2];
  EXPECT_EQ(Request(5, reinterpret_cast<intptr_t>(sizes), reinterpret_cast<intptr_t>(flags)), 0);
  EXPECT_EQ(std::vector<int32_t>(sizes, sizes + 4), (std::vector<int32_t>{521, 186, 521, 582}));
  EXPECT_EQ(Request(12345, 1, 2), 0);
}

TEST_F(RawTable, StateBytesAndDamagedRestores) {
  Stream s{g_streamVtbl, {}};
  State(s, true);
  // Ten 4-byte parameters, number i at byte 4 * i, then two single bytes, the first of them Mute.
  ASSERT_EQ(s.Data.size(), 42u);
  EXPECT_EQ(*reinterpret_cast<int32_t*>(&s.Data[4]), 179);
  EXPECT_EQ(*reinterpret_cast<int32_t*>(&s.Data[28]), 32950);
  EXPECT_EQ(s.Data[40], 1);
  EXPECT_EQ(s.Data[41], 0);

  std::vector<u8> state = s.Data;
  *reinterpret_cast<int32_t*>(&state[0]) = 30000;  // Peak base
  *reinterpret_cast<int32_t*>(&state[32]) = 1000;  // a shape far beyond the tables
  state[40] = 0;
  state[41] = 1;
  // The parameters are taken all or none: even 39 bytes, which hold all of parameter 0, leave it
  // at 0.
  for (size_t len : {0u, 20u, 39u}) {
    Stream in{g_streamVtbl, std::vector<u8>(state.begin(), state.begin() + len)};
    State(in, false);
    EXPECT_EQ(Param(0, 0, 0x02), 0) << len;
  }
  Stream in40{g_streamVtbl, std::vector<u8>(state.begin(), state.begin() + 40)};
  State(in40, false);
  EXPECT_EQ(Param(0, 0, 0x02), 30000);
  Stream back{g_streamVtbl, {}};
  State(back, true);
  EXPECT_EQ(back.Data[40], 1) << "Mute byte missing: Mute kept";
  Stream in42{g_streamVtbl, state};
  State(in42, false);
  Stream again{g_streamVtbl, {}};
  State(again, true);
  // The round trip is exact, so the shape value 1000 is stored as given and not clamped on
  // restore.
  EXPECT_EQ(again.Data, state);
  for (int i = 0; i < 50; ++i) Tick();  // the huge shape must not read outside the tables
  ASSERT_FALSE(Ho.Controllers.empty());
  EXPECT_EQ(Ho.Controllers.front().Slot, 31) << "the host tag comes back";
  EXPECT_EQ(Ho.Controllers.front().B, 8192) << "the restored Ramp limits the first step";
  EXPECT_EQ(Ho.Controllers.back().B, 30000);
}

TEST_F(RawTable, AudioAndControllers) {
  Stream s{g_streamVtbl, {}};
  State(s, true);
  // A new instance saves 1 here, so it starts muted.
  s.Data[40] = 0;  // unmute
  s.Pos = 0;
  State(s, false);
  // Output starts at 9, so equality with the input shows that every sample was written.
  std::vector<float> in(2 * 100), out(2 * 100, 9.0f);
  for (int i = 0; i < 100; ++i) {
    in[2 * i] = 0.1f;
    // One negative sample is the loudest, so the expected controller value, about 32771, requires
    // the peak to be taken by magnitude.
    in[2 * i + 1] = i == 50 ? -0.5f : 0.2f;
  }
  Render(in.data(), out.data(), 100);
  EXPECT_EQ(in, out);
  Tick();
  ASSERT_GE(Ho.Controllers.size(), 2u);
  EXPECT_EQ(Ho.Controllers[1].A, 1);
  EXPECT_NEAR(Ho.Controllers[1].B, 0.5 * 65542, 1);
}

// The preview record (request 35) as a host fills it: Bits, MaxWidth,
// MaxHeight, a word not used, Width (0 asks), Height. The editor form is no
// windowed toolkit control, so the preview is its first child that is one:
// the meter sheet, 507 x 83 at 96 PPI.
TEST_F(RawTable, EditorPreviewIsTheMeterSheetWrittenOnceAndNotWhileHidden) {
  struct Record {
    void* Bits;
    int32_t MaxWidth, MaxHeight, Unused, Width, Height;
  };
  static_assert(sizeof(Record) == 24, "the host's preview record");
  const auto preview = [&](Record& r) { return Request(35, 0, reinterpret_cast<intptr_t>(&r)); };
  std::vector<u8> bits(600 * 300 * 3 + 3, 0x11);
  Record before{bits.data(), 600, 300, 0, 0, 0};
  EXPECT_EQ(preview(before), 0);
  EXPECT_EQ(before.Width, 0) << "no editor window yet";
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(Request(0, 0, reinterpret_cast<intptr_t>(parent)), 0);
  ASSERT_NE(*reinterpret_cast<uint32_t*>(Inst + 12), 0u);
  // Blue, green, red at (X, Y) from the top: rows of 3 * W bytes, bottom first.
  const auto rgb = [&](int32_t W, int32_t Hh, int32_t X, int32_t Y) {
    const u8* q = bits.data() + size_t(Hh - 1 - Y) * 3 * W + 3 * X;
    return (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
  };
  struct Case {
    int32_t MaxW, MaxH, W, Hh;
  } cases[] = {{600, 300, 507, 83}, {200, 40, 200, 40}};
  for (const Case& c : cases) {
    std::fill(bits.begin(), bits.end(), 0x11);
    Record r{bits.data(), c.MaxW, c.MaxH, 0, 0, 0};
    EXPECT_EQ(preview(r), 0);
    EXPECT_EQ(r.Width, c.W);
    EXPECT_EQ(r.Height, c.Hh);
    EXPECT_EQ(rgb(c.W, c.Hh, 3, 3), 0x363C40u) << "the sheet (54, 60, 64) around the graph";
    EXPECT_EQ(rgb(c.W, c.Hh, 12, 12), 0x424E50u) << "the running graph's background (66, 78, 80)";
    EXPECT_EQ(bits[size_t(c.W) * c.Hh * 3], 0x11) << "nothing past the image";
    std::fill(bits.begin(), bits.end(), 0x22);
    EXPECT_EQ(preview(r), 0);
    EXPECT_EQ(bits[0], 0x22) << "a record with its Width set is not written again";
  }
  // Hidden, the editor shows nothing: the request is ignored as without a
  // window, never answered with a buffer of black.
  EXPECT_EQ(Request(0, 0, 0), 0);
  std::fill(bits.begin(), bits.end(), 0x33);
  Record hidden{bits.data(), 600, 300, 0, 0, 0};
  EXPECT_EQ(preview(hidden), 0);
  EXPECT_EQ(hidden.Width, 0);
  EXPECT_EQ(hidden.Height, 0);
  EXPECT_EQ(std::count(bits.begin(), bits.end(), u8(0x33)), std::ptrdiff_t(bits.size()));
  DestroyWindow(parent);
}

TEST_F(RawTable, TwoInstancesAndIdleForwarding) {
  Host second;
  InitHost(second);
  void* other = Create(&second, 32);
  ASSERT_NE(other, nullptr);
  // Idle comes from the message hook of the thread that created the
  // instances, when its queue runs empty.
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
  kp::test::DrainMessages();
  auto idle = [](const Host& h) { return std::count(h.Requests.begin(), h.Requests.end(), 59); };
  EXPECT_GE(idle(Ho), 1);
  EXPECT_EQ(idle(second), 0);
  (*reinterpret_cast<int32_t(STDCALL***)(void*)>(other))[0](other);
  EXPECT_EQ(Create(nullptr, 1), nullptr) << "no host object, no instance";
}

}  // namespace
