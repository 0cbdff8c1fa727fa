// Gives the callers of `StartupServicesProtocol` graphical dialogs while graphical setup runs.
#pragma once

namespace velk::frontend {

// For its lifetime the message box, the selection pop-up and the progress box are graphical, and the start-up progress
// bar draws nothing. The boxes that stay text-mode are followed by a repaint of the whole screen. One at a time.
class [[nodiscard]] BorrowedStartupMembers {
 public:
  BorrowedStartupMembers();
  BorrowedStartupMembers(const BorrowedStartupMembers&) = delete;
  BorrowedStartupMembers& operator=(const BorrowedStartupMembers&) = delete;
  ~BorrowedStartupMembers();
};

}  // namespace velk::frontend
