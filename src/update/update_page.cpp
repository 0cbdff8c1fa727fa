#include "update/update_page.h"

#include <algorithm>
#include <array>
#include <memory>

#include "base/format.h"
#include "boot/board_setup.h"
#include "boot/item_control.h"
#include "boot/startup.h"
#include "engine/hii_strings.h"
#include "engine/variables/named_cache.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/dialog.h"
#include "gui/frontend/dialogs/dialog_look.h"
#include "gui/frontend/drives/folder_page_look.h"
#include "gui/frontend/drives/folder_page_rows.h"
#include "gui/frontend/drives/profile_folder.h"
#include "gui/frontend/items/event_handler.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/items/theme.h"
#include "gui/widgets/base/widget.h"
#include "platform/debug.h"
#include "platform/events.h"
#include "platform/file_system_list.h"
#include "platform/firmware.h"
#include "platform/variables.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"
#include "update/capsule_lookup.h"
#include "update/internet_pages.h"

namespace velk::update {
namespace {

using namespace frontend;

using namespace folder_page;

enum : NodeId {
  kStorageHolder = kFirstOwnRow,
  kStorageIcon,
  kStorageLabel,
  kInternetHolder,
  kInternet,
  kImageBox,
  kImageCard,
  kImageLabel,
  kImageModel,
  kImageVersion,
  kImageDate,
  kStatus,
  kProgress,
  kExit,
};

constexpr std::array<LayoutRow, 11> kOwnRows{{
    {kStorageHolder, kPage, gui::WIDGET_TYPE_PAGE},
    {kStorageIcon, kStorageHolder, gui::WIDGET_TYPE_PICTURE},
    {kStorageLabel, kStorageHolder, gui::WIDGET_TYPE_TEXT_ITEM, strings::kUpdateStorageDevices},
    {kInternetHolder, kPage, gui::WIDGET_TYPE_PAGE},
    {kInternet, kInternetHolder, gui::WIDGET_TYPE_TEXT_BUTTON},
    {kImageBox, kPage, gui::WIDGET_TYPE_PAGE},
    {kImageCard, kImageBox, gui::WIDGET_TYPE_PICTURE},
    {kImageLabel, kImageBox, gui::WIDGET_TYPE_TEXT_ITEM, strings::kUpdateFile},
    {kImageModel, kImageBox, gui::WIDGET_TYPE_TEXT_ITEM, strings::kProfileModel},
    {kImageVersion, kImageBox, gui::WIDGET_TYPE_TEXT_ITEM, strings::kProfileVersion},
    {kImageDate, kImageBox, gui::WIDGET_TYPE_TEXT_ITEM, strings::kProfileDate},
}};
// The status line and the progress bar stand on the help box.
constexpr std::array<LayoutRow, 3> kLastRows{{
    {kStatus, kPage, gui::WIDGET_TYPE_TEXT_ITEM},
    {kProgress, kPage, gui::WIDGET_TYPE_PROGRESS_BAR},
    {kExit, kPage, gui::WIDGET_TYPE_TEXT_BUTTON},
}};
constexpr auto kLayout = Join(Rows(strings::kUpdateTitle), kOwnRows, HelpRows(strings::kUpdateKeys), kLastRows);

// The cards and the lists stand between these edges.
constexpr HeadPlace kPlace{.left = 42, .width = 940};
constexpr int kLeft = kPlace.left;
constexpr int kWidth = kPlace.width;
constexpr int kTextLeft = kLeft + kCardPadding;
constexpr int kListsY = 290;
constexpr int kListHeight = 164;
constexpr int kDriveListWidth = 200;
constexpr int kFileListX = kLeft + kDriveListWidth + 20;
constexpr int kFileListWidth = kLeft + kWidth - kFileListX;
constexpr int kStorageY = kListsY - 2 * kLabelGap;
constexpr int kIconSize = 22;
constexpr int kIconGap = 8;
// Where a prompt's line stands beside an icon.
constexpr int kBesideIconY = 2;
constexpr int kImageBoxY = 487;
constexpr int kImageBoxHeight = 83;
constexpr int kHelpBoxY = 585;
constexpr int kHelpBoxHeight = 105;
constexpr int kStatusX = 100;
constexpr int kStatusY = 620;
constexpr int kProgressY = 640;
constexpr int kProgressWidth = 770;
constexpr int kProgressHeight = 20;
constexpr int kExitY = 710;
constexpr int kInternetWidth = 220;
constexpr int kInternetHeight = 32;
constexpr int kInternetY = kStorageY - 6;
constexpr int kImageColumns = 3;

constexpr auto ListLook(int x, int width) { return folder_page::ListLook(x, kListsY, width, kListHeight); }
constexpr auto ImageLine(int column) {
  return BoxLine(kWidth, column, kCardGap + kLabelGap, theme::kValueSize, theme::kMuted, kImageColumns);
}

constexpr auto kLook = AttributeTable(
    HeadLook(kPlace), HelpLook(kPlace, kHelpBoxY, kHelpBoxHeight),
    Node(kStorageHolder, Bounds(kTextLeft, kStorageY, kWidth / 2, kIconSize)),
    Node(kStorageIcon, Bounds(0, 0, kIconSize, kIconSize), Picture(pictures::kDeviceUsb)),
    Node(kStorageLabel, Line(kIconSize + kIconGap, kBesideIconY, kWidth / 2 - kIconSize - kIconGap, theme::kPromptSize,
                             theme::kAccent)),
    Node(kInternetHolder, Bounds(kLeft + kWidth - kInternetWidth, kInternetY, kInternetWidth, kInternetHeight)),
    Node(kInternet, theme::kButton, Bounds(0, 0, kInternetWidth, kInternetHeight)),
    Node(kDriveLabel, Line(kTextLeft, kListsY - kLabelGap, kDriveListWidth, theme::kValueSize, theme::kMuted)),
    Node(kFolderLabel,
         Line(kFileListX + kCardPadding, kListsY - kLabelGap, kFileListWidth, theme::kValueSize, theme::kMuted)),
    Node(kDrives, ListLook(kLeft, kDriveListWidth)), Node(kFiles, ListLook(kFileListX, kFileListWidth)),
    // The box's rows stand where their box puts them.
    Node(kImageBox, Bounds(kLeft, kImageBoxY, kWidth, kImageBoxHeight)),
    Node(kImageCard, Card(0, 0, kWidth, kImageBoxHeight)),
    Node(kImageLabel, BoxLine(kWidth, 0, kCardGap, theme::kPromptSize, theme::kAccent)),
    Node(kImageModel, ImageLine(0)), Node(kImageVersion, ImageLine(1)), Node(kImageDate, ImageLine(2)),
    Node(kStatus, Line(kStatusX, kStatusY, gui::kDesignWidth - kStatusX, theme::kValueSize)),
    Node(kProgress, Bounds(kStatusX, kProgressY, kProgressWidth, kProgressHeight)),
    Node(kExit, theme::kButton, Position(kLeft + kWidth - 130, kExitY)));

// The choice of the update's method, in front of the page.
enum : NodeId { kByStorage = dialog::kFirstOwnNode, kMethodRule, kByInternet };
constexpr LayoutRow kMethodLayout[] = {
    dialog::kPageRow,
    dialog::kBackdropRow,
    dialog::kBandRow,
    {dialog::kTitle, dialog::kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kUpdateMethodTitle},
    {dialog::kText, dialog::kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kUpdateMethodPrompt},
    {kByStorage, dialog::kPage, gui::WIDGET_TYPE_TEXT_BUTTON},
    {kMethodRule, dialog::kPage, gui::WIDGET_TYPE_PICTURE},
    {kByInternet, dialog::kPage, gui::WIDGET_TYPE_TEXT_BUTTON},
    dialog::kOkRow};
constexpr int kMethodWidth = 260;
// The two methods stand one above the other, with a rule between them.
constexpr int kMethodPitch = 56;
constexpr int kRuleY = dialog::kContentY + (dialog::kButtonHeight + kMethodPitch) / 2;
constexpr auto MethodButton(int y) {
  return Join(theme::kButton, dialog::FramedBounds(dialog::kLeft, y, kMethodWidth, dialog::kButtonHeight));
}
constexpr auto kMethodLook = AttributeTable(
    dialog::Band(), dialog::Texts(), Node(kByStorage, MethodButton(dialog::kContentY)),
    Node(kMethodRule, Bounds(dialog::kLeft, kRuleY, kMethodWidth, kRuleThickness), Background(theme::kLine)),
    Node(kByInternet, MethodButton(dialog::kContentY + kMethodPitch)), dialog::SingleButton(dialog::kOk));

enum class UpdateMethod : uint8_t { kNone, kStorage, kInternet };
// The internet switch's value with which the row starts as offline.
constexpr uint8_t kInternetOffered = 1;

constexpr std::u16string_view kCapsuleFilters[] = {u".cap", u".CAP"};
constexpr std::u16string_view kParentFolder = u"..";
constexpr std::u16string_view kFirstVolume = u"fs0:\\";
constexpr uint64_t kComplete = 100;

std::u16string Text(efi::StringId id) { return engine::EngineText(id); }

void Tell(efi::StringId text) { ShowMessageBoxById(strings::kUpdateBoxTitle, text); }
bool AskYesNo(efi::StringId text) {
  return ShowMessageBoxById(strings::kUpdateBoxTitle, text, efi::MSGBOX_TYPE_YES_NO);
}

std::optional<efi::BootMode> BootMode() {
  const efi::HandoffHob* handoff = GetHobList();
  if (!handoff) return std::nullopt;
  return handoff->boot_mode;
}

// A list whose rows the page replaces as the user moves among drives and folders.
class RowsItem final : public SetupItemData {
 public:
  RowsItem(std::function<void(size_t)> choose, std::function<void()> leave)
      : choose_(std::move(choose)), leave_(std::move(leave)) {}

