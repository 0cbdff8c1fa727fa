// What the front-end keeps for one run of graphical setup. Setup can be entered several times in one boot, and nothing
// that points at the widgets or the engine's records of one run may reach the next: the run's owner is made where the
// run starts and destroyed when it ends, and everything of the run is a part of it.
#pragma once

#include "base/parts.h"

#include "boot/startup.h"

namespace velk::frontend {

class SetupRun {
 public:
  // Becomes the current run until it is destroyed; a run made while another lasts stands in for it until then.
  explicit SetupRun(boot::Startup& startup);
  SetupRun(const SetupRun&) = delete;
  SetupRun& operator=(const SetupRun&) = delete;
  // Destroys the parts, the newest first.
  ~SetupRun();

  // The innermost run of the connected start-up. Everything that the widgets call back belongs to one, so there is
  // always one while they live.
  static SetupRun& Current();
  // Null between runs.
  static SetupRun* Find();

  // The run's one `Part`, made on first use. A file keeps what it needs of the run in a type of its own, so that no
  // other file reaches it.
  template <typename Part>
  Part& Get() {
    return parts_.Get<Part>();
  }

  // Destroys the parts, the newest first, when the run takes its window down. A part that asks for another as it dies
  // no longer finds itself.
  void DropParts() { parts_.Drop(); }

  // The start-up that the run belongs to: its requests, its timer and its boot menu.
  boot::Startup& startup;
  // From the start of the run until its end.
  bool in_graphical_setup = false;
  // Whether the settings were opened for this run, which then closes them again when it ends.
  bool setup_entered = false;

 private:
  Parts parts_;
  SetupRun* outer_;
};

}  // namespace velk::frontend
