// The index guard of ProcessParam, called through the raw table as a host
// calls it: an index outside 0..9 answers its value and changes nothing.
// The parameters are followed in the object by the values the tick and the
// audio path read, so a store one past the end would go unseen by the
// parameter tests; this one compares the whole object before and after.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "FakeHost.h"

using namespace kp;

namespace {

struct ParamGuard : kp::test::PlugFixture, ::testing::Test {
  std::vector<unsigned char> Bytes() const {
    const auto* B = reinterpret_cast<const unsigned char*>(Plug);
    return std::vector<unsigned char>(B, B + sizeof(TTestPlug));
  }
};

TEST_F(ParamGuard, AnIndexOutsideTheTableChangesNothing) {
  const std::vector<unsigned char> Before = Bytes();
  const int32_t AllFlags = ppStore | ppReadStored | ppShowHint | ppSetControl | ppMapPosition;
  for (int32_t Index : {kNumParams, kNumParams + 1, -1, -2, INT32_MAX, INT32_MIN})
    for (int32_t Flags : {int32_t(ppStore), int32_t(ppStore | ppShowHint), int32_t(ppReadStored), AllFlags}) {
      EXPECT_EQ(Plug->Ops->ProcessParam(Plug, Index, 0x3F800000, Flags), 0x3F800000)
          << "index " << Index << " flags " << Flags;
      EXPECT_TRUE(Bytes() == Before) << "index " << Index << " flags " << Flags << " changed the instance";
    }
  EXPECT_TRUE(H.Hints.empty());
  EXPECT_TRUE(H.Controllers.empty());
  // The last index is still a parameter.
  EXPECT_EQ(Plug->Ops->ProcessParam(Plug, kNumParams - 1, 77, ppStore), 77);
  EXPECT_EQ(Plug->Params[kNumParams - 1], 77);
}

}  // namespace
