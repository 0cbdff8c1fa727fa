// Any text of another driver, in every box: nothing may leave the screen, hide the buttons or stay behind.
#include <algorithm>

#include "base/text.h"
#include "engine/hii_strings.h"
#include "support/text_machine.h"
#include "textui/boxes/message_boxes.h"
#include "textui/boxes/selection_popup.h"
#include "textui/boxes/text_box.h"
#include "textui/input_action.h"
#include "textui/message_window.h"
#include "textui/screen/text_screen.h"

namespace velk {
namespace {

constexpr efi::StringId kTitle = test::TextMachine::kFirstString;
// The two ids match the two placeholder strings that Fuzz adds when it first runs.
constexpr efi::StringId kText = kTitle + 1;

// Single bytes for what matters most, so that the fuzzer finds escapes and wide text at once.
std::u16string TextOf(Bytes bytes) {
  // Bytes below 0x80 stand for themselves and the others index this list of six: 0x80 is 128, and
  // 128 % 6 = 2 gives \xFFF0. The wide character is there twice, so it comes up more often.
  constexpr std::u16string_view kSpecial = u"語語\xFFF0\xFFF1é─";
  constexpr uint8_t kFirstSpecial = 0x80;
  std::u16string text;
  for (const std::byte byte : bytes) {
    const auto value = std::to_integer<uint8_t>(byte);
    text += value < kFirstSpecial ? value : kSpecial[value % kSpecial.size()];
  }
  return text;
}

bool IsBlank(const sim::TextConsole& console) {
  return std::ranges::all_of(console.cells(), [](const auto& cell) { return cell == sim::TextConsole::Cell{}; });
}

bool ShowsButtons(const sim::TextConsole& console) { return console.Shows(u"Ok ") && console.Shows(u" Cancel"); }

void ShowMessageBox(test::TextMachine& machine, uint8_t alignment, const char16_t* title, const char16_t* text) {
  // Queued before the call, because the box is on the screen only while the call runs. The buttons
  // are checked first, and then Esc ends the box.
  machine.scheduler.After({}, [&machine] {
    sim::Require(ShowsButtons(machine.console), "the buttons are hidden");
    machine.keyboard.Press(efi::ScanCode::kEscape);
  });
  Ignore(textui::DisplayMessageBoxEx(title, text, title, 0, efi::MSGBOX_TYPE_OK_CANCEL | alignment, nullptr, 0, nullptr,
                                     0, nullptr, nullptr),
         "the fuzzer looks only for crashes and leaks");
}

void ShowProgressBox(const char16_t* title, const char16_t* text) {
  using enum efi::ProgressBoxOperation;
  void* box = nullptr;
  Ignore(textui::DisplayProgressBox(kOpen, title, title, text, 0, &box, nullptr),
         "the fuzzer looks only for crashes and leaks");
  // The same handle goes through open, update and close. The text's length, up to its first zero,
  // doubles as the number passed, so it varies with the input.
  Ignore(textui::DisplayProgressBox(kUpdate, nullptr, text, nullptr, ViewOf(text).size(), &box, nullptr),
         "the fuzzer looks only for crashes and leaks");
  Ignore(textui::DisplayProgressBox(kClose, nullptr, nullptr, nullptr, 0, &box, nullptr),
         "the fuzzer looks only for crashes and leaks");
}

void ShowPopups(test::TextMachine& machine, efi::HiiHandle strings) {
  // The entry in the middle is left at its defaults, so the list also holds one without a string
  // of its own.
  efi::SelectionEntry entries[] = {{.string_id = kText}, {}, {.string_id = kTitle}};
  uint16_t selection = 0;
  machine.keyboard.Press(efi::ScanCode::kEscape);
  Ignore(textui::DisplaySelectionPopup(strings, kTitle, kText, entries, std::size(entries), &selection),
         "the fuzzer looks only for crashes and leaks");

  char16_t buffer[] = u"typed";
  // The array has six elements with its terminator, so the limit is 5 and the terminator keeps its
  // place.
  efi::TextBoxField field{.label_id = kText, .max_length = std::size(buffer) - 1, .buffer = buffer};
  machine.keyboard.Press(efi::ScanCode::kEscape);
  Ignore(textui::DisplayTextBox(strings, kTitle, &field, 1, nullptr), "the fuzzer looks only for crashes and leaks");
  // The machine outlives this input, so a key still unread here would reach the next input's box.
  Ignore(textui::ReadKeyWithTimeout(), "the fuzzer looks only for crashes and leaks");
}

// The first byte chooses the screen, the box and the alignment; the second tells how much of the rest is the title.
void Fuzz(uint8_t choice, size_t title_size, Bytes rest) {
  static test::TextMachine machine;
  static const efi::HiiHandle strings = machine.AddStrings({u"-", u"-"});
  // Needs title_size to be no more than the size of rest, which the entry point ensures by
  // clamping it.
  const std::u16string title = TextOf(rest.first(title_size));
  const std::u16string text = TextOf(rest.subspan(title_size));
  if (choice & 1) {
    machine.Resize(80, 25);
  } else {
    machine.Resize(100, 31);
  }
  machine.console.output.clear();
  // The shift binds before the mask, so bits 1 and 2 choose the box: 5 gives 2, the popups, on the
  // 80 by 25 screen that bit 0 selects.
  switch (choice >> 1 & 3) {
    case 0:
      // The type bits are cleared so that the box keeps its OK and Cancel buttons whatever the
      // input holds.
      ShowMessageBox(machine, choice & ~efi::MSGBOX_TYPE_MASK, title.c_str(), text.c_str());
      break;
    case 1:
      ShowProgressBox(title.c_str(), text.c_str());
      break;
    case 2:
      engine::SetStringInAllLanguages(strings, kTitle, title);
      engine::SetStringInAllLanguages(strings, kText, text);
      ShowPopups(machine, strings);
      break;
    default:
      // The coordinates reach 99 and 31, so the cursor can also lie outside the screen, above all
      // the smaller one.
      textui::SetMessageCursor({static_cast<int>(title_size % 100), choice >> 3});
      textui::PrintPostMessageText(text, static_cast<textui::PrintMode>(title_size & 1));
      // Printed text has no box to close that would take it away, so the check for a blank screen
      // is skipped.
      return;
  }
  // With everything marked dirty the flush writes the whole buffer out, so leftovers in it reach
  // the console before the check.
  textui::MarkWholeScreenDirty();
  textui::FlushScreenBuffer();
  sim::Require(IsBlank(machine.console), "the box left something behind");
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Two bytes are the choice and the title's size. With 12 bytes and a second byte of 200 the
  // title takes all 10 that remain and the text is empty.
  if (size >= 2) velk::Fuzz(data[0], std::min<size_t>(data[1], size - 2), velk::BytesAt(data + 2, size - 2));
  return 0;
}