  void SetRows(std::vector<std::u16string> rows) { rows_ = std::move(rows); }

  gui::ValueRecord BuildItemOptionList() override { return gui::OptionList{rows_}; }
  ItemValue GetItemValueText() override { return ItemValue::Index(0); }
  bool HasHandler() const override { return true; }
  void OnSelect(const gui::WidgetEvent& event) override {
    const int* index = event.Get<int>();
    if (index && *index >= 0 && std::cmp_less(*index, rows_.size())) choose_(*index);
  }
  void OnEscape() override { leave_(); }

 private:
  std::function<void(size_t)> choose_;
  std::function<void()> leave_;
  std::vector<std::u16string> rows_;
};

class PageRoot final : public SetupItemData {
 public:
  explicit PageRoot(std::function<void()> leave) : leave_(std::move(leave)) {}

  bool HasHandler() const override { return true; }
  void OnEscape() override { leave_(); }

 private:
  std::function<void()> leave_;
};

struct BarItem final : SetupItemData {
  ItemValue GetItemValueText() override { return ItemValue::Of(gui::VALUE_INT64, BytesOf(percent)); }

  uint64_t percent = 0;
};

// Before a firmware update the operating system's drive encryption must give up its keys, or it asks for the recovery
// key afterwards. Whether it is at risk is read from "Setup": the stored byte and the edited one.
constexpr size_t kEncryptionInUseOffset = 13;
constexpr uint8_t kEncryptionInUse = 1;
constexpr size_t kEncryptionSuspendedOffset = 18;

bool MayNeedRecoveryKey() {
  const Result<MutableBytes> edited = engine::FindSetupVariableCache(boot::kBoardSetup, kEncryptionSuspendedOffset + 1);
  if (!edited || (*edited)[kEncryptionSuspendedOffset] != std::byte{0}) return false;
  const Result<Buffer> stored = ReadVariable(boot::kBoardSetup);
  return stored && ReadAt<uint8_t>(stored->bytes(), kEncryptionInUseOffset).value_or(0) == kEncryptionInUse;
}

uint64_t Percent(uint32_t done, uint32_t total) {
  if (total == 0) return kComplete;
  return std::min<uint64_t>(uint64_t{done} * kComplete / total, kComplete);
}

class UpdatePage {
 public:
  UpdatePage(FlashUpdateState& flash, InternetLink& link, std::optional<FileSystemList> drives)
      : flash_(flash),
        drives_(std::move(drives)),
        folder_(std::u16string{kFirstVolume}),
        internet_(link, flash,
                  {[this](bool online) { ShowOnline(online); }, [this](Bytes image) { FlashDownload(image); }}) {}

