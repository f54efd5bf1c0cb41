// Deterministic test data for the primitive tests.
#pragma once
#include <cstdint>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace kp {
namespace test {

inline std::mt19937& Rng() {
  static std::mt19937 rng(12345);
  return rng;
}

inline std::vector<uint8_t> RandomBytes(size_t n) {
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(Rng()());
  return v;
}

// Floats over a wide range, with some exact ties, zeros and negative zeros.
inline std::vector<float> RandomFloats(size_t n, float scale = 100.0f) {
  std::uniform_real_distribution<float> d(-scale, scale);
  std::vector<float> v(n);
  for (size_t i = 0; i < n; ++i) {
    switch (Rng()() % 8) {
      case 0: v[i] = std::floor(d(Rng())) + 0.5f; break;
      case 1: v[i] = (Rng()() & 1) ? 0.0f : -0.0f; break;
      default: v[i] = d(Rng());
    }
  }
  return v;
}

template <class T>
bool SameBits(const T* a, const T* b, size_t n) {
  return std::memcmp(a, b, n * sizeof(T)) == 0;
}

// Lengths every vector test runs: 0..40 and a large one.
inline std::vector<int> TestLengths() {
  std::vector<int> v;
  for (int i = 0; i <= 40; ++i) v.push_back(i);
  v.push_back(4133);
  return v;
}

}  // namespace test
}  // namespace kp
