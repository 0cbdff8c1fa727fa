/*
 * Runs a page in a nested loop on which the user picks a USB drive and a folder, then loads or
 * saves a profile through the `provider` callback, or saves the settings as text. `RunProfilePage`
 * finds the drives, and `Run` builds the tree, lists the folder and loops until `left_` is set.
 * The items call back into the page, and a change of `folder_` is followed by `ListFolder`, which
 * renews the entries, the rows and the path line together. Both kinds of save go through
 * `StartFile`, then `FinishFile`, which ends in `PutInPlace`.
 */
#include "gui/frontend/drives/profile_page.h"

#include <array>

#include "base/format.h"
#include "engine/hii_strings.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/dialogs/changed_settings.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/dialog.h"
#include "gui/frontend/dialogs/edit_dialog.h"
#include "gui/frontend/drives/folder_page_look.h"
#include "gui/frontend/drives/folder_page_rows.h"
#include "gui/frontend/drives/profile_folder.h"
#include "gui/frontend/items/event_handler.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/theme.h"
#include "platform/firmware.h"
#include "platform/pool.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

using efi::ScanCode;

using namespace folder_page;

enum : NodeId { kExit = kFirstOwnRow };

constexpr auto kLayout = Join(Rows(strings::kProfileIntro), HelpRows(strings::kProfileKeys),
                              std::array<LayoutRow, 1>{{{kExit, kPage, gui::WIDGET_TYPE_TEXT_BUTTON}}});

// The cards and the lists stand between these edges, as far from either side of the screen.
constexpr int kMargin = 40;
constexpr HeadPlace kPlace{.left = kMargin, .width = gui::kDesignWidth - 2 * kMargin};
constexpr int kLeft = kPlace.left;
constexpr int kWidth = kPlace.width;
constexpr int kListsY = kFolderY + 2 * kLabelGap;
constexpr int kListHeight = 300;
constexpr int kDriveListWidth = 180;
constexpr int kFileListX = kLeft + kDriveListWidth + 20;
constexpr int kFileListWidth = kLeft + kWidth - kFileListX;
constexpr int kHelpY = kListsY + kListHeight + kCardGap;
constexpr int kHelpHeight = 105;
constexpr int kExitY = 700;

constexpr auto ListLook(int x, int width) { return folder_page::ListLook(x, kListsY, width, kListHeight); }

constexpr auto kLook = AttributeTable(
    HeadLook(kPlace), HelpLook(kPlace, kHelpY, kHelpHeight),
    Node(kDriveLabel, Line(kLeft, kListsY - kLabelGap, kDriveListWidth, theme::kPromptSize, theme::kAccent)),
    Node(kFolderLabel, Line(kFileListX, kListsY - kLabelGap, kFileListWidth, theme::kPromptSize, theme::kAccent)),
    Node(kDrives, ListLook(kLeft, kDriveListWidth)), Node(kFiles, ListLook(kFileListX, kFileListWidth)),
    Node(kExit, theme::kButton, Position(kLeft + kWidth - 130, kExitY)));

// What the page says of the firmware that is running.
constexpr std::string_view kBoardModel = "ORLA K700M-CORE BOARD";
constexpr std::string_view kVersionMajor = "52";
constexpr std::string_view kVersionMinor = "04";
constexpr std::u16string_view kFirmwareDate = u"07/30/2019";

constexpr std::u16string_view kProfileFilters[] = {u".cmo", u".CMO"};
constexpr std::u16string_view kProfileExtension = u".CMO";
constexpr std::u16string_view kSettingsSuffix = u"_setting.txt";
constexpr std::u16string_view kParentFolder = u"..";
// A new file is written in full under this name first, so that a failed save leaves an older file as it was.
constexpr std::u16string_view kUnfinishedPrefix = u"~";
constexpr std::u16string_view kUnfinishedExtension = u".TMP";
// An older file of the name waits under this one while the new file takes its place.
constexpr std::u16string_view kSetAsideExtension = u".OLD";
// Typed names, and their terminator.
constexpr size_t kLongestName = 20;

constexpr size_t kLongestSettingsLine = 99;
constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr std::u16string_view kLineBreak = u"\r\n";

std::u16string Text(efi::StringId id) { return engine::EngineText(id); }

void Tell(efi::StringId title, efi::StringId text) { ShowMessageBoxById(title, text); }
// Shows any text under the page's title, the news of a successful load included.
void TellFailure(efi::StringId text) { Tell(strings::kProfileTitle, text); }

