#include "driver/connections.h"

#include "boot/display/screen.h"
#include "boot/flow/startup_flow.h"
#include "boot/options/order_edits.h"
#include "boot/passwords/drive_page.h"
#include "boot/screen/startup_services.h"
#include "driver/front_end.h"
#include "driver/hook_table.h"
#include "engine/text_setup.h"
#include "textui/boxes/text_setup_boxes.h"
#include "textui/graphics_screen.h"

namespace velk::driver {

void ConnectLayers(Driver& driver) {
  boot::ConnectStartup(driver.startup);
  engine::ConnectHookTable(HookTable(driver.startup));
  engine::ConnectDrivePasswords(&driver.drive_passwords);
  engine::ConnectLoadOptions(&driver.load_options);
  engine::ConnectStartupFlow(&driver.flow_for_engine);
  boot::FillStartupServices(boot::RunStartupFlow);
  engine::ConnectTextSetup(&textui::TextSetupBoxes());
  textui::ConnectClearGraphicsScreen(boot::ClearGraphicsScreen);
  ConnectFrontEnd(driver.front_end);
}

}  // namespace velk::driver
