// The five entry points of the library.
#include "fontvault/AnimClockObject.h"
#include "fontvault/AnimClockThreadPlatform.h"
#include "fontvault/FontObjectCache.h"
#include "fontvault/QuickFontVaultAPI.h"
#include "fontvault/ThreadBank.h"

extern "C" {

// An exception must not cross the C boundary, so a failure such as running out of memory reaches
// the caller as null.
QFV_FontObject* QFV_CALL FontCache_AcquireFont(const char* FileName, const QFV_FontDescriptor* Desc) {
  try {
    return qfv::FontCache::Instance().Acquire(FileName, Desc);
  } catch (...) {
    return nullptr;
  }
}

int32_t QFV_CALL FontCache_CleanUp(void) {
  try {
    return qfv::FontCache::Instance().CleanUp();
  } catch (...) {
    return 0;
  }
}

int32_t QFV_CALL FontCache_GetStats(QFV_CacheStats* Stats) {
  if (!Stats || Stats->Size < 8) return 0;
  try {
    QFV_CacheStats s{};
    qfv::FontCache::Instance().Stats(s);
    // The caller's Size limits the copy, so a caller built with a shorter structure is not
    // overrun. With Size 12, only the first 12 bytes are written and Size reads back as 12; a
    // larger Size is lowered to what was filled in.
    uint32_t size = Stats->Size < sizeof s ? Stats->Size : uint32_t(sizeof s);
    s.Size = size;
    const uint8_t* from = reinterpret_cast<const uint8_t*>(&s);
    uint8_t* to = reinterpret_cast<uint8_t*>(Stats);
    for (uint32_t i = 0; i < size; ++i) to[i] = from[i];
    return 1;
  } catch (...) {
    return 0;
  }
}

QFV_ThreadBank* QFV_CALL AcquireSharedThreadBank(void) { return qfv::SharedThreadBank(); }

QFV_AnimClock* QFV_CALL AcquireSharedAnimTimer(void) {
  try {
    // The clock belongs to the calling thread, so two threads receive different ones.
    return qfv::sys::ThreadAnimClock();
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
