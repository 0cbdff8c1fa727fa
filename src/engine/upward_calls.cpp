// Connects the implementations of the engine's interfaces that the layers above serve.
// They are kept in the engine's state for the driver's life, and an interface that nothing has connected answers as in
// a system without the layer that would serve it.
#include "engine/drive_passwords.h"
#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/load_options.h"
#include "engine/startup_flow.h"
#include "engine/text_setup.h"

namespace velk::engine {
namespace {

UpwardCalls& Connected() { return Engine().upward; }

template <typename Interface>
Interface& OrDefaults(Interface* connected) {
  // Holds nothing: it answers as a system without the layer above.
  static struct Defaults final : Interface {
  } defaults;
  return connected ? *connected : defaults;
}

}  // namespace

void ConnectGraphicalSetup(GraphicalSetup* setup) { Connected().graphical_setup = setup; }
GraphicalSetup& ConnectedGraphicalSetup() { return OrDefaults(Connected().graphical_setup); }

void ConnectLoadOptions(LoadOptions* options) { Connected().load_options = options; }
LoadOptions* ConnectedLoadOptions() { return Connected().load_options; }

void ConnectDrivePasswords(DrivePasswords* drives) { Connected().drive_passwords = drives; }
DrivePasswords& ConnectedDrivePasswords() { return OrDefaults(Connected().drive_passwords); }

void ConnectStartupFlow(StartupFlow* flow) { Connected().startup_flow = flow; }
StartupFlow& ConnectedStartupFlow() { return OrDefaults(Connected().startup_flow); }

void ConnectTextSetup(TextSetup* text_setup) { Connected().text_setup = text_setup; }
TextSetup& ConnectedTextSetup() { return OrDefaults(Connected().text_setup); }

}  // namespace velk::engine
