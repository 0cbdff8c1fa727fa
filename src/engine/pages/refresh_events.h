// Lets a driver refresh a question by signalling the event group that the question names.
#pragma once

#include "engine/forms/records.h"

namespace velk::engine {

// For each control of the page that names a group, for as long as the open run lasts; outside a run, none.
void RegisterRefreshEvents(const PageRecord& page);

// Those of one package list; without a handle, all.
void CloseRefreshEvents(efi::HiiHandle handle = nullptr);

}  // namespace velk::engine
