#include "textui/boxes/message_boxes.h"

#include <algorithm>
#include <new>

#include "base/keys.h"
#include "base/text.h"
#include "engine/hii_strings.h"
#include "platform/firmware.h"
#include "resources/string_ids.h"
#include "textui/boxes/modal_loop.h"
#include "textui/controls/message_box_control.h"
#include "textui/screen/text_state.h"

namespace velk::textui {
namespace {

using engine::MessageTableRecord;
using BoxPtr = std::unique_ptr<MessageBoxControl>;

// What the boxes keep between calls. Other drivers call them through the start-up services, without a context, for as
// long as the driver is loaded.
struct KeptBoxes {
  // Each kind of box has two strings in the engine's package, which it rewrites with its caller's texts.
  MessageTableRecord plain_texts;
  MessageTableRecord extended_texts;
  MessageTableRecord timed_texts;
  MessageTableRecord progress_texts{.title = strings::kBoxTitle, .message = strings::kBoxText};

  // The text state ends with the console under it, so a box still up is dropped without being taken off the screen.
  ~KeptBoxes() {
    if (timed_info_box) timed_info_box->KeepScreen();
  }

  BoxPtr timed_info_box;
  // Counts the timed boxes, so that a timer can tell whether the box that is up is still its own.
  uintptr_t timed_box_number = 0;
};

// A part of the text state, which lasts as long as the driver.
KeptBoxes& Kept() { return TextScreenState().Get<KeptBoxes>(); }

void StoreText(efi::StringId& id, const char16_t* text) {
  id = engine::SetStringInAllLanguages(engine::kEngineStrings, id == engine::kNoString ? 0 : id, ViewOf(text));
}

const MessageTableRecord& StoreTexts(MessageTableRecord& record, const char16_t* title, const char16_t* message) {
  StoreText(record.title, title);
  StoreText(record.message, message);
  return record;
}

Result<BoxPtr> CreateBox(const MessageTableRecord& texts, const MessageBoxStyle& style) {
  BoxPtr box{new (std::nothrow) MessageBoxControl{texts, style}};
  if (!box) return Status::kOutOfResources;
  return box;
}

// `ends_box` sees each key that the box leaves. The result is `efi::kBoxUnanswered` when such a key ended it.
uint8_t RunBox(MessageBoxControl& box, auto ends_box) {
  uint8_t answer = efi::kBoxUnanswered;
  box.SetCallback([&answer](UiObject&, const ControlCallbackRecord* record) { answer = record->index; });
  RunModalLoop([&box] { Ignore(box.Draw(), "a box that cannot be drawn still answers its keys"); },
               [&](ActionRecord& action) {
                 Ignore(box.HandleAction(action), "a box takes only the keys that it knows");
                 const bool ended_by_key = action.key() && ends_box(*action.key());
                 return ended_by_key || answer != efi::kBoxUnanswered;
               });
  box.SetCallback(nullptr);
  return answer;
}

Result<uint8_t> Ask(const MessageTableRecord& texts, uint8_t type) {
  if ((type & efi::MSGBOX_TYPE_MASK) == efi::MSGBOX_TYPE_CUSTOM) return Status::kInvalidParameter;
  return RunBox(*TRY(CreateBox(texts, {.type = type})), [](const efi::KeyRecord&) { return false; });
}

Status CheckOptions(uint8_t type, const uint16_t* options, uint16_t count) {
  if (count != 0 && !options) return Status::kInvalidParameter;
  if ((type & efi::MSGBOX_TYPE_MASK) != efi::MSGBOX_TYPE_CUSTOM) return Status::kSuccess;
  if (count == 0) return Status::kInvalidParameter;
  return count > efi::kMaxBoxOptions ? Status::kUnsupported : Status::kSuccess;
}

uint8_t RunBoxWithKeys(MessageBoxControl& box, std::span<const efi::KeyEntry> keys, efi::KeyEntry* pressed) {
  return RunBox(box, [&](const efi::KeyRecord& key) {
    if (keys.empty()) return box.type() == efi::MSGBOX_TYPE_NONE;
    const bool listed = std::ranges::any_of(keys, [&key](const auto& wanted) { return MatchKey(key, wanted); });
    if (listed && pressed) *pressed = KeyEntryOf(key);
    return listed;
  });
}

void EFIAPI CloseTimedInfoBox(efi::Event event, void* box_number) {
  KeptBoxes& kept = Kept();
  if (reinterpret_cast<uintptr_t>(box_number) == kept.timed_box_number) kept.timed_info_box.reset();
  Ignore(BootServices().CloseEvent(event), "nothing more can be done about a release that fails");
}

Result<efi::Event> StartClosingTimer(size_t seconds) {
  constexpr size_t kLongestWait = UINT32_MAX;
  const Duration wait = Seconds(std::min(seconds, kLongestWait));
  void* box_number = reinterpret_cast<void*>(Kept().timed_box_number);
  return TRY(Event::StartTimer(efi::TimerDelay::kRelative, wait, CloseTimedInfoBox, box_number)).Release();
}

Status OpenProgressBox(const char16_t* title, const char16_t* message, const char16_t* footer, void** box) {
  if (!box) return Status::kInvalidParameter;
  const MessageBoxStyle style{.type = efi::MSGBOX_TYPE_PROGRESS, .footer = ViewOf(footer)};
  auto opened = CreateBox(StoreTexts(Kept().progress_texts, title, message), style);
  if (!opened) return Status::kUnsupported;
  TRY((*opened)->Draw());
  *box = opened->release();
  return Status::kSuccess;
}

Status UpdateProgressBox(MessageBoxControl* box, const char16_t* message, size_t percentage, efi::KeyEntry* key) {
  if (!box) return Status::kUnsupported;
  box->SetPercentage(percentage);
  if (message) StoreText(Kept().progress_texts.message, message);
  TRY(box->Draw());
  const efi::KeyRecord pressed = ReadKeyWithTimeout().value_or({});
  if (key) *key = KeyEntryOf(pressed);
  return Status::kSuccess;
}

}  // namespace

uint8_t ShowConfirmBox(const MessageTableRecord& record, uint8_t type) {
  return Ask(record, type).value_or(efi::kBoxUnanswered);
}

Status DisplayMessageBox(const char16_t* title, const char16_t* message, uint8_t type, uint8_t* answer) {
  const uint8_t chosen = TRY(Ask(StoreTexts(Kept().plain_texts, title, message), type));
  if (answer) *answer = chosen;
  return Status::kSuccess;
}

Status DisplayMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t* footer, uint32_t flags,
                           uint8_t type, const uint16_t* options, uint16_t option_count, const efi::KeyEntry* keys,
                           uint16_t key_count, uint8_t* answer, efi::KeyEntry* key) {
  if (!SystemTable().con_in) return Status::kNotReady;
  if (!title || !message || (key_count != 0 && !keys)) return Status::kInvalidParameter;
  TRY(CheckOptions(type, options, option_count));
  const auto color_class = static_cast<efi::BoxColorClass>(flags & ~efi::kBoxClearsScreen);
  const MessageBoxStyle style{type, color_class, ViewOf(footer), {options, option_count}};
  const BoxPtr box = TRY(CreateBox(StoreTexts(Kept().extended_texts, title, message), style));
  if (flags & efi::kBoxClearsScreen) ClearScreenAndConsole();
  const uint8_t chosen = RunBoxWithKeys(*box, {keys, key_count}, key);
  if (answer && chosen != efi::kBoxUnanswered) *answer = chosen;
  return Status::kSuccess;
}

