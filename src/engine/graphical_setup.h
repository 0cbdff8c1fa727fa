// What the engine and the start-up flow ask of the graphical front-end: to run setup, and to act on drivers' requests.
#pragma once

#include "base/status.h"

namespace velk::engine {

// The defaults are those of a system without a front-end.
class GraphicalSetup {
 public:
  // One whole run of setup, over `ShownForms()` when there are any. It closes the start-up timer and fills
  // the version strings first, and does not return when a reset is pending at its end.
  virtual Status RunGraphicalSetup() { return Status::kUnsupported; }
  // Once in a boot: announces setup and runs HOOK_SETUP_ENTERED, which asks for the password.
  virtual void SignalSetupEnter() {}
  virtual bool IsRunning() { return false; }

  virtual void ConfirmResetWithoutSaving() {}
  virtual void ConfirmSaveAndExit() {}
  virtual void ConfirmExitWithoutSaving() {}
  virtual void ExitCurrentForm() {}

 protected:
  ~GraphicalSetup() = default;
};

void ConnectGraphicalSetup(GraphicalSetup* setup);
GraphicalSetup& ConnectedGraphicalSetup();

}  // namespace velk::engine
