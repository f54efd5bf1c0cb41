// Copies, moves, clears and fills against scalar references, for every
// length 0..40 and a large one, at misaligned starts, with guard bytes
// around the destination.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "RandomData.h"
#include "dsp/IppBuiltins.h"

using namespace kp;
using kp::test::RandomBytes;
using kp::test::TestLengths;

namespace {

// Random bytes kept on both sides of the destination. CheckDst compares the whole buffer, so a
// store outside the requested range shows up as a difference from the reference.
constexpr int kGuard = 64;

// Runs Op on a destination at byte offset DstOff of a random buffer and
// compares the whole buffer (guards included) with Ref run on a copy.
void CheckDst(size_t elemSize, int len, int dstOff,
              const std::function<IppStatus(uint8_t* dst, int len)>& op,
              const std::function<void(uint8_t* dst, int len)>& ref) {
  // The extra 16 bytes make up for dstOff, which eats into the trailing guard. At the largest
  // offset used here, 24 bytes for three Ipp64s, 64 + 16 - 24 = 56 guard bytes still follow the
  // destination.
  const size_t bytes = static_cast<size_t>(len) * elemSize + 2 * kGuard + 16;
  // Both buffers start with the same random content, so in-place operations such as ippsOrC_32u_I
  // also have equal input on both sides.
  std::vector<uint8_t> got = RandomBytes(bytes), want = got;
  IppStatus st = op(got.data() + kGuard + dstOff, len);
  // At length 0 the reference is skipped, so the final comparison demands that the call wrote
  // nothing at all while returning ippStsSizeErr.
  if (len > 0) {
    ref(want.data() + kGuard + dstOff, len);
    ASSERT_EQ(st, ippStsNoErr);
  } else {
    ASSERT_EQ(st, ippStsSizeErr);
  }
  // ASSERT leaves only this helper, not the test that called it, so the loops in the callers go on
  // with their next case after a failure.
  ASSERT_EQ(got, want) << "len " << len << " offset " << dstOff;
}

// Source and destination starts each move over 0 to 3 whole elements, independently, giving 16
// alignment pairs per length. For bytes that reaches only offset 3, which is why
// ByteCopiesAtEveryByteOffset goes up to 15.
template <class T>
void CheckCopy(IppStatus(IPP_CALL* fn)(const T*, T*, int)) {
  for (int len : TestLengths())
    for (int so = 0; so < 4; ++so)
      for (int dOff = 0; dOff < 4; ++dOff) {
        // The 16 spare elements cover the source offset of up to 3.
        std::vector<uint8_t> src = RandomBytes(len * sizeof(T) + 16 * sizeof(T));
        const T* s = reinterpret_cast<const T*>(src.data() + so * sizeof(T));
        CheckDst(
            sizeof(T), len, static_cast<int>(dOff * sizeof(T)),
            [&](uint8_t* d, int n) { return fn(s, reinterpret_cast<T*>(d), n); },
            [&](uint8_t* d, int n) { std::memcpy(d, s, n * sizeof(T)); });
      }
}

// The fill value lives in two places: inside fn and in value, which feeds the reference, so the
// two must agree. T has to be named at the call because it cannot be deduced from a lambda passed
// as a std::function.
template <class T>
void CheckFill(const std::function<IppStatus(T*, int)>& fn, T value) {
  for (int len : TestLengths())
    for (int dOff = 0; dOff < 4; ++dOff)
      CheckDst(
          sizeof(T), len, static_cast<int>(dOff * sizeof(T)),
          [&](uint8_t* d, int n) { return fn(reinterpret_cast<T*>(d), n); },
          [&](uint8_t* d, int n) {
            for (int i = 0; i < n; ++i) std::memcpy(d + i * sizeof(T), &value, sizeof(T));
          });
}

}  // namespace

TEST(IppMoves, CopiesMatchReference) {
  CheckCopy<Ipp8u>(builtin::ippsCopy_8u);
  CheckCopy<Ipp32s>(builtin::ippsCopy_32s);
  // The elements are random bit patterns, possibly NaNs, and are compared as bytes, so the copy
  // must carry bits through unchanged.
  CheckCopy<Ipp32f>(builtin::ippsCopy_32f);
  CheckCopy<Ipp64s>(builtin::ippsCopy_64s);
}

TEST(IppMoves, ByteCopiesAtEveryByteOffset) {
  // The lengths sit just below, at and just above 16 and 64, where a block loop would hand over to
  // its tail; 200 is three blocks of 64 plus 8.
  for (int len : {15, 16, 17, 63, 64, 65, 200})
    for (int so = 0; so < 16; ++so)
      for (int dOff = 0; dOff < 16; ++dOff) {
        std::vector<uint8_t> src = RandomBytes(len + 16);
        CheckDst(
            1, len, dOff, [&](uint8_t* d, int n) { return builtin::ippsCopy_8u(src.data() + so, d, n); },
            [&](uint8_t* d, int n) { std::memcpy(d, src.data() + so, n); });
      }
}

