// What the pages keep for one run of setup: the merge of other drivers' forms into the tables, and what keeps that in
// step with the HII database and with the drivers' refresh groups. The run's session holds it.
#pragma once

#include <list>
#include <optional>
#include <vector>

#include "engine/forms/records.h"
#include "engine/pages/package_lists.h"
#include "engine/pages/root_page.h"
#include "platform/events.h"

namespace velk::engine {

struct PackageUpdateNode {
  efi::HiiHandle handle;
  // A list that the engine does not know is taken up only when it is new.
  bool is_new = false;
};

// The database's notifications, which the run stops listening to when it ends.
struct PackageUpdateState {
  PackageUpdateState() = default;
  PackageUpdateState(const PackageUpdateState&) = delete;
  PackageUpdateState& operator=(const PackageUpdateState&) = delete;
  ~PackageUpdateState();

  std::vector<efi::Handle> registrations;
  // The lists that have changed since the last update was applied, in the order of their first changes.
  std::vector<PackageUpdateNode> queue;
  bool applying = false;
};

struct RefreshEvent {
  ControlRecord control;
  Event event;
};

struct DynamicPagesMerge {
  std::vector<PackageList> lists;
  std::vector<Guid> board_form_sets;
  RootPage root;
};

struct PagesState {
  std::optional<DynamicPagesMerge> merge;
  // The page under which other drivers' form sets are listed.
  uint16_t designated_parent = kRootPage;
  // Their notify functions point into the entries, which therefore never move.
  std::list<RefreshEvent> refresh_events;
  // Last, so that the notifications stop before anything else of the run goes.
  PackageUpdateState package_updates;
};

// Of the run that is open now; null outside every run, where the pages keep nothing.
PagesState* OpenPagesState();

}  // namespace velk::engine
