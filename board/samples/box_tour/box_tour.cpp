#include "board/samples/box_tour/box_tour.h"

#include "platform/debug.h"
#include "platform/events.h"
#include "platform/firmware.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "platform/variables.h"
#include "resources/string_ids.h"

namespace velk::board {
namespace {

using namespace strings;

class BoxTour {
 public:
  BoxTour(const efi::StartupServicesProtocol& services, efi::HiiHandle list) : services_(services), list_(list) {}

  void Run() const {
    ShowMessageBox();
    ShowOptionBox();
    ShowTimedBox();
    ShowProgressBox();
    ShowSelection();
    ShowTextEntry();
  }

 private:
  Result<std::u16string> ReadText(efi::StringId id, const std::string& language) const {
    auto* reader = TRY(LocateProtocol<efi::HiiStringProtocol>());
    return TextFromBytes(TRY(ReadSized([&](size_t* size, void* text) {
      return reader->GetString(reader, language.c_str(), list_, id, static_cast<char16_t*>(text), size, nullptr);
    })));
  }

  std::u16string Text(efi::StringId id) const {
    const std::string language = AsciiFromBytes(ReadVariable({u"PlatformLang"}).value_or({}));
    return ReadText(id, language).value_or(ReadText(id, "en-US").value_or(u""));
  }

  void ShowMessageBox() const {
    uint8_t answer = efi::kBoxUnanswered;
    const Status status = services_.StartupMessageBox(
        Text(kSaveAndExitTitle).c_str(), Text(kSaveAndExitQuestion).c_str(), efi::MSGBOX_TYPE_YES_NO, &answer);
    DebugPrint(u"Box tour: message %r %d", status, answer);
  }

  void ShowOptionBox() const {
    constexpr uint16_t kOptions[] = {kYes, kNo, kCancel};
    uint8_t answer = efi::kBoxUnanswered;
    const Status status =
        services_.StartupOptionBox(Text(kWarning).c_str(), Text(kSecureBootShellWarning).c_str(), nullptr,
                                   std::to_underlying(efi::BoxColorClass::kWarning), efi::MSGBOX_TYPE_CUSTOM, kOptions,
                                   std::size(kOptions), nullptr, 0, &answer, nullptr);
    DebugPrint(u"Box tour: options %r %d", status, answer);
  }

  void ShowTimedBox() const {
    constexpr size_t kSeconds = 3;
    efi::Event timer = nullptr;
    const Status status =
        services_.StartupTimedInfoBox(Text(kError).c_str(), Text(kInvalidInputRange).c_str(), kSeconds, &timer);
    Stall(Seconds(kSeconds + 1));
    DebugPrint(u"Box tour: timed %r", status);
  }

  // Stays half-way until a key is pressed.
  void ShowProgressBox() const {
    using enum efi::ProgressBoxOperation;
    constexpr size_t kHalf = 50;
    void* box = nullptr;
    efi::KeyEntry key;
    Status status = services_.StartupProgressBox(kOpen, Text(kSaveValuesTitle).c_str(), Text(kEnteringBootMenu).c_str(),
                                                 Text(kPressEnter).c_str(), 0, &box, nullptr);
    while (Succeeded(status) && key == efi::KeyEntry{})
      status = services_.StartupProgressBox(kUpdate, nullptr, nullptr, nullptr, kHalf, &box, &key);
    KeepFirstFailure(status, services_.StartupProgressBox(kClose, nullptr, nullptr, nullptr, 0, &box, nullptr));
    DebugPrint(u"Box tour: progress %r", status);
  }

  void ShowSelection() const {
    efi::SelectionEntry entries[] = {{.string_id = kHardDrive},
                                     {.string_id = kOpticalDrive, .kind = efi::SelectionKind::kDimmed},
                                     {.string_id = kUsbDrive},
                                     {.string_id = efi::kSelectionSeparatorId},
                                     {.string_id = kEnterSetup}};
    uint16_t selection = 0;
    const Status status = services_.StartupSelectionPopup(list_, kSelectBootDevice, kBootMenuHelp, entries,
                                                          std::size(entries), &selection);
    DebugPrint(u"Box tour: selection %r %d", status, selection);
  }

  void ShowTextEntry() const {
    constexpr uint8_t kLength = 8;
    char16_t number[kLength + 1] = {};
    char16_t secret[kLength + 1] = {};
    efi::TextBoxField fields[] = {
        {.label_id = kHardDrive, .max_length = kLength, .filter = efi::TextFilter::kDigits, .buffer = number},
        {.label_id = kEnterPassword, .max_length = kLength, .hidden = true, .buffer = secret}};
    const Status status = services_.StartupTextEntryBox(list_, kDriveLocked, fields, std::size(fields), nullptr);
    Wipe(MutableBytesOf(secret));
    DebugPrint(u"Box tour: entry %r %s", status, number);
  }

  const efi::StartupServicesProtocol& services_;
  efi::HiiHandle list_;
};

}  // namespace

Status RunBoxTour(const efi::StartupServicesProtocol& services, const efi::HiiPackageListHeader& package_list) {
  auto* database = TRY(LocateProtocol<efi::HiiDatabaseProtocol>());
  efi::HiiHandle list = nullptr;
  TRY(database->NewPackageList(database, &package_list, ImageHandle(), &list));
  BoxTour{services, list}.Run();
  return database->RemovePackageList(database, list);
}

}  // namespace velk::board
