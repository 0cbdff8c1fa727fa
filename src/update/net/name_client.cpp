#include "update/net/name_client.h"

#include "platform/debug.h"
#include "update/net/dns_message.h"
#include "update/net/time_value.h"

namespace velk::update {

Result<NameClient> NameClient::Connect(efi::Handle device, const LeaseRecord* lease, const NameEndpoints& endpoints) {
  auto session =
      TRY(UdpSession::Open(device, {endpoints.station, endpoints.subnet_mask, endpoints.name_server, kDnsPort}));
  TRY(session->AddRoutes(lease));
  return NameClient{std::move(session)};
}

Result<Ipv4Address> NameClient::Resolve(std::string_view host, Duration limit) {
  const DnsQuery query = TRY(BuildDnsQuery(static_cast<uint16_t>(ValueFromClock()), host));
  const Status sent = session_->Transmit(query.view(), limit);
  if (Failed(sent)) {
    LogFailure(u"Network: sending the name query", sent);
    return sent;
  }
  const auto reply = session_->Receive(limit);
  if (!reply) {
    LogFailure(u"Network: waiting for the name server", reply.status());
    return reply.status();
  }
  const auto address = ReadDnsAnswer(query, reply->data());
  if (!address) {
    DebugPrint(u"Network: the name server gave no usable address");
    return kNoAddress;
  }
  return *address;
}

}  // namespace velk::update
