#include "boot/menu/text_boot_menu.h"

#include <algorithm>
#include <span>

#include "boot/display/screen.h"
#include "boot/menu/boot_menu.h"
#include "engine/hooks.h"
#include "platform/firmware.h"
#include "platform/key_source.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_screen.h"

namespace velk::boot {
namespace {

using textui::Area;
using textui::Position;

constexpr Area kTitleFrame{17, 7, 35, 3};
constexpr Position kTitle{30, 8};
constexpr Position kFirstName{20, 10};
constexpr int kScrollMarkColumn = 50;
constexpr int kMostVisible = 8;
constexpr size_t kLongestName = 28;
constexpr std::u16string_view kEllipsis = u"...";

void FitBootMenuText(std::span<BootMenuEntry> entries) {
  for (BootMenuEntry& entry : entries) {
    if (entry.name.size() > kLongestName)
      entry.name.replace(kLongestName - kEllipsis.size(), entry.name.npos, kEllipsis);
  }
}

class TextBootMenu {
 public:
  explicit TextBootMenu(std::span<const BootMenuEntry> entries) : entries_(entries) {}

  // The chosen entry; nothing after Escape.
  std::optional<uint16_t> Run() {
    while (true) {
      Draw();
      const efi::InputKey key = NextKey();
      if (key.scan_code == efi::ScanCode::kEscape) return std::nullopt;
      if (key.character == efi::kCharEnter && current_ < count_) return current_;
      if (key.scan_code == efi::ScanCode::kUp) MoveTo(current_ - 1);
      if (key.scan_code == efi::ScanCode::kDown) MoveTo(current_ + 1);
    }
  }

 private:
  // Keys that were typed ahead are dropped.
  static efi::InputKey NextKey() {
    const KeySource keyboard = KeySource::OfConsole();
    keyboard.Drain();
    while (true) {
      if (const auto record = keyboard.WaitForKey(Seconds(1))) return record->key;
    }
  }

  void MoveTo(int entry) {
    if (entry < 0 || entry >= count_) return;
    current_ = entry;
    top_ = std::clamp(top_, current_ - visible_ + 1, current_);
  }

  void Draw() const {
    textui::ClearTextScreen();
    DrawFrames();
    for (int entry = top_; entry < top_ + visible_; ++entry) {
      textui::DrawText({kFirstName.column, kFirstName.row + entry - top_}, entries_[entry].name,
                       entry == current_ ? textui::kWhite : textui::kLightGray);
    }
    if (top_ > 0) textui::SetScreenCell(u'▲', {kScrollMarkColumn, kFirstName.row});
    if (top_ + visible_ < count_) textui::SetScreenCell(u'▼', {kScrollMarkColumn, kFirstName.row + visible_ - 1});
    textui::MarkWholeScreenDirty();
    textui::FlushScreenBuffer();
  }

  void DrawFrames() const {
    const Area list{kTitleFrame.column, kTitleFrame.last_row(), kTitleFrame.width, visible_ + 2};
    textui::DrawText(kTitle, u"BBS MENU", textui::kWhite);
    textui::DrawBoxFrame(kTitleFrame);
    textui::DrawBoxFrame(list);
    textui::DrawRule({list.column, list.row}, list.width, textui::kSeparatorRule);
  }

  std::span<const BootMenuEntry> entries_;
  const int count_ = static_cast<int>(entries_.size());
  const int visible_ = std::min(count_, kMostVisible);
  int current_ = 0;
  int top_ = 0;
};

}  // namespace

void RunTextBootMenu(Startup& startup) {
  if (!SystemTable().con_out) return;
  Ignore(textui::SetConsoleTextMode(), "the screen keeps working in the mode that it has");
  ClearGraphicsScreen();
  textui::ClearScreenAndConsole();
  textui::AllocateScreenBuffers();
  FitBootMenuText(startup.boot_menu_entries);
  const std::optional<uint16_t> choice = TextBootMenu{startup.boot_menu_entries}.Run();
  startup.selected_boot_entry = choice.value_or(0);
  if (!choice) engine::InvokeHook(engine::HOOK_RESUME_BOOT);
}

}  // namespace velk::boot
