// The parameter side of the contract: what QueryName (slot 4) can name and
// the flag bits of ProcessParam (slot 6).
#pragma once
#include <cstdint>

namespace kp {

// QueryName's Section: which kind of name is asked for. Other sections leave
// the host's buffer untouched.
enum TNameSection : int32_t {
  nsParamName = 0,       // Index: a parameter; the long part of its hint
  nsControllerName = 7,  // Index: an internal controller
};

// ProcessParam's Flags.
enum TProcessParamFlags : int32_t {
  ppStore = 0x01,        // store Value as the parameter and apply it
  ppReadStored = 0x02,   // (without ppStore) answer the stored parameter instead of Value
  ppShowHint = 0x04,     // show the value's text as a hint
  ppSetControl = 0x10,   // set the editor control to Value without change notification
  ppMapPosition = 0x20,  // Value is a position 0..65536 mapped onto the control's range first
};

}  // namespace kp
