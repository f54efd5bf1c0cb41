// The process-wide pool of 32-bit scratch surfaces that windows and controls
// paint into before the result goes to the screen.
#include <algorithm>
#include <climits>
#include <vector>

#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/surface/DIBmpPlatform.h"

namespace kp {

namespace {

struct TScratchPool {
  std::vector<TDIB*> List;
  ~TScratchPool() { Free(); }
  void Free() {
    for (TDIB* D : List) delete D;
    List.clear();
  }
};

TScratchPool& Pool() {
  static TScratchPool P;
  return P;
}

// A pool surface is free while its clip's left edge holds INT_MAX, a value
// that no clip of a surface in use can have.
bool IsFree(const TDIB* D) { return D->ClipRect().Left == INT_MAX; }

}  // namespace

// The one write to a surface's clip that does not keep it within the
// storage: the pool's mark of a free surface.
struct TScratchPoolAccess {
  static void MarkFree(TDIB& D) { D.FClipRect.Left = INT_MAX; }
};

TDIB* AcquireScratchDIB(int32_t W, int32_t H, bool InMemory) {
  W = std::max(W, 1);
  H = std::max(H, 1);
  // Natively every surface is a memory surface, whatever was asked.
  const bool WantMemory = InMemory || !sys::HasDibSections();
  for (TDIB* D : Pool().List) {
    if (!IsFree(D)) continue;
    if (!WantMemory && D->InMemory()) continue;
    // Regrown in place, keeping its memory kind.
    if (D->Empty() || D->Width() < W || D->Height() < H) D->SetSize(W, H, 32);
    if (D->Empty()) throw EInvalidGraphic(SPoolInvalidDIB);
    D->SetOrigin(0, 0);
    D->SetPixelMode(pmNormal);
    D->SetClipRect(Rect(0, 0, W, H));  // the origin is 0 and the storage at least W x H
    return D;
  }
  TDIB* D = new TDIB(W, H, 32, InMemory);
  D->SetClipRect(Rect(0, 0, W, H));
  Pool().List.push_back(D);
  return D;
}

void ReleaseScratchDIB(TDIB* Dib) {
  if (!Dib) return;
  for (TDIB* D : Pool().List) {
    if (D != Dib) continue;
    if (D->InMemory()) D->Clear();
    TScratchPoolAccess::MarkFree(*D);
    return;
  }
}

int32_t ScratchDIBCount() { return static_cast<int32_t>(Pool().List.size()); }

void FreeScratchDIBs() { Pool().Free(); }

}  // namespace kp
