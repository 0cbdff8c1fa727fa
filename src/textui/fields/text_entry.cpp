#include "textui/fields/text_entry.h"

#include <algorithm>

#include "platform/debug.h"
#include "platform/firmware.h"
#include "textui/boxes/modal_loop.h"
#include "textui/controls/popup_edit_control.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

// Shows the cursor at the entry while it is open, and puts it back as it was afterwards.
class EntryCursor {
 public:
  EntryCursor() : console_(SystemTable().con_out), visible_(console_ && console_->mode->cursor_visible) {}
  EntryCursor(const EntryCursor&) = delete;
  EntryCursor& operator=(const EntryCursor&) = delete;
  ~EntryCursor() {
    if (console_) Ignore(console_->EnableCursor(console_, visible_), "a cursor in the wrong state only looks untidy");
  }

  void ShowAt(Attribute attribute, Position position) const {
    if (!console_) return;
    Ignore(console_->SetAttribute(console_, attribute), "the console only looks different when it refuses");
    Ignore(console_->SetCursorPosition(console_, position.column, position.row),
           "a cursor in the wrong state only looks untidy");
    Ignore(console_->EnableCursor(console_, true), "a cursor in the wrong state only looks untidy");
  }

 private:
  efi::SimpleTextOutputProtocol* console_;
  bool visible_;
};

}  // namespace

void EnteredText::Wipe() {
  std::ranges::fill(text_, u'\0');
  text_.clear();
}

std::optional<EnteredText> RunTextEntry(const engine::ControlRecord& record, const TextEntry& entry) {
  const EntryCursor cursor;
  PopupEditControl popup;
  if (Failed(popup.Initialize(record))) return std::nullopt;
  if (entry.title) popup.Retitle(*entry.title);
  popup.SetText(entry.text);
  popup.SetHidden(entry.hidden);
  std::optional<bool> confirmed;
  popup.SetCallback([&confirmed](UiObject& /*popup*/, const ControlCallbackRecord* done) { confirmed = done; });
  RunModalLoop(
      [&] {
        Ignore(popup.Draw(), "a box that cannot be drawn still answers its keys");
        FlushScreenBuffer();
        cursor.ShowAt(popup.attribute(), popup.edit_cursor());
      },
      [&](ActionRecord& action) {
        Ignore(popup.HandleAction(action), "the entry answers every key itself");
        return confirmed.has_value();
      });
  if (!*confirmed) return std::nullopt;
  return EnteredText{std::u16string{popup.text()}};
}

}  // namespace velk::textui
