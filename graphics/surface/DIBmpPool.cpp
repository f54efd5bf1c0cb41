// The process-wide pool of 32-bit scratch surfaces that windows and controls
// paint into before the result goes to the screen.
#include <algorithm>
#include <climits>
#include <vector>

#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/surface/DIBmpPlatform_p.h"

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

bool IsFree(const TDIB* D) { return D->ClipRect.Left == INT_MAX; }

}  // namespace

TDIB* AcquireScratchDIB(int32_t W, int32_t H, bool InMemory) {
  W = std::max(W, 1);
  H = std::max(H, 1);
  // Natively every surface is a memory surface, whatever was asked.
  const bool WantMemory = InMemory || !dibgdi::HasSections();
  for (TDIB* D : Pool().List) {
    if (!IsFree(D)) continue;
    if (!WantMemory && D->InMemory()) continue;
    // Regrown in place, keeping its memory kind.
    if (D->Empty() || D->Width < W || D->Height < H) D->SetSize(W, H, 32);
    if (D->Empty()) throw EInvalidGraphic(SPoolInvalidDIB);
    D->SetOrigin(0, 0);
    D->SetPixelMode(pmNormal);
    D->ClipRect = Rect(0, 0, W, H);
    return D;
  }
  TDIB* D = new TDIB(W, H, 32, InMemory);
  D->ClipRect = Rect(0, 0, W, H);
  Pool().List.push_back(D);
  return D;
}

void ReleaseScratchDIB(TDIB* Dib) {
  if (!Dib) return;
  for (TDIB* D : Pool().List) {
    if (D != Dib) continue;
    if (D->InMemory()) D->Clear();
    D->ClipRect.Left = INT_MAX;
    return;
  }
}

int32_t ScratchDIBCount() { return static_cast<int32_t>(Pool().List.size()); }

void FreeScratchDIBs() { Pool().Free(); }

}  // namespace kp
