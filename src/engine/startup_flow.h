// What the engine asks of the start-up flow when setup is run from outside it, or released.
#pragma once

#include <cstddef>

namespace velk::engine {

// The defaults are those of a flow that has not begun.
class StartupFlow {
 public:
  // `InitPostConsole`, unless the console has been set up already.
  virtual void EnsureConsole() {}
  virtual bool EnterSetupRequest() { return false; }
  virtual void SetEnterSetupRequest(bool /*requested*/) {}
  virtual size_t StartupEntryCount() { return 0; }

 protected:
  ~StartupFlow() = default;
};

void ConnectStartupFlow(StartupFlow* flow);
StartupFlow& ConnectedStartupFlow();

}  // namespace velk::engine
