#include "textui/boxes/text_box.h"

#include <algorithm>
#include <deque>

#include "base/color_escape.h"
#include "base/text.h"
#include "engine/hii_strings.h"
#include "engine/text_setup.h"
#include "platform/firmware.h"
#include "textui/boxes/modal_loop.h"
#include "textui/controls/popup_edit_control.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

using efi::TextFilter;
using enum engine::ActionCode;

// One row of the box: a label, and the entry between brackets. Its position is that of the opening bracket.
class Field final : public PopupEditControl {
 public:
  Field(efi::HiiHandle strings, const efi::TextBoxField& description) : description_(description) {
    SetTitle(StripColorEscapes(engine::HiiText(strings, description.label_id)));
    SetMaximumLength(description.max_length);
    SetHidden(description.hidden);
    SetText({Room().begin(), std::ranges::find(Room(), 0)});
  }

  Status DrawObject() override {
    constexpr int kLabelGap = 2;
    const Attribute colors = focused() ? kWhite : attribute();
    const std::u16string text = ShownText();
    DrawText({area_.column - CellsOf(title()) - kLabelGap, area_.row}, title(), colors);
    DrawText({area_.column, area_.row}, u'[' + std::u16string(max_length(), u' ') + u']', colors);
    DrawText({area_.column + 1, area_.row}, CutToWidth(text, max_length()), colors);
    return Status::kSuccess;
  }

  Position cursor() const { return {area_.column + 1 + std::min(CellsOf(ShownText()), max_length()), area_.row}; }
  TextFilter filter() const { return description_.filter; }
  const char16_t* TerminatedText() const { return text().data(); }
  void CopyOut() const { std::ranges::copy_n(TerminatedText(), std::ssize(text()) + 1, Room().begin()); }

 private:
  std::span<char16_t> Room() const { return {description_.buffer, description_.max_length + 1U}; }

  efi::TextBoxField description_;
};

bool PassesFilter(TextFilter filter, char16_t character) {
  switch (filter) {
    case TextFilter::kDigits:
      return IsAsciiDigit(character);
    case TextFilter::kLetters:
      return IsAsciiLetter(character);
    case TextFilter::kLettersAndDigits:
      return IsAsciiLetter(character) || IsAsciiDigit(character);
    default:
      return true;
  }
}

class TextBox {
 public:
  TextBox(efi::HiiHandle strings, std::u16string title, std::span<const efi::TextBoxField> fields,
          efi::CharacterCheck check)
      : check_(check) {
    box_.SetTitle(std::move(title));
    box_.UseFooterMode();
    for (const efi::TextBoxField& field : fields) fields_.emplace_back(strings, field);
    ChooseSize();
  }

  bool FitsScreen() const {
    return box_.area().width <= Columns() - kFrameCells && box_.area().height <= Rows() - kFrameCells;
  }

  Status RunTextBoxLoop() {
    RunModalLoop([this] { Show(); }, [this](ActionRecord& action) { return Handle(action); });
    if (*outcome_ == Status::kSuccess) std::ranges::for_each(fields_, &Field::CopyOut);
    return *outcome_;
  }

 private:
  void ChooseSize() {
    constexpr int kAroundRow = 12, kAroundTitle = 8, kBeforeField = 6;
    int label = 0;
    int length = 0;
    for (const Field& field : fields_) {
      label = std::max(label, CellsOf(field.title()));
      length = std::max(length, field.max_length());
    }
    const bool title_is_wider = CellsOf(box_.title()) + kPopupPadding > label + length + kAroundRow;
    const int width = title_is_wider ? CellsOf(box_.title()) + kAroundTitle : label + length + kAroundRow;
    field_column_offset_ = label + (title_is_wider ? (width - length - label - kFrameCells) / 2 : kBeforeField);
    box_.SetDimensions(width, static_cast<int>(fields_.size()) + kFrameCells);
  }

