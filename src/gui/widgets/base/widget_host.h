// What widgets need of the program that shows them, and what they ask it not to do.
#pragma once

#include "gui/widgets/base/widget_events.h"

namespace velk::gui {

// The default serves while nothing is connected.
class WidgetHost {
 public:
  // Runs the "Invalid Input Range" dialog, then shows the current page again with the focus on that item.
  virtual void RefuseEntry(ActionId /*item*/) {}

 protected:
  ~WidgetHost() = default;
};

void ConnectWidgetHost(WidgetHost& host);
WidgetHost& GetWidgetHost();

// False while a page slides or a list is open: the refresh tick then leaves the values alone.
bool IsRefreshAllowed();

// Forbids refreshing for as long as it exists. Widgets keep one in a `std::optional`.
class RefreshHold {
 public:
  RefreshHold();
  RefreshHold(const RefreshHold&) = delete;
  RefreshHold& operator=(const RefreshHold&) = delete;
  ~RefreshHold();
};

}  // namespace velk::gui
