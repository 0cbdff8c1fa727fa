// The record of the session that the board's lower network driver reads to carry IPv4 over it. It is installed on
// the driver's image once and then edited in place: enable is 1 while a session is up.
#pragma once

#include "platform/protocols.h"
#include "uefi/board/pppoe_data.h"
#include "update/net/pppoe_discovery.h"

namespace velk::update {

class PppoeRecord {
 public:
  PppoeRecord() = default;
  PppoeRecord(const PppoeRecord&) = delete;
  PppoeRecord& operator=(const PppoeRecord&) = delete;

  Status Publish(const PppoePeer& peer);
  void Withdraw() { data_.enable = 0; }
  const efi::VelkPppoeData& data() const { return data_; }

 private:
  efi::VelkPppoeData data_{};
  InstalledProtocol installed_;
};

}  // namespace velk::update