TEST(IppMoves, FillsMatchReference) {
  CheckFill<Ipp8u>([](Ipp8u* d, int n) { return builtin::ippsZero_8u(d, n); }, 0);
  CheckFill<Ipp8u>([](Ipp8u* d, int n) { return builtin::ippsSet_8u(0xA7, d, n); }, 0xA7);
  CheckFill<Ipp32s>([](Ipp32s* d, int n) { return builtin::ippsZero_32s(d, n); }, 0);
  // Four different bytes make a shifted or byte-swapped pattern visible, which a value such as 0
  // or -1 would hide.
  CheckFill<Ipp32s>([](Ipp32s* d, int n) { return builtin::ippsSet_32s(0x11223344, d, n); }, 0x11223344);
  // The byte comparison accepts only positive zero here; a negative zero has its top bit set and
  // would differ.
  CheckFill<Ipp32f>([](Ipp32f* d, int n) { return builtin::ippsZero_32f(d, n); }, 0.0f);
  CheckFill<Ipp32f>([](Ipp32f* d, int n) { return builtin::ippsSet_32f(-1.25f, d, n); }, -1.25f);
  CheckFill<Ipp64s>([](Ipp64s* d, int n) { return builtin::ippsZero_64s(d, n); }, 0);
}

// Pixel rows handed to ippsSet_32s need not be 16-byte aligned; the pattern
// must stay in phase whatever the start.
TEST(IppMoves, SetKeepsPatternPhaseAtOddByteStarts) {
  // With dOff 3 the next multiple of 16 in the buffer lies 13 bytes into the fill. 13 mod 4 is 1,
  // so the byte there must be 0x0C, the second in little-endian order; restarting the pattern at
  // that point would put 0x0D there.
  for (int dOff = 0; dOff < 16; ++dOff)
    CheckDst(
        4, 37, dOff, [](uint8_t* d, int n) { return builtin::ippsSet_32s(0x0A0B0C0D, reinterpret_cast<Ipp32s*>(d), n); },
        [](uint8_t* d, int n) {
          for (int i = 0; i < n; ++i) {
            Ipp32s v = 0x0A0B0C0D;
            // Stores through memcpy because d + 4 * i need not be a multiple of 4.
            std::memcpy(d + 4 * i, &v, 4);
          }
        });
}

TEST(IppMoves, MoveHandlesOverlapBothWays) {
  for (int len : TestLengths())
    for (int shift : {-33, -17, -16, -5, -1, 0, 1, 3, 16, 31}) {
      // Leaves room for the most negative shift: the destination then starts at 40 - 33 = 7. At
      // shift 31 it ends 73 bytes before the end of the buffer.
      const int base = 40;
      std::vector<uint8_t> got = RandomBytes(len + 2 * base + 64), want = got;
      // Source and destination share one buffer. With a positive shift smaller than len, an
      // ascending copy would overwrite source bytes before reading them; a negative shift has the
      // same problem with a descending copy.
      IppStatus st = builtin::ippsMove_8u(got.data() + base, got.data() + base + shift, len);
      if (len == 0) {
        EXPECT_EQ(st, ippStsSizeErr);
      } else {
        EXPECT_EQ(st, ippStsNoErr);
        std::memmove(want.data() + base + shift, want.data() + base, len);
      }
      ASSERT_EQ(got, want) << "len " << len << " shift " << shift;
    }
}

TEST(IppMoves, CopyOntoItselfChangesNothing) {
  std::vector<uint8_t> a = RandomBytes(100), b = a;
  // Twelve elements cover 96 of the 100 bytes, so the last four also check that nothing is written
  // past the end.
  EXPECT_EQ(builtin::ippsCopy_64s(reinterpret_cast<Ipp64s*>(a.data()), reinterpret_cast<Ipp64s*>(a.data()), 12),
            ippStsNoErr);
  EXPECT_EQ(a, b);
}

TEST(IppMoves, NullPointersAndSizes) {
  // These calls are expected to be rejected on their arguments, so a few elements are enough.
  // Lengths of zero and below both give ippStsSizeErr.
  Ipp8u b[8] = {};
  Ipp64s q[2] = {};
  Ipp32s w[2] = {};
  EXPECT_EQ(builtin::ippsCopy_8u(nullptr, b, 4), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsCopy_8u(b, nullptr, 4), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsCopy_8u(nullptr, b, 0), ippStsNullPtrErr);  // pointers are checked first
  EXPECT_EQ(builtin::ippsCopy_8u(b, b + 4, -1), ippStsSizeErr);
  EXPECT_EQ(builtin::ippsMove_8u(nullptr, b, 1), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsZero_64s(nullptr, 2), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsZero_64s(q, 0), ippStsSizeErr);
  EXPECT_EQ(builtin::ippsCopy_64s(q, nullptr, 2), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsSet_32s(1, nullptr, 2), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsSet_32s(1, w, -5), ippStsSizeErr);
  EXPECT_EQ(builtin::ippsOrC_32u_I(1, nullptr, 2), ippStsNullPtrErr);
  EXPECT_EQ(builtin::ippsOrC_32u_I(1, reinterpret_cast<Ipp32u*>(w), 0), ippStsSizeErr);
}

TEST(IppMoves, OrCMatchesReference) {
  for (int len : TestLengths())
    for (int dOff = 0; dOff < 4; ++dOff) {
      // Sets the top byte of each word and keeps the other three: 0x00123456 becomes 0xFF123456.
      const Ipp32u v = 0xFF000000u;
      CheckDst(
          4, len, dOff * 4, [&](uint8_t* d, int n) { return builtin::ippsOrC_32u_I(v, reinterpret_cast<Ipp32u*>(d), n); },
          [&](uint8_t* d, int n) {
            for (int i = 0; i < n; ++i) {
              Ipp32u x;
              std::memcpy(&x, d + 4 * i, 4);
              x |= v;
              std::memcpy(d + 4 * i, &x, 4);
            }
          });
    }
}