  void Enter();

 private:
  void Build();
  void ShowRunningFirmware();
  void ShowImageInfo(const FlashImageInfo& info);
  // Shows `folder` and makes it the page's folder, only once it has been read: one that cannot be read leaves the
  // rows, the path and the names that may be chosen as they were.
  void ListFolder(ProfileFolder folder);
  void ChooseDrive(size_t volume);
  void ChooseEntry(size_t index);
  void UpdateFrom(const DirectoryEntry& entry);
  // Has the file checked, shows what it holds, asks with `lead` above its information, and writes it.
  void CheckAskAndWrite(Bytes file, std::u16string_view lead);
  void FlashDownload(Bytes image);
  void ShowOnline(bool online);
  void OpenMethodDialog();
  void ChooseMethod(UpdateMethod method);
  void ActOnMethod(UpdateMethod method);
  SetupItemNode* ListFocus() const { return HasDrives() ? &Node(kFiles) : nullptr; }
  bool OffersInternet() const { return internet_switch_ != 0; }
  // Says why, and shows the page again with the folder list focused.
  void Refuse(efi::StringId text);
  void WriteAndReset(Bytes file);
  void UpdateFromCapsuleBoot();
  void ShowProcessing();
  void ShowProgress(uint32_t done, uint32_t total);
  void PaintOnly();
  void AskToLeave();
  void ShowPage(SetupItemNode* focus);
  void SetPathLine(std::u16string_view text);

