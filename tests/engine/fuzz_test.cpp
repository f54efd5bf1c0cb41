// Seeded random input through every host-facing operation: arbitrary state
// bytes and lengths, indexes, values, flags and request ids. Nothing may
// crash, controller values stay in range and buffers stay untouched past
// their ends.
#include <gtest/gtest.h>

#include <random>

#include "FakeHost.h"
#include "MemStream.h"

using namespace kp::test;

// A fresh instance on a fake host for every test.
class Fuzz : public ::testing::Test, public PlugFixture {};

namespace {
int32_t Pick(std::mt19937& rng) {
  static const int32_t edges[] = {0, 1, -1, 4, 5, 9, 10, 128, -128, 256, -256, 65535, 65536, 65537,
                                  INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1};
  switch (rng() % 3) {
    case 0: return edges[rng() % (sizeof(edges) / sizeof(edges[0]))];
    case 1: return static_cast<int32_t>(rng() % 200) - 100;
    default: return static_cast<int32_t>(rng());
  }
}
}  // namespace

TEST_F(Fuzz, HostInputNeverBreaksTheInstance) {
  TTestPlug* p = Plug;
  std::mt19937 rng(20261223);
  std::vector<float> audio(2 * 64, 0.25f);
  char name[kQueryNameBufferSize + 8];
  for (int round = 0; round < 20000; ++round) {
    switch (rng() % 6) {
      case 0:
        p->ProcessParam(Pick(rng), Pick(rng), static_cast<int32_t>(rng() % 64));
        break;
      case 1: {
        // Requests whose Index and Value are never pointers.
        static const int32_t ids[] = {0, 2, 3, 4, 6, 7, 11, 12, 13, 15, 23, 33, 35, 99, -1};
        int32_t id = (rng() % 2) ? ids[rng() % 15] : Pick(rng);
        if (id == 5 || id == 14 || id == 35) id = 99;
        p->HandleRequest(id, Pick(rng), Pick(rng));
        break;
      }
      case 2: {
        std::memset(name, 0x5A, sizeof(name));
        p->QueryName(Pick(rng) % 9, Pick(rng), Pick(rng), name);
        for (size_t k = kQueryNameBufferSize; k < sizeof(name); ++k) ASSERT_EQ(name[k], 0x5A);
        break;
      }
      case 3: {
        MemStream m;
        m.Data.resize(rng() % 60);
        for (auto& b : m.Data) b = static_cast<uint8_t>(rng());
        m.MaxChunk = 1 + rng() % 50;
        p->ExchangeState(&m.Stream, false);
        break;
      }
      case 4:
        p->RenderEffect(audio.data(), audio.data(), static_cast<int32_t>(rng() % 65));
        break;
      default:
        p->Tick();
        break;
    }
  }
  for (const ControllerCall& c : H.Controllers) {
    ASSERT_GE(c.Index, 0);
    ASSERT_LE(c.Index, 2);
    ASSERT_GE(c.Value, 0);
    ASSERT_LE(c.Value, 65536);
  }
  // The pointer-carrying requests with null pointers are ignored.
  p->HandleRequest(prEditorSizes, 0, 0);
  p->HandleRequest(prTimeInfo, 0, 0);
}
