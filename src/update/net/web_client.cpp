#include "update/net/web_client.h"

#include "base/scope.h"
#include "platform/debug.h"
#include "update/net/http_message.h"

namespace velk::update {

Result<WebClient> WebClient::Connect(efi::Handle device, const LeaseRecord* lease, const WebEndpoints& endpoints,
                                     Duration limit) {
  auto session = TRY(TcpSession::Open(device, {endpoints.station, endpoints.subnet_mask, endpoints.server, kHttpPort}));
  TRY(session->AddRoutes(lease));
  const Status connected = session->Connect(limit);
  if (Failed(connected)) {
    LogFailure(u"Network: connecting to the web server", connected);
    return connected;
  }
  return WebClient{std::move(session), limit};
}

Result<Buffer> WebClient::Get(std::string_view host, std::string_view path, const ProgressListener& progress) {
  TRY(session_->Send(TRY(BuildHttpRequest(host, path)), limit_));
  HttpResponseReader reader;
  const ScopeExit done{[this] { expected_ = received_ = 0; }};
  const Status status = session_->Receive(
      [&](Bytes segment) {
        const Status taken = reader.Take(segment);
        expected_ = reader.expected();
        received_ = reader.received();
        if (progress) progress(expected_, received_);
        return taken;
      },
      limit_);
  if (Failed(status)) {
    LogFailure(u"Network: receiving from the web server", status);
    return status;
  }
  return reader.TakeBody();
}

Result<UpdateIndex> WebClient::GetIndex(std::string_view host, std::string_view path) {
  const Buffer body = TRY(Get(host, path));
  return AnalyzeIndex({reinterpret_cast<const char*>(body.data()), body.size()});
}

Status WebClient::Disconnect() { return session_->Close(limit_); }

}  // namespace velk::update
