// What widgets need of the program that shows them, and what they ask it not to do.
#pragma once

#include <cstddef>

#include "gui/widgets/base/widget_events.h"

namespace velk::gui {

// These defaults serve while nothing is connected.
class WidgetHost {
 public:
  // A row of a list box has been chosen. Returns true if a modal dialog has taken that as its answer and stopped its
  // nested loop; the list's owner then hears nothing.
  virtual bool AnswerDialogWithRow(size_t /*index*/) { return false; }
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