  void Show() {
    Ignore(box_.Draw(), "a box that cannot be drawn still answers its keys");
    for (int index = 0; Field & field : fields_) {
      Ignore(field.SetFocus(index == selected_), "a box that cannot be drawn still answers its keys");
      field.SetPosition({box_.area().column + field_column_offset_, box_.area().row + ++index});
      Ignore(field.Draw(), "a box that cannot be drawn still answers its keys");
    }
    FlushScreenBuffer();
    if (auto* console = SystemTable().con_out) PlaceCursor(*console, fields_[selected_]);
  }

  // Moving a cursor that is already in place would make it flicker.
  static void PlaceCursor(efi::SimpleTextOutputProtocol& console, const Field& field) {
    const Position cursor = field.cursor();
    if (Position{console.mode->cursor_column, console.mode->cursor_row} != cursor) {
      Ignore(console.SetAttribute(&console, field.attribute()), "the console only looks different when it refuses");
      Ignore(console.SetCursorPosition(&console, cursor.column, cursor.row),
             "a cursor in the wrong state only looks untidy");
    }
    if ((console.mode->cursor_visible != 0) == field.full())
      Ignore(console.EnableCursor(&console, !field.full()), "a cursor in the wrong state only looks untidy");
  }

  bool Handle(ActionRecord& action) {
    if (!action.key()) return false;
    const auto code = action.code();
    const int last = static_cast<int>(fields_.size()) - 1;
    if (code == ACTION_ESCAPE) outcome_ = Status::kAborted;
    if (code == ACTION_SELECT && selected_ == last) outcome_ = Status::kSuccess;
    if (const auto target = FieldAfter(code, last)) {
      selected_ = std::clamp(*target, 0, last);
    } else if (!outcome_ && Admits(code, action.key()->key.character)) {
      Ignore(fields_[selected_].HandleAction(action), "a field takes only the keys that it knows");
    }
    return outcome_.has_value();
  }

  std::optional<int> FieldAfter(engine::ActionCode code, int last) const {
    if (code == ACTION_UP) return selected_ - 1;
    if (code == ACTION_DOWN || code == ACTION_NEXT || code == ACTION_SELECT) return selected_ + 1;
    if (code == ACTION_HOME) return 0;
    if (code == ACTION_END) return last;
    return std::nullopt;
  }

  // The built-in filters see only characters that have an action code, and so let punctuation through.
  bool Admits(engine::ActionCode code, char16_t character) const {
    const Field& field = fields_[selected_];
    if (code == ACTION_BACKSPACE || field.full() || !field.Accepts(character)) return true;
    if (field.filter() == TextFilter::kCheckFunction)
      return !check_ || check_(selected_, character, field.TerminatedText());
    return code == ACTION_NONE || PassesFilter(field.filter(), character);
  }

  efi::CharacterCheck check_;
  PopupControl box_;
  std::deque<Field> fields_;
  int field_column_offset_ = 0;
  int selected_ = 0;
  std::optional<Status> outcome_;
};

Status RunAndRestoreScreen(TextBox& box) {
  auto* console = SystemTable().con_out;
  const bool cursor_was_visible = console && console->mode->cursor_visible;
  SavedTextScreen saved = SaveTextScreen();
  const Status status = box.RunTextBoxLoop();
  RestoreTextScreen(std::move(saved));
  if (console)
    Ignore(console->EnableCursor(console, cursor_was_visible), "a cursor in the wrong state only looks untidy");
  engine::ConnectedTextSetup().RequestRedraw();
  return status;
}

bool IsUsable(const efi::TextBoxField& field) { return field.buffer && field.max_length != 0; }

}  // namespace

Status DisplayTextBox(efi::HiiHandle strings, uint16_t title_id, efi::TextBoxField* fields, uint16_t count,
                      efi::CharacterCheck check) {
  if (!strings) return Status::kUnsupported;
  if (!fields || count == 0 || !std::all_of(fields, fields + count, IsUsable)) return Status::kInvalidParameter;
  const ScopedPriority lowest{efi::Tpl::kApplication};
  std::u16string title = engine::HiiText(strings, title_id);
  if (title.empty() || count > Rows()) return Status::kUnsupported;
  TextBox box{strings, std::move(title), {fields, count}, check};
  return box.FitsScreen() ? RunAndRestoreScreen(box) : Status::kUnsupported;
}

}  // namespace velk::textui
