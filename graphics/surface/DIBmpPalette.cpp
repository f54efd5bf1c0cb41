/*
 * Shares GDI palettes between users with equal colour tables. Acquire searches the list for a
 * matching item and creates a palette only when there is none; Release deletes item and palette
 * with the last reference. Both work on the instance that PaletteManager returns, and each
 * successful Acquire needs one Release.
 */
#include "graphics/surface/DIBmpPalette_p.h"

#include <algorithm>
#include <cstring>

#include "graphics/surface/DIBmpPlatform.h"

namespace kp {

uint32_t PaletteChecksum(const TRGBQuad* E, int32_t Count) {
  uint32_t Sum = static_cast<uint32_t>(Count);
  for (int32_t I = 0; I < Count; ++I) Sum += E[I].Blue + E[I].Green + E[I].Red;
  return Sum;
}

TPaletteManager::~TPaletteManager() {
  for (TPaletteItem* I : Items) {
    sys::DeleteGdiPalette(I->Palette);
    delete I;
  }
}

TPaletteItem* TPaletteManager::Acquire(const TRGBQuad* Entries, int32_t Count) {
  if (Count <= 0 || Count > 256 || !Entries) return nullptr;
  uint32_t Sum = PaletteChecksum(Entries, Count);
  for (TPaletteItem* I : Items) {
    // The checksum only rules out most unequal tables quickly. Swapping two entries does not
    // change it, and it skips each entry's fourth byte, so the bytes decide.
    if (I->Checksum == Sum && I->Count == Count &&
        std::memcmp(I->Colors, Entries, 4 * static_cast<size_t>(Count)) == 0) {
      ++I->RefCount;
      return I;
    }
  }
  auto* I = new TPaletteItem;
  I->Count = Count;
  I->Checksum = Sum;
  std::memcpy(I->Colors, Entries, 4 * static_cast<size_t>(Count));
  I->Palette = sys::CreateGdiPalette(Entries, Count);
  I->RefCount = 1;
  Items.push_back(I);
  return I;
}

void TPaletteManager::Release(TPaletteItem* Item) {
  if (!Item) return;
  if (--Item->RefCount > 0) return;
  auto It = std::find(Items.begin(), Items.end(), Item);
  if (It != Items.end()) Items.erase(It);
  sys::DeleteGdiPalette(Item->Palette);
  delete Item;
}

TPaletteManager& PaletteManager() {
  // Lives to the end of the process: storage freed during static destruction
  // still releases its palette here. Its items go with their last user.
  static TPaletteManager* M = new TPaletteManager;
  return *M;
}

}  // namespace kp