// A list whose rows the page replaces as the user moves among drives and folders.
class RowsItem final : public SetupItemData {
 public:
  // What the list hands back to the page: `choose` gets the index of a row that is present,
  // `leave` runs on Escape, and `key` runs on a key event without being told which key it was.
  struct Actions {
    std::function<void(size_t)> choose;
    std::function<void()> leave;
    std::function<void()> key;
  };

  explicit RowsItem(Actions actions) : actions_(std::move(actions)) {}

  void SetRows(std::vector<std::u16string> rows) { rows_ = std::move(rows); }
  size_t size() const { return rows_.size(); }

  gui::ValueRecord BuildItemOptionList() override { return gui::OptionList{rows_}; }
  ItemValue GetItemValueText() override { return ItemValue::Index(0); }
  bool HasHandler() const override { return true; }
  void OnSelect(const gui::WidgetEvent& event) override {
    // With three rows, 0 to 2 are passed on, while 3, -1 and an event without an int are dropped.
    // An empty list therefore passes on nothing.
    const int* index = event.Get<int>();
    if (index && *index >= 0 && std::cmp_less(*index, rows_.size())) actions_.choose(*index);
  }
  void OnEscape() override { actions_.leave(); }
  void OnKey(engine::ActionCode, gui::KeyReply& reply) override {
    // Marked as handled whatever the key is, even one for which `OnPageKey` does nothing; the page
    // reads the key itself from the GUI context.
    reply.handled = true;
    actions_.key();
  }

 private:
  Actions actions_;
  std::vector<std::u16string> rows_;
};

class PageRoot final : public SetupItemData {
 public:
  PageRoot(std::function<void()> leave, std::function<void()> key) : leave_(std::move(leave)), key_(std::move(key)) {}

  bool HasHandler() const override { return true; }
  void OnEscape() override { leave_(); }
  void OnKey(engine::ActionCode, gui::KeyReply& reply) override {
    reply.handled = true;
    key_();
  }

 private:
  std::function<void()> leave_;
  std::function<void()> key_;
};

// "A.CMO" becomes "~A.CMO.TMP" here and "~A.CMO.OLD" in `SetAsideName`. The extension stays in the
// name, so a profile and a settings text never share a temporary name.
std::u16string UnfinishedName(std::u16string_view name) {
  return std::u16string{kUnfinishedPrefix}.append(name).append(kUnfinishedExtension);
}

std::u16string SetAsideName(std::u16string_view name) {
  return std::u16string{kUnfinishedPrefix}.append(name).append(kSetAsideExtension);
}

// `path` is the full path of the file as it is, `name` the bare new name within the same folder.
// The status of `Close` is returned as well, so a failure that shows only on closing counts as a
// failed rename.
Status RenameFile(const FileSystemList& drives, const std::u16string& path, std::u16string_view name) {
  OpenFile file = TRY(drives.Open(path, kFileModeReadWrite));
  TRY(file.Rename(name));
  return std::move(file).Close();
}

// Of a file that only held a copy: what the user is told is decided already.
void DeleteCopy(const FileSystemList& drives, const std::u16string& path) {
  if (Result<OpenFile> file = drives.Open(path, kFileModeReadWrite))
    Ignore(std::move(*file).Delete(), "a copy that stays behind is only a file too many");
}

// Fails where the drive takes no new files at all, as one without a driver that writes.
Result<OpenFile> StartFile(const FileSystemList& drives, const ProfileFolder& folder, std::u16string_view name) {
  // Creates only the unfinished name, so a refusal here leaves a file under the final name alone.
  // Both savers report this failure with a message of its own, apart from later ones.
  return drives.Open(folder.FileNamed(UnfinishedName(name)), kFileModeCreateNew);
}

// Moves the finished file to `name`, with any older file of that name set aside until the new one has its place: at
// every step one of the two is under the name that the user knows.
Status PutInPlace(const FileSystemList& drives, const ProfileFolder& folder, std::u16string_view name) {
  const std::u16string path = folder.FileNamed(name);
  const std::u16string set_aside = SetAsideName(name);
  // An older file counts as present when it can be opened. For "A.CMO" the steps are then: A.CMO
  // to ~A.CMO.OLD, ~A.CMO.TMP to A.CMO, and ~A.CMO.OLD deleted. Without an older file only the
  // middle step is taken.
  const bool replaces = drives.Open(path).ok();
  if (replaces) TRY(RenameFile(drives, path, set_aside));
  if (const Status placed = RenameFile(drives, folder.FileNamed(UnfinishedName(name)), name); Failed(placed)) {
    if (replaces)
      Ignore(RenameFile(drives, folder.FileNamed(set_aside), name),
             "the save has failed either way, as the user is told");
    return placed;
  }
  if (replaces) DeleteCopy(drives, folder.FileNamed(set_aside));
  return Status::kSuccess;
}

