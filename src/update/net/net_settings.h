// Where the network client looks and how long it waits: the board's settings, or the driver's own values.
#pragma once

#include <string>

#include "platform/events.h"
#include "update/net/addresses.h"

namespace velk::update {

struct NetSettings {
  std::string upload_server = "upload.velkboards.com";
  std::string download_server = "download.velkboards.com";
  std::string update_server = "www.velkboards.com";
  std::string index_folder = "/pub/VELK/mb/idx";
  std::string upload_folder = "/AM4/private/";
  std::string download_folder = "/Z2/";
  // The name of this board in the index's path.
  std::string board_model = "ORLA-K700M-CORE-BOARD";
  Ipv4Address public_resolver{9, 9, 9, 9};
  Duration name_timeout = Seconds(10);
  Duration transfer_timeout = Seconds(30);
  // The exchange ends after this, or after twice as many half-second stalls plus two when the clock stands still.
  Duration dhcp_timeout = Seconds(10);
  // The service that PPPoE discovery asks for, and demands back.
  std::string pppoe_service = "BIOS";
  // How long each phase of a PPP session (LCP, the login, IPCP) may take.
  Duration pppoe_phase_timeout = Seconds(30);
};

NetSettings ReadNetSettings();

}  // namespace velk::update
