// A stand-in for the primitive library with a handful of exports: one under
// its plain name, one only under its "legacy90" name, the flush-to-zero
// switch (which counts its calls) and a counter query that is no primitive.
#include <cstring>

#define KP_FAKE_EXPORT extern "C" __declspec(dllexport)
#define KP_FAKE_CALL __attribute__((stdcall))

static int FlushCalls = 0;

KP_FAKE_EXPORT int KP_FAKE_CALL ippsCopy_8u(const unsigned char* src, unsigned char* dst, int len) {
  if (!src || !dst) return -8;
  if (len <= 0) return -6;
  std::memmove(dst, src, static_cast<size_t>(len));
  return 0;
}

KP_FAKE_EXPORT int KP_FAKE_CALL legacy90ippsZero_8u(unsigned char* dst, int len) {
  if (!dst) return -8;
  if (len <= 0) return -6;
  std::memset(dst, 0, static_cast<size_t>(len));
  return 0;
}

KP_FAKE_EXPORT int KP_FAKE_CALL ippSetFlushToZero(int value, unsigned int* mask) {
  ++FlushCalls;
  return 0;
}

KP_FAKE_EXPORT int KP_FAKE_CALL FakeFlushCalls() { return FlushCalls; }