// Writes the file that `StartFile` made, and only then puts it in the place of any older one of that name. A failure
// leaves the older file as it was, and takes the unfinished one away.
Status FinishFile(const FileSystemList& drives, const ProfileFolder& folder, std::u16string_view name,
                  OpenFile unfinished, Bytes content) {
  TRY(SaveWholeFile(std::move(unfinished), content));
  const Status placed = PutInPlace(drives, folder, name);
  if (Failed(placed)) DeleteCopy(drives, folder.FileNamed(UnfinishedName(name)));
  return placed;
}

// One visit to the page. The callbacks in the item tree hold `this`, so the object must neither
// move nor end while the tree is in use.
class ProfilePage {
 public:
  // Starts at the root of the first USB drive, so there must be at least one. `folder_` is made
  // from the member `drives_`, as the parameter has been moved from by then; `drives_` must stay
  // declared before `folder_`, because members are initialized in the order of their declaration.
  ProfilePage(efi::ProfileProvider provider, FileSystemList drives)
      : provider_(provider), drives_(std::move(drives)), folder_(drives_.VolumeName(drives_.UsbVolume(0))) {}

  void Run();

 private:
  void Build();
  void ListFolder();
  void ChooseDrive(size_t ordinal);
  void ChooseEntry(size_t index);
  void LoadProfile(const DirectoryEntry& entry);
  void OnPageKey();
  void SaveProfile();
  void SaveSettingsText();
  void AskToLeave();
  std::optional<std::u16string> AskForName(efi::StringId prompt);
  void TellSaved(const std::u16string& path);

  // The cast holds only after `Build` has put a `RowsItem` at `kFiles`.
  RowsItem& Files() const { return static_cast<RowsItem&>((*tree_)[kFiles].data()); }

  efi::ProfileProvider provider_;
  FileSystemList drives_;
  ProfileFolder folder_;
  // What the file list shows, row for row.
  std::vector<DirectoryEntry> entries_;
  ItemTree tree_;
  bool left_ = false;
};

void ProfilePage::Build() {
  tree_ = BuildItemTree(kLayout, kLook, {MarkLeftOut()});
  SetupItemNode& tree = *tree_;
  tree.SetData<PageRoot>([this] { AskToLeave(); }, [this] { OnPageKey(); });
  SetLabel(tree[kModel], Format(u"%s %a", Text(strings::kProfileModel), kBoardModel));
  SetLabel(tree[kVersion], Format(u"%s %a%a", Text(strings::kProfileVersion), kVersionMajor, kVersionMinor));
  SetLabel(tree[kDate], Format(u"%s%s", Text(strings::kProfileDate), kFirmwareDate));
  SetLabel(tree[kFolderLine], u"");
  const auto leave = [this] { AskToLeave(); };
  const auto key = [this] { OnPageKey(); };
  tree[kDrives]
      .SetData<RowsItem>(RowsItem::Actions{[this](size_t ordinal) { ChooseDrive(ordinal); }, leave, key})
      .SetRows(drives_.UsbNames());
  // The file list gets no rows here; `ListFolder` has to follow, as it does in `Run`.
  tree[kFiles].SetData<RowsItem>(RowsItem::Actions{[this](size_t index) { ChooseEntry(index); }, leave, key});
  SetButton(tree[kExit], strings::kProfileExit, leave);
}

void ProfilePage::ListFolder() {
  // A folder that cannot be read is shown empty, so that the rows always belong to the path above them.
  Result<std::vector<DirectoryEntry>> entries = drives_.ReadDirectory(folder_.path(), kProfileFilters);
  entries_ = entries ? *std::move(entries) : std::vector<DirectoryEntry>{};
  std::vector<std::u16string> rows;
  for (const DirectoryEntry& entry : entries_) rows.push_back(DirectoryLine(entry));
  // Row n must show `entries_[n]`, since `ChooseEntry` uses the index of the chosen row as an
  // index into `entries_`.
  Files().SetRows(std::move(rows));
  static_cast<TextItem&>((*tree_)[kFolderLine].data())
      .SetText(Format(u"%s%s", Text(strings::kProfilePath), folder_.path()));
  // `Run` calls this once before the page is shown. While the list has no widget, only the data is
  // set, and `Run` shows the page afterwards.
  if ((*tree_)[kFiles].widget()) {
    RefreshItems(*tree_);
    ShowItemPage(*tree_, &(*tree_)[kFiles]);
  }
}

