#include "boot/flow/boot_flow_table.h"

#include <algorithm>

#include "boot/devices/short_paths.h"
#include "boot/display/blt_image.h"
#include "boot/display/image_placement.h"
#include "boot/launch/launch.h"
#include "boot/passwords/setup_passwords.h"
#include "boot/screen/console_start.h"
#include "engine/access_level.h"
#include "engine/forms/board_forms.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/startup_state.h"
#include "graphics/decoders/bmp.h"
#include "platform/protocols.h"
#include "textui/boxes/message_boxes.h"
#include "uefi/board/startup_hooks.h"

namespace velk::boot {

struct BootFlowRecord {
  struct Page {
    uint16_t form_class = 0;  // 0 for no page.
    efi::FormId form = 0;
    uint16_t subclass = 0;
  };

  BootFlow flow;
  Page page{};
  efi::StringId message = 0;
  uint16_t message_seconds = 0;  // 0 leaves the message on the screen.
  bool stay_in_setup = false;
  bool retry_on_failure = false;
  bool fallback_boot = false;
  bool skip_wait = false;
  BootFlowCallback callback = nullptr;
};

namespace {

constexpr VariableId kTpmBootFlow{u"TPMBootFlow", "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid};
constexpr Guid kBeforeShellFallbackGroup = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;

struct FormName {
  Guid form_set;
  efi::FormId form;
};

constexpr efi::FormId kUnlistedBoardForm = 10019;
constexpr FormName kFormsWithoutTab[] = {{engine::kBoardFormSet, engine::kRootForm},
                                         {engine::kBoardFormSet, kUnlistedBoardForm},
                                         {"941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid, 0}};

Status RequestBootMenu(Startup& startup, const BootFlowRecord& /*row*/) {
  const PasswordsSet passwords = GetPasswordsSet();
  if (passwords.user && (!passwords.administrator || engine::GetAccessLevel() == engine::AccessLevel::kUser)) {
    return Status::kSuccess;
  }
  engine::SetStartupPhase(engine::STARTUP_PHASE_BOOT_MENU);
  startup.enter_setup_request = true;
  return Status::kSuccess;
}

Status BootHotKeyOption(Startup& startup, const BootFlowRecord& /*row*/) {
  const auto number = startup.hot_key_boot_option;
  return number ? BootOptionByNumber(startup, *number) : Status::kNotFound;
}

Status RunHotKeyCallback(Startup& startup, const BootFlowRecord& row) {
  return startup.hot_key_callback ? startup.hot_key_callback(startup, row) : Status::kSuccess;
}

Status SetFastBootFlow(Startup& startup, const BootFlowRecord& /*row*/) {
  startup.boot_flow_request = BOOT_FLOW_FAST_BOOT;
  return Status::kSuccess;
}

// The board gives no size, so the file's own header has to be believed.
Status DrawBmpAt(const void* file, size_t x, size_t y) {
  using graphics::BmpHeader;
  if (!file || TRY(ReadAt<uint16_t>(BytesAt(file, sizeof(uint16_t)), 0)) != BmpHeader::kSignature) {
    return Status::kUnsupported;
  }
  const auto size = TRY(ReadAt<uint32_t>(BytesAt(file, offsetof(BmpHeader, reserved)), offsetof(BmpHeader, file_size)));
  BltImageAtPosition(TRY(BmpToBltBuffer(BytesAt(file, size))),
                     {ImagePosition::kCustom, static_cast<int64_t>(x), static_cast<int64_t>(y)});
  return Status::kSuccess;
}

Status DrawBootFlowImage(Startup& /*startup*/, const BootFlowRecord& /*row*/) {
  auto* source = TRY(LocateProtocol<efi::BootFlowImageProtocol>());
  size_t x = 0;
  size_t y = 0;
  const void* file = nullptr;
  TRY(source->GetImage(source, &x, &y, &file));
  Ignore(DrawBmpAt(file, x, y), "a picture that cannot be drawn leaves the screen as it was");
  return source->ReleaseImage(source);
}

constexpr efi::FormId kFirstForm = 1;
constexpr BootFlowRecord::Page kStartPage{.form_class = 1, .form = engine::kStartForm};

constexpr BootFlowRecord kBootFlowTable[] = {
    {.flow = BOOT_FLOW_NORMAL},
    {.flow = BOOT_FLOW_FLASH_UPDATE, .page = kStartPage},
    {.flow = BOOT_FLOW_FLASH_UPDATE_2, .page = kStartPage},
    {.flow = BOOT_FLOW_SETUP_CLASS_F00C, .page = {.form_class = 0xF00C, .form = kFirstForm}, .stay_in_setup = true},
    {.flow = BOOT_FLOW_SETUP_CLASS_40, .page = {.form_class = 0x40, .form = kFirstForm}},
    {.flow = BOOT_FLOW_SETUP_CLASS_79, .page = {.form_class = 0x79, .form = kFirstForm}},
    {.flow = BOOT_FLOW_ENTER_SETUP, .page = kStartPage},
    {.flow = BOOT_FLOW_SHOW_IMAGE, .callback = DrawBootFlowImage},
    {.flow = BOOT_FLOW_HOTKEY_BOOT, .callback = BootHotKeyOption},
    {.flow = BOOT_FLOW_BOOT_MENU, .callback = RequestBootMenu},
    {.flow = BOOT_FLOW_HOTKEY_CALLBACK, .callback = RunHotKeyCallback},
    {.flow = BOOT_FLOW_NO_WAIT_RETRY, .retry_on_failure = true, .skip_wait = true},
    {.flow = BOOT_FLOW_FAST_BOOT, .fallback_boot = true, .skip_wait = true, .callback = SetFastBootFlow},
};

const BootFlowRecord* CurrentRow() {
  const BootFlow tpm_flow = ReadVariableAs<BootFlow>(kTpmBootFlow).value_or(BOOT_FLOW_NORMAL);
  const BootFlow flow = tpm_flow != BOOT_FLOW_NORMAL ? tpm_flow : StoredBootFlow();
  const auto* row = std::ranges::find(kBootFlowTable, flow, &BootFlowRecord::flow);
  return row == std::end(kBootFlowTable) ? nullptr : row;
}

void SelectStartPageForBootFlow(Startup& startup, BootFlowRecord::Page wanted) {
  const auto page = std::ranges::find_if(engine::Pages(), [&](const engine::PageRecord& each) {
    const engine::FormSetRecord& form_set = engine::CurrentTables().form_sets[each.form_set_index];
    return form_set.form_class == wanted.form_class && form_set.subclass == wanted.subclass &&
           each.form_id == wanted.form;
  });
  if (page == engine::Pages().end()) return;
  startup.enter_setup_request = true;
  startup.start_page_index = static_cast<uint32_t>(page - engine::Pages().begin());
}

void ShowMessage(const BootFlowRecord& row) {
  if (!RestartTextConsole()) return;
  efi::Event timer = nullptr;
  Ignore(textui::DisplayTimedInfoBox(nullptr, engine::EngineText(row.message).c_str(), row.message_seconds, &timer),
         "the box only tells; the flow goes on when it cannot be shown");
}

void BootFallbacks(Startup& startup) {
  Ignore(LaunchFileOnAnyVolume(startup, kRemovableMediaBootFile),
         "the flow goes on to setup when nothing could be started");
  SignalEventGroup(kBeforeShellFallbackGroup);
  Ignore(LaunchFirmwareVolumeFile(startup, kShellFile), "the flow goes on to setup when nothing could be started");
}

void Reshape(engine::PageRecord& page, const Guid& form_set) {
  const auto names_page = [&](const FormName& name) { return name.form_set == form_set && name.form == page.form_id; };
  if (form_set == engine::kBoardFormSet && std::ranges::contains(engine::kMainForms, page.form_id)) {
    page.parent_page = engine::kRootPage;
  }
  if (std::ranges::any_of(kFormsWithoutTab, names_page)) {
    page.flags = (page.flags | engine::kPageHasNoTab) & ~engine::kPageOfOtherDriver;
  }
}

}  // namespace

Status ProcessBootFlowEntry(Startup& startup) {
  const BootFlowRecord* row = CurrentRow();
  if (!row) return Status::kSuccess;
  const Status status = row->callback ? row->callback(startup, *row) : Status::kSuccess;
  if (row->message != 0) ShowMessage(*row);
  if (row->page.form_class != 0) SelectStartPageForBootFlow(startup, row->page);
  if (!row->skip_wait) return row->stay_in_setup ? Status::kUnsupported : status;
  startup.enter_setup_request = false;
  return Status::kNotStarted;
}

Status ProcessBootFlowFailure(Startup& startup) {
  const BootFlowRecord* row = CurrentRow();
  if (!row) return Status::kSuccess;
  if (row->page.form_class != 0) {
    SelectStartPageForBootFlow(startup, row->page);
    return Status::kNotStarted;
  }
  if (row->fallback_boot) BootFallbacks(startup);
  return row->retry_on_failure ? Status::kNotStarted : Status::kUnsupported;
}

void PrepareSetupForBootFlow() {
  engine::EditCurrentTables([](engine::FormTables& tables) {
    for (engine::PageRecord& page : tables.pages) Reshape(page, tables.form_sets[page.form_set_index].guid);
  });
}

}  // namespace velk::boot
