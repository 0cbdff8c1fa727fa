// Holds the implementations that the layers above have connected to the engine's interfaces.
#include "engine/drive_passwords.h"
#include "engine/graphical_setup.h"
#include "engine/load_options.h"
#include "engine/startup_flow.h"
#include "engine/text_setup.h"

namespace velk::engine {
namespace {

GraphicalSetup* connected_graphical_setup = nullptr;
LoadOptions* connected_load_options = nullptr;
DrivePasswords* connected_drive_passwords = nullptr;
StartupFlow* connected_startup_flow = nullptr;
TextSetup* connected_text_setup = nullptr;

template <typename Interface>
Interface& OrDefaults(Interface* connected) {
  static struct Defaults final : Interface {
  } defaults;
  return connected ? *connected : defaults;
}

}  // namespace

void ConnectGraphicalSetup(GraphicalSetup* setup) { connected_graphical_setup = setup; }
GraphicalSetup& ConnectedGraphicalSetup() { return OrDefaults(connected_graphical_setup); }

void ConnectLoadOptions(LoadOptions* options) { connected_load_options = options; }
LoadOptions* ConnectedLoadOptions() { return connected_load_options; }

void ConnectDrivePasswords(DrivePasswords* drives) { connected_drive_passwords = drives; }
DrivePasswords& ConnectedDrivePasswords() { return OrDefaults(connected_drive_passwords); }

void ConnectStartupFlow(StartupFlow* flow) { connected_startup_flow = flow; }
StartupFlow& ConnectedStartupFlow() { return OrDefaults(connected_startup_flow); }

void ConnectTextSetup(TextSetup* text_setup) { connected_text_setup = text_setup; }
TextSetup& ConnectedTextSetup() { return OrDefaults(connected_text_setup); }

}  // namespace velk::engine
