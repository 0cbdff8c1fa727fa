// The driver's one object: what lives from the image's entry until the firmware unloads it.
#pragma once

#include "boot/flow/startup_flow.h"
#include "boot/options/order_edits.h"
#include "boot/passwords/drive_page.h"
#include "boot/startup.h"
#include "driver/front_end.h"
#include "engine/engine_state.h"
#include "gui/framework/images/image_cache.h"
#include "platform/protocols.h"
#include "textui/screen/text_state.h"
#include "update/flash_update.h"
#include "update/update_page.h"

namespace velk::driver {

struct EngineProtocols {
  InstalledProtocol startup_services;
  InstalledProtocol form_browser;
  InstalledProtocol logo_overwrite;
};

struct Driver {
  // First, so that it is the engine in use before anything else of the driver is made.
  engine::EngineState engine;
  // What the text screen keeps; other drivers draw on it through the start-up services.
  textui::TextState text;
  // The pictures of graphical setup, of which the start-up's wait decodes the first.
  gui::CImageCache pictures;
  boot::Startup startup;
  boot::FlowForEngine flow_for_engine{startup};
  boot::TableLoadOptions load_options{startup};
  boot::DrivePageControls drive_passwords{startup.security_drives};
  // The running firmware's flash service, kept from the first entry into the update.
  update::FlashUpdateState flash_update;
  // The network client, installed at the first update over the internet, and its connection.
  update::InternetLink internet_update{flash_update};
  update::FirmwareUpdate firmware_update{flash_update, internet_update};
  FrontEnd front_end{startup, firmware_update};
  EngineProtocols installed_protocols;
};

}  // namespace velk::driver
