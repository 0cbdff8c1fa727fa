// A start-up of the test's own, for tests that run pieces of the start-up without the driver's entry, which would
// connect the driver's.
#pragma once

#include "boot/startup.h"

namespace velk::test {

class FreshStartup {
 protected:
  FreshStartup() { boot::ConnectStartup(startup); }

  boot::Startup startup;
};

}  // namespace velk::test
