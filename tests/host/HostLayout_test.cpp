// Calls the host object the way the plugin's machine code does: through raw
// words at fixed offsets, not through our declarations' member names.
#include <gtest/gtest.h>

#include <cstring>

#include "host/KphostHost.h"

using namespace kp;

namespace {

using Word = uintptr_t;  // 32 bits in the shipped build
using RequestFn = intptr(KP_STDCALL*)(void*, int32_t, int32_t, intptr, intptr);
using TagIntIntFn = void(KP_STDCALL*)(void*, int32_t, int32_t, int32_t);
using TagTextFn = void(KP_STDCALL*)(void*, int32_t, const char*);
using VoidFn = void(KP_STDCALL*)(void*);
using IntFn = int32_t(KP_STDCALL*)(void*);
using UnusedFn = intptr(KP_STDCALL*)(void*);

template <class F>
F Slot(const Word* Ops, int I) {
  F f;
  std::memcpy(&f, &Ops[I], sizeof f);
  return f;
}

}  // namespace

TEST(HostLayout, FieldsAndAllTwentySlots) {
  TKphostHost host;
  void* obj = host.Object();
  const Word* words = static_cast<const Word*>(obj);
  // Word 0 of the object holds the address of the function table, and each call below passes obj
  // again as its first argument.
  const Word* ops = reinterpret_cast<const Word*>(words[0]);
  EXPECT_EQ(words[3], 0u);  // no application window: headless
  for (int i = 0; i < kWaveTableCount; ++i) {
    const float* t = reinterpret_cast<const float*>(words[4 + i]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, host.Object()->WaveTables[i]);
  }
  EXPECT_FLOAT_EQ(reinterpret_cast<const float*>(words[4])[kWaveTableLength / 4], 1.0f);  // Sine

  EXPECT_STREQ(reinterpret_cast<const char*>(Slot<RequestFn>(ops, 0)(obj, 5, hrHostText, 0, 0)), "kphost");
  Slot<TagIntIntFn>(ops, 1)(obj, 5, 3, 77);
  ASSERT_EQ(host.ParamChanges().size(), 1u);
  EXPECT_EQ(host.ParamChanges()[0].Tag, 5);
  EXPECT_EQ(host.ParamChanges()[0].Index, 3);
  EXPECT_EQ(host.ParamChanges()[0].Value, 77);
  Slot<TagTextFn>(ops, 2)(obj, 5, "hint");
  EXPECT_EQ(host.Hints(), std::vector<std::string>{"hint"});
  Slot<VoidFn>(ops, 7)(obj);
  EXPECT_EQ(host.HostLock().Locks(), 1u);
  Slot<VoidFn>(ops, 8)(obj);
  EXPECT_EQ(host.HostLock().Misuse(), 0u);
  host.SetSongPosition(4321);
  EXPECT_EQ(Slot<IntFn>(ops, 16)(obj), 4321);
  Slot<TagIntIntFn>(ops, 19)(obj, 5, 2, 65536);
  EXPECT_EQ(host.Controller(2), 65536);
  // These thirteen slots and the seven called above make up the twenty. A null entry would crash
  // on the call, so the ASSERT comes first. Only the object is passed, which matters where the
  // callee removes its own arguments from the stack.
  for (int i : {3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 17, 18}) {
    SCOPED_TRACE(i);
    ASSERT_NE(ops[i], 0u);
    EXPECT_EQ(Slot<UnusedFn>(ops, i)(obj), 0);
  }
}
