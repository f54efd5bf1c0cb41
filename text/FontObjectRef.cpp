/*
 * Returns a font object through its own table, testing the generation before reading the object.
 */
#include "text/FontObjectRef.h"

#include "text/FontCacheLibrary.h"

namespace kp {

void TFontObjectRelease::operator()(QFV_FontObject* Object) const {
  if (Generation == FontCacheGeneration() && Object->Ops && Object->Ops->Release)
    Object->Ops->Release(Object);
}

}  // namespace kp
