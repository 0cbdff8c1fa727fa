// A start-up of the test's own, for tests that run pieces of the start-up without the driver's entry, which would
// connect the driver's. It comes after the test's machine, so that the watches that it holds close while the machine
// still runs.
#pragma once

#include "boot/startup.h"

namespace velk::test {

class FreshStartup {
 public:
  FreshStartup() { boot::ConnectStartup(startup); }

  boot::Startup startup;
};

}  // namespace velk::test
