// The PPPoE account as the link's configuration record holds it, wiped when the record goes. It is neither copied
// nor moved, so that no other copy of the password is left behind.
#pragma once

#include <string_view>

#include "uefi/board/network_client.h"

namespace velk::update {

class PppoeConfig {
 public:
  static constexpr size_t kLongestCredential = 40;

  // Each character narrowed to its low byte; an account or password stops at 40 characters. The addresses to
  // request stay 0.0.0.0.
  PppoeConfig(std::u16string_view account, std::u16string_view password);
  PppoeConfig(const PppoeConfig&) = delete;
  PppoeConfig& operator=(const PppoeConfig&) = delete;
  ~PppoeConfig();

  efi::PppoeConfigData& data() { return data_; }
  const efi::PppoeConfigData& data() const { return data_; }

 private:
  efi::PppoeConfigData data_{};
};

}  // namespace velk::update
