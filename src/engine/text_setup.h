// What the engine asks of the text-mode interface: its confirm box, and its setup application while there is one.
#pragma once

#include <cstdint>
#include <optional>

namespace velk::engine {

struct MessageTableRecord;

// The defaults are those of a system without a text-mode interface.
class TextSetup {
 public:
  // `ShowConfirmBox` as a yes/no box; true for Yes.
  virtual bool Confirm(const MessageTableRecord& /*question*/) { return false; }

  // The page that the text-mode `Application` shows; none while no application exists.
  virtual std::optional<uint32_t> ApplicationPage() { return std::nullopt; }

  // These do nothing while no application exists.
  virtual void RequestRedraw() {}
  virtual void LeaveEditing() {}
  virtual void RecreateAndShowPage(uint32_t /*page*/) {}
  virtual void ReleaseApplication(bool /*destroy*/) {}  // Without `destroy` only its exit flag is cleared.

 protected:
  ~TextSetup() = default;
};

void ConnectTextSetup(TextSetup* text_setup);
TextSetup& ConnectedTextSetup();

}  // namespace velk::engine
