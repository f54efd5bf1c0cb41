// The shared thread bank: runs a job over an index range on a few threads.
#pragma once
#include "fontvault/QuickFontVaultAPI.h"

namespace qfv {

QFV_ThreadBank* SharedThreadBank();

}  // namespace qfv
