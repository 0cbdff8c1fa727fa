// How the engine turns a password that passed through a driver's callback into its stored form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/bytes.h"
#include "base/status.h"

namespace velk::engine {

class PasswordEncoder {
 public:
  // Fills `slot`, which is all zero, with the form in which `variable` stores `text`, which is not empty.
  virtual Status Encode(uint32_t variable, std::u16string_view text, MutableBytes slot) = 0;

 protected:
  ~PasswordEncoder() = default;
};

// While no encoder is connected, a password that needs encoding is refused and never stored in the clear.
void ConnectPasswordEncoder(PasswordEncoder* encoder);
PasswordEncoder* ConnectedPasswordEncoder();

}  // namespace velk::engine
