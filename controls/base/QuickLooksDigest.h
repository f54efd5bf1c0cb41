// A small running digest (FNV-1a) of the plain look fields a control keeps,
// for PaintLooksDigest: a field written without an Invalidate still stops
// an old paint from being replayed.
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace kp {

class TLooksDigest {
 public:
  TLooksDigest& Add(uint32_t V) {
    for (int i = 0; i < 4; ++i) {
      FHash ^= (V >> (8 * i)) & 0xFF;
      FHash *= 16777619u;
    }
    return *this;
  }
  TLooksDigest& Add(std::initializer_list<uint32_t> Values) {
    for (uint32_t V : Values) Add(V);
    return *this;
  }
  TLooksDigest& AddFloats(std::initializer_list<float> Values) {
    for (float F : Values) {
      uint32_t V;
      std::memcpy(&V, &F, 4);
      Add(V);
    }
    return *this;
  }
  uint32_t Value() const { return FHash; }

 private:
  uint32_t FHash = 2166136261u;
};

}  // namespace kp
