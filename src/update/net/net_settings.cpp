#include "update/net/net_settings.h"

#include "platform/protocols.h"
#include "uefi/board/network_settings.h"

namespace velk::update {
namespace {

void Keep(std::string& setting, const char* board) {
  if (board) setting = board;
}
void Keep(Duration& setting, uint32_t milliseconds) {
  if (milliseconds != 0) setting = Milliseconds(milliseconds);
}

}  // namespace

NetSettings ReadNetSettings() {
  NetSettings settings;
  const auto* board = FindProtocol<efi::NetworkSettingsProtocol>();
  if (!board) return settings;
  Keep(settings.upload_server, board->upload_server);
  Keep(settings.download_server, board->download_server);
  Keep(settings.update_server, board->update_server);
  Keep(settings.index_folder, board->index_folder);
  Keep(settings.upload_folder, board->upload_folder);
  Keep(settings.download_folder, board->download_folder);
  if (board->public_resolver != kAnyAddress) settings.public_resolver = board->public_resolver;
  Keep(settings.name_timeout, board->name_timeout_ms);
  Keep(settings.transfer_timeout, board->transfer_timeout_ms);
  Keep(settings.dhcp_timeout, board->dhcp_timeout_ms);
  Keep(settings.pppoe_service, board->pppoe_service);
  Keep(settings.pppoe_phase_timeout, board->pppoe_phase_timeout_ms);
  return settings;
}

}  // namespace velk::update