  SetupItemNode& Node(NodeId id) const { return (*tree_)[id]; }
  void SetText(NodeId id, std::u16string_view text) const { static_cast<TextItem&>(Node(id).data()).SetText(text); }
  bool HasDrives() const { return drives_ && drives_->volume_count() > 0; }

  FlashUpdateState& flash_;
  std::optional<FileSystemList> drives_;
  ProfileFolder folder_;
  // What the folder list shows, row for row.
  std::vector<DirectoryEntry> entries_;
  ItemTree tree_;
  BarItem* bar_ = nullptr;
  // "SIBoardItemControl"'s switch of the update over the internet.
  uint8_t internet_switch_ = boot::ReadItemControl(boot::BoardItem::kInternetUpdate).value_or(0);
  UpdateMethod method_ = UpdateMethod::kNone;
  InternetPages internet_;
  // What was shown before the page, to be shown again when it is left.
  WeakPtr<SetupItemNode> previous_page_;
  WeakPtr<SetupItemNode> previous_item_;
};

void UpdatePage::Build() {
  // A machine without volumes goes without the drive and folder lists.
  const auto unless = [](bool kept, NodeId id) { return kept ? kNoParent : id; };
  tree_ = BuildItemTree(kLayout, kLook,
                        {unless(HasDrives(), kDrives), unless(HasDrives(), kFiles),
                         unless(OffersInternet(), kInternetHolder), MarkLeftOut()});
  tree_->SetData<PageRoot>([this] { AskToLeave(); });
  for (const NodeId id : std::initializer_list<NodeId>{kModel, kVersion, kDate, kFolderLine, kImageModel, kImageVersion,
                                                       kImageDate, kStatus})
    Node(id).SetData<TextItem>();
  ShowImageInfo({});
  bar_ = &Node(kProgress).SetData<BarItem>();
  SetButton(Node(kExit), strings::kProfileExit, [this] { AskToLeave(); });
  if (OffersInternet()) {
    Node(kInternet).SetData<TextItem>(strings::kUpdateInternet, [this] { internet_.Open(); });
    if (internet_switch_ == kInternetOffered) SetText(kInternet, Text(strings::kUpdateOffline));
  }
  if (!HasDrives()) return;
  const auto leave = [this] { AskToLeave(); };
  std::vector<std::u16string> names;
  for (size_t volume = 0; volume < drives_->volume_count(); ++volume) names.push_back(drives_->DisplayName(volume));
  Node(kDrives).SetData<RowsItem>([this](size_t volume) { ChooseDrive(volume); }, leave).SetRows(std::move(names));
  Node(kFiles).SetData<RowsItem>([this](size_t index) { ChooseEntry(index); }, leave);
}

// The running firmware's flash service tells its model; the release is what the board reports.
void UpdatePage::ShowRunningFirmware() {
  const efi::VelkFlashProtocol* running = flash_.running_flash();
  if (!running) return;
  const FlashImageInfo info = ReadFlashInfo(*running);
  SetText(kModel, Format(u"%s %a", Text(strings::kProfileModel), info.model_name));
  SetText(kVersion, Format(u"%s %a%a", Text(strings::kProfileVersion), info.version_part1, info.version_part2));
  SetText(kDate, Format(u"%s%a", Text(strings::kProfileDate), info.release_date));
}

void UpdatePage::ShowImageInfo(const FlashImageInfo& info) {
  SetText(kImageModel, Format(u"%s%a", Text(strings::kProfileModel), info.model_name));
  SetText(kImageVersion, Format(u"%s%a%a", Text(strings::kProfileVersion), info.version_part1, info.version_part2));
  SetText(kImageDate, Format(u"%s%a", Text(strings::kProfileDate), info.release_date));
  if (Node(kImageBox).widget()) RefreshItems(Node(kImageBox));
}

void UpdatePage::SetPathLine(std::u16string_view text) {
  SetText(kFolderLine, Format(u"%s%s", Text(strings::kProfilePath), text));
  if (Node(kFolderLine).widget()) RefreshItems(Node(kFolderLine));
}

void UpdatePage::ShowPage(SetupItemNode* focus) {
  SetCurrentPage(*tree_);
  ShowItemPage(*tree_, focus);
  if (auto* bar = Node(kProgress).widget()) bar->GetView().SetVisible(false);
}

void UpdatePage::ListFolder(ProfileFolder folder) {
  if (!HasDrives()) return;
  Result<std::vector<DirectoryEntry>> entries = drives_->ReadDirectory(folder.path(), kCapsuleFilters);
  if (!entries) return;
  folder_ = std::move(folder);
  entries_ = *std::move(entries);
  std::vector<std::u16string> rows;
  for (const DirectoryEntry& entry : entries_) rows.push_back(DirectoryLine(entry));
  static_cast<RowsItem&>(Node(kFiles).data()).SetRows(std::move(rows));
  SetPathLine(folder_.path());
  if (Node(kFiles).widget()) {
    RefreshItems(*tree_);
    ShowPage(ListFocus());
  }
}

void UpdatePage::ChooseDrive(size_t volume) { ListFolder(ProfileFolder{drives_->VolumeName(volume)}); }

// Only what the last listing showed can be chosen.
void UpdatePage::ChooseEntry(size_t index) {
  if (index >= entries_.size()) return;
  const DirectoryEntry entry = entries_[index];
  if (!entry.is_folder) return UpdateFrom(entry);
  ProfileFolder next = folder_;
  if (entry.name == kParentFolder) {
    next.Leave();
  } else if (!next.Enter(entry.name)) {
    return;
  }
  ListFolder(std::move(next));
}

void UpdatePage::UpdateFrom(const DirectoryEntry& entry) {
  if (MayNeedRecoveryKey() &&
      !ShowMessageBoxById(strings::kUpdateEncryptionTitle, strings::kUpdateEncryptionNotice, efi::MSGBOX_TYPE_YES_NO))
    return ShowPage(ListFocus());
  if (!AskYesNo(strings::kUpdateReadQuestion)) return ShowPage(ListFocus());
  Result<OpenFile> opened = drives_->Open(folder_.FileNamed(entry.name));
  if (!opened) return ShowPage(ListFocus());
  const Result<Buffer> file = ReadWholeFile(*opened, kLargestImageFile);
  if (file.status() == Status::kBadBufferSize) return Refuse(strings::kUpdateNotProper);
  if (!file || file->empty()) return Refuse(strings::kUpdateReadFailed);
  CheckAskAndWrite(file->bytes(), {});
}

// The same checks for a file from a drive and for a download: nothing of the image runs before the running firmware
// has accepted it.
void UpdatePage::CheckAskAndWrite(Bytes file, std::u16string_view lead) {
  const Status loaded = FLASH_LoadFlashDriver(flash_, file);
  if (loaded == kImageRefused) return Refuse(strings::kUpdateNotProper);
  if (Failed(loaded)) return Refuse(strings::kUpdateNotUefi);
  const Result<efi::VelkFlashProtocol*> flash = LocateFlashService();
  const Status verified = flash ? FLASH_VerifyImage(file, Status::kSuccess, *flash) : flash.status();
  if (Failed(verified)) return Refuse(strings::kUpdateNotProper);

  const FlashImageInfo info = ReadFlashInfo(**flash);
  ShowImageInfo(info);
  const std::u16string question = Format(u"%s%s%s\n  Model: %a\n  Ver. %a%a\n  Date: %a", lead,
                                         lead.empty() ? u"" : u"\n", Text(strings::kUpdateInformation), info.model_name,
                                         info.version_part1, info.version_part2, info.release_date);
  if (!ShowMessageBox(strings::kUpdateConfirm, question, efi::MSGBOX_TYPE_YES_NO)) return ShowPage(ListFocus());
  ShowPage(ListFocus());
  PaintOnly();
  SetPathLine(Format(u"%s%a-VELK-%a%a.CAP", folder_.path(), info.model_name, info.version_part1, info.version_part2));
  WriteAndReset(file);
}

void UpdatePage::FlashDownload(Bytes image) { CheckAskAndWrite(image, Text(strings::kNetDownloadDone)); }

void UpdatePage::ShowOnline(bool online) {
  if (!OffersInternet()) return;
  SetText(kInternet, Text(online ? strings::kUpdateOnline : strings::kUpdateOffline));
  if (Node(kInternet).widget()) RefreshItems(Node(kInternet));
}

void UpdatePage::OpenMethodDialog() {
  method_ = UpdateMethod::kNone;
  ItemTree tree = BuildItemTree(kMethodLayout, kMethodLook);
  SetButton((*tree)[kByStorage], strings::kUpdateViaStorage, [this] { ChooseMethod(UpdateMethod::kStorage); });
  SetButton((*tree)[kByInternet], strings::kUpdateViaInternet, [this] { ChooseMethod(UpdateMethod::kInternet); });
  SetButton((*tree)[dialog::kOk], strings::kUpdateNext, [this] { ActOnMethod(method_); });
  SetupItemNode* focus = &(*tree)[kByStorage];
  OpenDialog(std::move(tree), focus);
}

// A method acts on its second activation.
void UpdatePage::ChooseMethod(UpdateMethod method) {
  if (method_ != method) {
    method_ = method;
    return;
  }
  ActOnMethod(method);
}

void UpdatePage::ActOnMethod(UpdateMethod method) {
  if (method == UpdateMethod::kNone) return;
  method_ = UpdateMethod::kNone;
  if (method == UpdateMethod::kInternet) return internet_.Open();
  CloseDialog();
  ShowPage(HasDrives() && Node(kDrives).widget() ? &Node(kDrives) : nullptr);
}

void UpdatePage::Refuse(efi::StringId text) {
  Tell(text);
  ShowPage(ListFocus());
}

void UpdatePage::WriteAndReset(Bytes file) {
  std::string error_text;
  const FlashProgress progress{[this] { ShowProcessing(); },
                               [this](uint32_t done, uint32_t total) { ShowProgress(done, total); }};
  if (Failed(FLASH_WriteImage(file, error_text, progress))) {
    ShowMessageBox(strings::kUpdateWriteFailed, Widen(error_text));
    PaintOnly();
    return ShowPage(ListFocus());
  }
  FinishFlashUpdate([] { ShowMessageBoxById(strings::kEmpty, strings::kUpdateDone); });
}

void UpdatePage::UpdateFromCapsuleBoot() {
  if (BootMode() != efi::BootMode::kFlashUpdate) return;
  const auto refuse = [] { ShowMessageBoxById(strings::kEmpty, strings::kUpdateFailed); };
  const std::optional<Bytes> capsule = FindFirmwareCapsule();
  if (!capsule || Failed(FLASH_LoadFlashDriver(flash_, *capsule))) return refuse();
  const Result<efi::VelkFlashProtocol*> flash = LocateFlashService();
  if (!flash || Failed(FLASH_VerifyImage(*capsule, Status::kSuccess, *flash))) return refuse();
  std::string error_text;
  const FlashProgress progress{[this] { ShowProcessing(); },
                               [this](uint32_t done, uint32_t total) { ShowProgress(done, total); }};
  if (Failed(FLASH_WriteImage(*capsule, error_text, progress))) return refuse();
  FinishFlashUpdate([] { ShowMessageBoxById(strings::kEmpty, strings::kUpdateDone); });
}

void UpdatePage::ShowProcessing() {
  SetText(kStatus, Text(strings::kUpdateProcessing));
  RefreshItems(Node(kStatus));
  Node(kHelpBox).DestroyItemWidgets();
  if (auto* bar = Node(kProgress).widget()) bar->GetView().SetVisible(true);
  PaintOnly();
}

void UpdatePage::ShowProgress(uint32_t done, uint32_t total) {
  bar_->percent = Percent(done, total);
  RefreshItems(Node(kProgress));
  PaintOnly();
}

// One pass of the nested loop that reads no input: nothing may act in the middle of a write.
void UpdatePage::PaintOnly() {
  gui::CGuiContext& gui = gui::GetGuiContext();
  const bool was_locked = gui.IsInputLocked();
  gui.LockInput(true);
  gui.SetNestedLoopQuit(true);
  gui.RunNestedLoop();
  gui.SetNestedLoopQuit(false);
  gui.LockInput(was_locked);
}

void UpdatePage::AskToLeave() {
  if (!AskYesNo(strings::kUpdateLeaveQuestion)) return ShowPage(ListFocus());
  if (BootMode() == efi::BootMode::kRecovery) {
    RuntimeServices().ResetSystem(efi::ResetType::kCold, Status::kSuccess, 0, nullptr);
    while (true) Stall(Seconds(1));
  }
  // Entered before any page was shown, as at a flash-update boot: the start-up goes on.
  if (!previous_page_) return gui::GetGuiContext().StopMainLoop();
  SetCurrentPage(*previous_page_);
  SetCurrentItem(previous_item_.get());
  ShowItemPage(*previous_page_, previous_item_.get());
}

void UpdatePage::Enter() {
  Build();
  SetPathLine(folder_.path());
  ShowRunningFirmware();
  ListFolder(folder_);
  previous_page_ = ShownPage();
  previous_item_ = CurrentItem();
  ShowPage(nullptr);
  UpdateFromCapsuleBoot();
  const auto mode = BootMode();
  if (OffersInternet() && mode != efi::BootMode::kFlashUpdate && mode != efi::BootMode::kRecovery) OpenMethodDialog();
  boot::ClearUpdateRequest();
}

// The page of the last entry belongs to the run: it may be leaving from inside one of its own handlers, so it stays
// until the next entry or the run's end.
struct ShownUpdatePage {
  std::unique_ptr<UpdatePage> page;
};

}  // namespace

bool FirmwareUpdate::Open() {
  flash_.KeepRunningFlash();
  Result<FileSystemList> drives = FileSystemList::Find();
  std::unique_ptr<UpdatePage>& page = SetupRun::Current().Get<ShownUpdatePage>().page;
  page = std::make_unique<UpdatePage>(flash_, internet_, drives ? std::optional{*std::move(drives)} : std::nullopt);
  page->Enter();
  return true;
}

}  // namespace velk::update
