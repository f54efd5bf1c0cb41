// Exceptions raised by graphics classes.
#pragma once
#include <stdexcept>
#include <string>

namespace kp {

// Unreadable or unsupported picture data.
class EInvalidGraphic : public std::runtime_error {
 public:
  explicit EInvalidGraphic(const std::string& Msg) : std::runtime_error(Msg) {}
};

// A system resource (bitmap, device context, memory) could not be created.
class EOutOfResources : public std::runtime_error {
 public:
  explicit EOutOfResources(const std::string& Msg) : std::runtime_error(Msg) {}
};

// A stream could not deliver or take the requested bytes.
class EStreamError : public std::runtime_error {
 public:
  explicit EStreamError(const std::string& Msg) : std::runtime_error(Msg) {}
};

}  // namespace kp
