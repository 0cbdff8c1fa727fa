// The modal entry through which a control asks for one text: its pop-up, its input loop and the console's cursor.
#pragma once

#include <optional>
#include <string>

#include "engine/forms/records.h"

namespace velk::textui {

// A typed text, wiped when it goes, as a password must be.
class EnteredText {
 public:
  explicit EnteredText(std::u16string text) : text_(std::move(text)) {}
  EnteredText(EnteredText&& other) noexcept : text_(std::move(other.text_)) { other.Wipe(); }
  EnteredText& operator=(EnteredText&&) = delete;
  ~EnteredText() { Wipe(); }

  std::u16string& text() { return text_; }
  const std::u16string& text() const { return text_; }

 private:
  void Wipe();

  std::u16string text_;
};

struct TextEntry {
  std::u16string_view text;
  // Characters are shown as stars.
  bool hidden = false;
  // Instead of the question's prompt.
  std::optional<std::u16string> title;
};

// The confirmed text, at most the question's maximum length; nothing when the entry was cancelled or could not open.
// The console's cursor is left as it was.
std::optional<EnteredText> RunTextEntry(const engine::ControlRecord& record, const TextEntry& entry);

}  // namespace velk::textui
