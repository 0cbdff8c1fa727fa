// Brings the link up on a network device by DHCP, and hands over the lease.
#pragma once

#include <vector>

#include "platform/events.h"
#include "update/net/routes.h"

namespace velk::update {

// The devices that carry the DHCPv4 service.
Result<std::vector<efi::Handle>> DhcpDevices();

// The lease of `device`: at once when it is already bound, else after an exchange that fails with kTimeout after
// `limit` by the calendar clock or after as many half-second stalls plus two, and with kNoMapping when it ended
// without a lease. The DHCP child is gone afterwards.
Result<LeaseRecord> StartCableLink(efi::Handle device, Duration limit);

}  // namespace velk::update