Status DisplayTimedInfoBox(const char16_t* title, const char16_t* message, size_t seconds, efi::Event* timer) {
  // From here on an earlier timer leaves the box alone.
  KeptBoxes& kept = Kept();
  ++kept.timed_box_number;
  kept.timed_info_box.reset();
  kept.timed_info_box = TRY(CreateBox(StoreTexts(kept.timed_texts, title, message), {}));
  TRY(kept.timed_info_box->Draw());
  if (seconds == 0) return Status::kSuccess;
  const efi::Event event = TRY(StartClosingTimer(seconds));
  if (timer) *timer = event;
  return Status::kSuccess;
}

Status DisplayProgressBox(efi::ProgressBoxOperation operation, const char16_t* title, const char16_t* message,
                          const char16_t* footer, size_t percentage, void** box, efi::KeyEntry* key) {
  switch (operation) {
    case efi::ProgressBoxOperation::kOpen:
      return OpenProgressBox(title, message, footer, box);
    case efi::ProgressBoxOperation::kUpdate:
      return UpdateProgressBox(box ? static_cast<MessageBoxControl*>(*box) : nullptr, message, percentage, key);
    case efi::ProgressBoxOperation::kClose:
      if (box) BoxPtr{static_cast<MessageBoxControl*>(std::exchange(*box, nullptr))}.reset();
  }
  return Status::kSuccess;
}

}  // namespace velk::textui