void ProfilePage::ChooseDrive(size_t ordinal) {
  // `ordinal` counts the USB drives only, and `UsbVolume` turns it into the number among all
  // volumes that `VolumeName` takes. The new folder is the drive's root, whatever path was open
  // before.
  folder_ = ProfileFolder{drives_.VolumeName(drives_.UsbVolume(ordinal))};
  ListFolder();
}

void ProfilePage::ChooseEntry(size_t index) {
  if (index >= entries_.size()) return;
  // A copy, because `ListFolder` replaces `entries_` and a reference into it would dangle after
  // that.
  const DirectoryEntry entry = entries_[index];
  if (entry.is_folder) {
    // Has to be tested before `Enter`, which refuses "..". At the root `Leave` changes nothing,
    // and the same folder is listed again.
    if (entry.name == kParentFolder) {
      folder_.Leave();
    } else if (!folder_.Enter(entry.name)) {
      return;
    }
    return ListFolder();
  }
  if (ShowMessageBoxById(strings::kProfileTitle, strings::kProfileLoadQuestion, efi::MSGBOX_TYPE_YES_NO))
    LoadProfile(entry);
}

void ProfilePage::LoadProfile(const DirectoryEntry& entry) {
  Result<OpenFile> file = drives_.Open(folder_.FileNamed(entry.name));
  // A failed open is carried over as the status of `content`, so the one check below covers
  // opening, reading and an empty file.
  Result<Buffer> content = file ? ReadWholeFile(*file) : Result<Buffer>{file.status()};
  if (!content || content->empty()) return TellFailure(strings::kProfileReadFailed);
  // For a load the provider is given the address of the page's own buffer, which `content` keeps
  // and frees. For a save it is the other way round: the provider fills in both values.
  size_t size = content->size();
  void* data = content->data();
  const Status loaded = provider_(efi::ProfileOperation::kLoad, &size, &data);
  if (loaded == efi::kProfileDamaged) return TellFailure(strings::kProfileDamaged);
  if (loaded == efi::kProfileForOtherPlatform) return TellFailure(strings::kProfileForOtherPlatform);
  if (loaded == efi::kProfileForOtherProcessor) return TellFailure(strings::kProfileForOtherProcessor);
  TellFailure(Succeeded(loaded) ? strings::kProfileLoaded : strings::kProfileLoadFailed);
}

void ProfilePage::OnPageKey() {
  const efi::KeyRecord key = gui::GetGuiContext().GetLastKey();
  // The shift bits mean something only while `kShiftStateValid` is set; without it F2 counts as
  // pressed alone. Either control key will do.
  const bool control = (key.shift_state & efi::kShiftStateValid) != 0 &&
                       (key.shift_state & (efi::kLeftControl | efi::kRightControl)) != 0;
  switch (key.key.scan_code) {
    case ScanCode::kF2:
      control ? SaveSettingsText() : SaveProfile();
      // The folder is read again however the save ended, also when the user gave no name.
      return ListFolder();
    case ScanCode::kEscape:
      return AskToLeave();
    case ScanCode::kF12:
      return DispatchLastKeyAsHotKey();
    default:
      return;
  }
}

std::optional<std::u16string> ProfilePage::AskForName(efi::StringId prompt) {
  // Room for 20 characters and the closing zero. It starts zero-filled, so a buffer that nothing
  // was typed into reads as an empty name.
  std::array<char16_t, kLongestName + 1> typed{};
  ShowEditBox(engine::kEngineStrings, strings::kProfileTitle, prompt, typed);
  std::u16string name = TextFromBytes(std::as_bytes(std::span{typed}));
  // No name means that nothing is to be saved and is passed over in silence. A name such as "a:b"
  // is reported, but gives the caller the same empty result.
  if (name.empty()) return std::nullopt;
  if (!IsPlainName(name)) {
    TellFailure(strings::kProfileSaveFailed);
    return std::nullopt;
  }
  return name;
}

void ProfilePage::TellSaved(const std::u16string& path) {
  ShowMessageBox(strings::kProfileSaved, Format(Text(strings::kProfileSavedAs), path));
}

void ProfilePage::SaveSettingsText() {
  const std::optional<std::u16string> name = AskForName(strings::kProfileSaveTextQuestion);
  if (!name) return;
  const std::vector<std::u16string> lines = BuildSettingsList();
  if (lines.empty()) return;
  const std::u16string file_name = *name + std::u16string{kSettingsSuffix};
  Result<OpenFile> file = StartFile(drives_, folder_, file_name);
  if (!file) return Tell(strings::kOcProfile, strings::kDriveFormatUnsupported);
  const Result<Buffer> text = BuildSettingsText(GetTime().value_or(efi::Time{}), lines);
  const Status saved = text ? FinishFile(drives_, folder_, file_name, *std::move(file), text->bytes()) : text.status();
  if (Failed(saved)) return TellFailure(strings::kProfileSaveFailed);
  TellSaved(folder_.FileNamed(file_name));
}

void ProfilePage::SaveProfile() {
  const std::optional<std::u16string> name = AskForName(strings::kProfileSaveQuestion);
  if (!name) return;
  size_t size = 0;
  void* data = nullptr;
  const Status made = provider_(efi::ProfileOperation::kSave, &size, &data);
  // Takes over the provider's pool memory before anything is checked, so that every return below
  // frees it. A success that comes with a null pointer or a size of 0 is treated as a failure.
  const PoolPtr<std::byte> content{static_cast<std::byte*>(data)};
  if (Failed(made) || !content || size == 0) return TellFailure(strings::kProfileSaveFailed);
  const std::u16string file_name = *name + std::u16string{kProfileExtension};
  // Started only after the provider has delivered, so a profile that could not be made leaves no
  // file behind.
  Result<OpenFile> file = StartFile(drives_, folder_, file_name);
  if (!file) return Tell(strings::kOcProfile, strings::kDriveFormatUnsupported);
  if (Failed(FinishFile(drives_, folder_, file_name, *std::move(file), {content.get(), size})))
    return TellFailure(strings::kProfileSaveFailed);
  TellSaved(folder_.FileNamed(file_name));
}

void ProfilePage::AskToLeave() {
  if (ShowMessageBoxById(strings::kProfileExitQuestion, strings::kEmpty, efi::MSGBOX_TYPE_YES_NO)) {
    // Set before the loop is stopped, because `Run` starts the loop again as long as this is
    // false.
    left_ = true;
    gui::GetGuiContext().StopNestedLoop();
  }
}

void ProfilePage::Run() {
  SetupItemNode& previous = CurrentPage();
  // The item and the focused view are held weakly, since either may be gone by the time the page
  // closes. The page before is held by plain reference and has to outlive this one.
  const WeakPtr<SetupItemNode> previous_item = CurrentItem();
  const WeakPtr<gui::CView> previous_focus = gui::GetFocusManager().Find(gui::FocusSearch::kFocused);
  Build();
  ListFolder();
  SetCurrentPage(*tree_);
  SetCurrentItem(&(*tree_)[kFiles]);
  ShowItemPage(*tree_, &(*tree_)[kFiles]);
  // Every dialog on the page stops the one nested loop when it ends; only leaving ends the page.
  while (!left_) gui::GetGuiContext().RunNestedLoop();
  // Moves the current page and item off `tree_` while it still exists; it goes with this object,
  // soon after `Run` returns.
  SetCurrentPage(previous);
  SetCurrentItem(previous_item.get());
  ShowItemPage(previous, previous_item.get());
  if (previous_focus) gui::GetFocusManager().SetFocus(previous_focus.get());
}

}  // namespace

Status RunProfilePage(efi::ProfileProvider provider) {
  Result<FileSystemList> drives = FileSystemList::Find();
  // `ProfilePage` opens USB drive 0 at once, so an empty list must not reach it.
  if (!drives || drives->usb_count() == 0) return Status::kUnsupported;
  ProfilePage{provider, *std::move(drives)}.Run();
  return Status::kSuccess;
}

Result<Buffer> BuildSettingsText(const efi::Time& time, const std::vector<std::u16string>& lines) {
  std::u16string text{kByteOrderMark};
  text +=
      Format(u"[%04d/%02d/%02d %02d:%02d:%02d]", time.year, time.month, time.day, time.hour, time.minute, time.second);
  text += kLineBreak;
  // The limit applies to each line without its break: of a line of 120 characters the first 99 are
  // written, then CR and LF.
  for (const std::u16string& line : lines) text.append(line.substr(0, kLongestSettingsLine)).append(kLineBreak);
  return Buffer::CopyOf(TextBytes(text));
}

}  // namespace velk::frontend
