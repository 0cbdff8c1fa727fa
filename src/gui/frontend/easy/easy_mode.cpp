#include "gui/frontend/easy/easy_mode.h"

#include <algorithm>
#include <array>

#include "base/color_escape.h"
#include "boot/board_setup.h"
#include "boot/item_control.h"
#include "boot/options/boot_list.h"
#include "boot/options/device_category.h"
#include "boot/records/option_tables.h"
#include "engine/hii_strings.h"
#include "engine/settings/save.h"
#include "engine/variables/variable_cache.h"
#include "gui/framework/display/screen_factors.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/advanced/faq_popup.h"
#include "gui/frontend/advanced/language.h"
#include "gui/frontend/dialogs/boot_menu.h"
#include "gui/frontend/dialogs/change_log.h"
#include "gui/frontend/dialogs/confirm_actions.h"
#include "gui/frontend/dialogs/hot_keys.h"
#include "gui/frontend/easy/easy_choices.h"
#include "gui/frontend/easy/easy_layout.h"
#include "gui/frontend/hardware/fan_chart_scale.h"
#include "gui/frontend/hardware/fan_control.h"
#include "gui/frontend/hardware/fan_page.h"
#include "gui/frontend/hardware/hardware_info.h"
#include "gui/frontend/hardware/reading_colours.h"
#include "gui/frontend/hardware/storage_list.h"
#include "gui/frontend/hardware/tuning_preset.h"
#include "gui/frontend/items/event_handler.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/pages/feature_pages.h"
#include "gui/widgets/containers/reorder_containers.h"
#include "gui/widgets/pictures/curve_preview.h"
#include "gui/widgets/pictures/fan_curve_chart.h"
#include "gui/widgets/pictures/slide_image.h"
#include "gui/widgets/pictures/spin_animation.h"
#include "platform/board_config.h"
#include "platform/debug.h"
#include "platform/protocols.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

using namespace easy;
using gui::WidgetState;

// The readings that the page takes in turn, one at each tick, since a sensor can be slow.
struct ValueRow {
  SystemInfo source;
  NodeId value;
};

constexpr ValueRow kValueRows[] = {
    {SystemInfo::kCpuFan, FanValueId(0)},
    {SystemInfo::kChassisFan1, FanValueId(1)},
    {SystemInfo::kChassisFan2, FanValueId(2)},
    {SystemInfo::kCoreVoltage, kCoreVoltageValue},
    {SystemInfo::kBoardTemperature, kBoardTemperatureValue},
};
static_assert(BoardInfoProviders::kFanCount <= std::size(kValueRows));

// The level's arc, and the mark in its middle.
struct TuningLook {
  efi::StringId name;
  uint16_t arc;
  uint16_t mark;
  graphics::Colour colour;
};

constexpr TuningLook kTuningLooks[] = {
    {strings::kTuningPowerSaving, pictures::kTuningLevel0, pictures::kTuningMark0, 0xFF6CE55A},
    {strings::kTuningNormal, pictures::kTuningLevel1, pictures::kTuningMark1, 0xFFFFFFFF},
    {strings::kTuningOptimal, pictures::kTuningLevel2, pictures::kTuningMark2, 0xFFFF0037},
    {strings::kTuningCustomised, pictures::kTuningLevel3, pictures::kTuningMark3, 0xFF1CECFE},
};
static_assert(std::size(kTuningLooks) == kTuningPresetStates);

constexpr uint8_t kNoLevelShown = UINT8_MAX;
// The processors of these families cannot take the first preset.
constexpr uint8_t kFamiliesWithoutFirstPreset[] = {3, 4, 5};
// A fan below this speed turns its picture more slowly.
constexpr uint64_t kSlowFanRpm = 1000;
// The history graph of the processor's temperature reaches its top at this many degrees.
constexpr uint16_t kHistoryFullScale = 100;

// What easy mode keeps while setup runs: the page stays built, and the choices last until they are saved or dropped.
struct EasyMode {
  ItemTree tree;
  uint8_t chosen_level = 0;
  uint8_t shown_level = kNoLevelShown;
  size_t position = 0;
  std::array<uint64_t, BoardInfoProviders::kFanCount> fan_rpm{};
  bool enlarged = false;
};

EasyMode& State() { return SetupRun::Current().Get<EasyMode>(); }
SetupItemNode& Item(NodeId id) { return (*State().tree)[id]; }

template <typename Widget>
Widget* WidgetOf(NodeId id) {
  return State().tree ? Item(id).WidgetAs<Widget>() : nullptr;
}

TextItem& TextOf(NodeId id) { return static_cast<TextItem&>(Item(id).data()); }
void SetText(NodeId id, std::u16string_view text) { TextOf(id).SetText(text); }

// A line of a reading, dimmed and in one colour while there is nothing to read.
class ReadingLine final : public TextItem {
 public:
  void Show(std::u16string_view text) {
    const std::u16string plain = StripColorEscapes(text);
    absent_ = plain.ends_with(kNoReading);
    SetText(absent_ ? std::u16string_view{plain} : text);
  }
  WidgetState GetItemState() override { return absent_ ? WidgetState::kInactive : WidgetState::kNormal; }

 private:
  bool absent_ = false;
};

void ShowReading(NodeId id, std::u16string_view text) { static_cast<ReadingLine&>(Item(id).data()).Show(text); }

std::u16string TextOrNotAvailable(const std::optional<SystemInfoText>& info) {
  return info ? info->text : engine::EngineText(strings::kNotAvailable);
}

std::u16string InfoText(SystemInfo item) { return TextOrNotAvailable(GetSystemInfoText(item)); }

TuningSteps Steps() {
  const uint8_t family = ReadBoardConfigByte().family_code;
  return {.levels = static_cast<uint8_t>(kTuningPresetStates),
          .skips_first = std::ranges::contains(kFamiliesWithoutFirstPreset, family) || GetCpuModelFlag()};
}

uint8_t ReadTuningLevel() {
  const auto preset = std::to_underlying(GetTuningPreset().value_or(TuningPreset::kNormal));
  return std::min<uint8_t>(preset, kTuningPresetStates - 1);
}

// --- The title ---------------------------------------------------------------------------------------------------

struct TitlePicture {
  NodeId id;
  uint16_t frames;
};

// The ring's ticks turn both.
constexpr TitlePicture kTitlePictures[] = {{kTitleOrbit, pictures::kTitleOrbitFrames},
                                           {kTitleCore, pictures::kTitleCoreFrames}};
constexpr uint16_t kTitleFrameCount = 28;

void ShowTitleFrame(uint64_t tick) {
  for (const TitlePicture& picture : kTitlePictures) {
    if (auto* spinner = WidgetOf<gui::CSpinAnimation>(picture.id)) spinner->ShowFrame(tick);
  }
}

void StartTitle() {
  for (const TitlePicture& picture : kTitlePictures) {
    if (auto* spinner = WidgetOf<gui::CSpinAnimation>(picture.id)) spinner->SetFrames(picture.frames, kTitleFrameCount);
  }
  auto* ring = WidgetOf<gui::CSpinAnimation>(kTitleOrbit);
  if (!ring) return;
  ring->SetSpeed(gui::SpinSpeed::kMedium);
  ring->SetTickCallback(ShowTitleFrame);
  ring->Run(true);
}

// Back at the first frames.
void StopTitle() {
  if (auto* ring = WidgetOf<gui::CSpinAnimation>(kTitleOrbit)) ring->Run(false);
  ShowTitleFrame(0);
}

// --- The tuning preset -------------------------------------------------------------------------------------------

// From the picture shown before, unless the page is showing its first.
void ShowSlide(NodeId id, uint16_t picture, bool slides) {
  auto* slide = WidgetOf<gui::CSlideImage>(id);
  if (!slide) return;
  slide->SetImageId(picture);
  if (slides) slide->StartTransition();
}

void ShowTuningLevel() {
  EasyMode& easy = State();
  if (easy.shown_level == easy.chosen_level) return;
  const TuningLook& look = kTuningLooks[easy.chosen_level];
  TextOf(kTuningName).SetText(look.name);
  if (gui::CWidget* name = Item(kTuningName).widget()) {
    using gui::Attribute;
    name->ApplyAttributes(std::array{gui::AttributeEntry{Attribute::kTextColour, look.colour},
                                     gui::AttributeEntry{Attribute::kFocusedTextColour, look.colour},
                                     gui::AttributeEntry{Attribute::kHoverTextColour, look.colour},
                                     gui::AttributeEntry{Attribute::kHoverFocusedTextColour, look.colour}});
  }
  const bool slides = easy.shown_level != kNoLevelShown;
  ShowSlide(kTuningArc, look.arc, slides);
  ShowSlide(kTuningMark, look.mark, slides);
  easy.shown_level = easy.chosen_level;
  RefreshItems(*easy.tree);
}

// Advanced mode, a load of defaults or leaving without saving may have changed the preset's settings since.
void ReadChosenLevel() {
  RefreshTuningPreset();
  State().chosen_level = ReadTuningLevel();
}

// After a new build of the page, or a new choice from elsewhere: the arc shows it without a transition.
void ShowTuningLevelAnew() {
  State().shown_level = kNoLevelShown;
  ShowTuningLevel();
}

void StepTuning(uint8_t (*step)(uint8_t, TuningSteps)) {
  State().chosen_level = step(State().chosen_level, Steps());
  ShowTuningLevel();
}

// --- The memory profile ------------------------------------------------------------------------------------------

const efi::MemoryProfileProtocol* MemoryProfile() {
  return LocateProtocol<efi::MemoryProfileProtocol>().value_or(nullptr);
}

std::u16string ProfileName(const MemoryProfileChoices& choices) {
  const efi::MemoryProfileProtocol* protocol = MemoryProfile();
  const char16_t* name = protocol && choices.current != choices.disabled() ? protocol->GetName() : nullptr;
  return name ? std::u16string{name} : engine::EngineText(strings::kDisabled);
}

class MemoryProfileItem final : public SetupItemData {
 public:
  gui::ValueRecord BuildItemOptionList() override {
    gui::OptionList list;
    for (const efi::StringId entry : ListMemoryProfiles(MemoryProfile()).entries)
      list.options.push_back(engine::EngineText(entry));
    return list;
  }
  ItemValue GetItemValueText() override { return ItemValue::Index(ListMemoryProfiles(MemoryProfile()).current); }
  bool HasHandler() const override { return true; }
  // The protocol is told the entry's index, "Disabled" included: with a kind of support that it does not know, 0.
  void OnSelect(const gui::WidgetEvent& event) override {
    SetCurrentItem(&node());
    const int* index = event.Get<int>();
    const efi::MemoryProfileProtocol* protocol = MemoryProfile();
    const MemoryProfileChoices choices = ListMemoryProfiles(protocol);
    if (!index || !protocol || *index < 0 || std::cmp_greater_equal(*index, choices.entries.size())) return;
    if (const Status status = protocol->Select(static_cast<uint8_t>(*index)); Failed(status))
      LogFailure(u"Choosing the memory profile", status);
    SetText(kProfileName, ProfileName(ListMemoryProfiles(protocol)));
    RefreshItems(*State().tree);
  }
};

// --- The fans and the readings -----------------------------------------------------------------------------------

void ShowFanIcons(bool run) {
  const EasyMode& easy = State();
  for (size_t fan = 0; fan < easy.fan_rpm.size(); ++fan) {
    auto* icon = WidgetOf<gui::CSpinAnimation>(FanIconId(fan));
    if (!icon) continue;
    const uint64_t rpm = easy.fan_rpm[fan];
    if (!run || rpm == 0) {
      icon->Run(false);
      if (rpm == 0) icon->SetStillImage(pictures::kFanStopped);
      continue;
    }
    icon->SetStillImage(0);
    icon->SetSpeed(rpm < kSlowFanRpm ? gui::SpinSpeed::kTenFrames : gui::SpinSpeed::kSixFrames);
    if (!icon->IsRunning()) icon->Run(true);
  }
}

void TakeReading(const ValueRow& row) {
  const auto info = GetSystemInfoText(row.source);
  ShowReading(row.value, TextOrNotAvailable(info));
  const auto fan = std::to_underlying(row.source) - std::to_underlying(SystemInfo::kCpuFan);
  if (fan < State().fan_rpm.size()) State().fan_rpm[fan] = info ? info->fan_rpm : 0;
}

uint16_t CpuDegrees() {
  return static_cast<uint16_t>(
      std::clamp<int64_t>(ReadHardwareValue(HardwareValue::kCpuDegrees), 0, kHistoryFullScale));
}

// One more column of the temperature's history, with the oldest one dropped.
void RecordCpuTemperature() {
  SetText(kCpuTemperatureValue, InfoText(SystemInfo::kCpuTemperature));
  auto* history = WidgetOf<gui::CCurvePreview>(kCpuHistory);
  const std::span<uint16_t> samples = history ? history->EditSamples() : std::span<uint16_t>{};
  if (samples.empty()) return;
  std::ranges::rotate(samples, samples.begin() + 1);
  samples.back() = CpuDegrees();
}

// Until there is a history, the graph shows the temperature of now throughout.
void StartHistory() {
  auto* history = WidgetOf<gui::CCurvePreview>(kCpuHistory);
  const std::span<uint16_t> samples = history ? history->EditSamples() : std::span<uint16_t>{};
  if (!samples.empty() && std::ranges::all_of(samples, [](uint16_t sample) { return sample == 0; }))
    std::ranges::fill(samples, CpuDegrees());
}

void TakeAllReadings() {
  std::ranges::for_each(kValueRows, TakeReading);
  SetText(kCpuTemperatureValue, InfoText(SystemInfo::kCpuTemperature));
}

// Goes round the readings, one at each tick, and shows them all when it has gone round.
class TickerItem final : public SetupItemData {
 public:
  bool HasHandler() const override { return true; }
  void OnTick() override {
    EasyMode& easy = State();
    if (!IsEasyModeShown() || !IsTickRefreshAllowed()) return;
    TakeReading(kValueRows[easy.position]);
    easy.position = (easy.position + 1) % std::size(kValueRows);
    if (easy.position != 0) return;
    RecordCpuTemperature();
    ShowFanIcons(true);
    RefreshItems(*easy.tree);
  }
};

// --- The boot priority -------------------------------------------------------------------------------------------

// Floppies and USB devices both show the picture of removable media.
constexpr NodeId BootItemId(boot::BootDeviceCategory category) {
  switch (category) {
    case boot::BootDeviceCategory::kOptical:
      return kBootDisc;
    case boot::BootDeviceCategory::kFloppy:
    case boot::BootDeviceCategory::kUsb:
      return kBootRemovable;
    case boot::BootDeviceCategory::kHardDrive:
      break;
  }
  return kBootDrive;
}

// The options of the cached order that the list shows: those that exist and are not hidden.
boot::OptionTable& BootOptions() { return SetupRun::Current().startup.boot_options; }

std::vector<uint16_t> ShownOptions(std::span<const uint16_t> order) {
  boot::OptionTable& options = BootOptions();
  std::vector<uint16_t> shown;
  for (const uint16_t number : order) {
    const boot::BootOptionRecord* option = options.Find(number);
    if (number != UINT16_MAX && number != options.disabled_value() && option && !option->IsHidden())
      shown.push_back(number);
  }
  return shown;
}

boot::Order CachedBootOrder() { return BootOptions().CurrentOrder(); }

void BuildBootItems();

// The cache takes an order one entry at a time, each edit moving the entry that held the value into its place.
Status WriteBootOrder(std::span<const uint16_t> order) {
  for (size_t place = 0; place < order.size(); ++place) {
    const boot::Order now = CachedBootOrder();
    if (place < now.size() && now[place] == order[place]) continue;
    TRY(engine::WriteCachedValue(engine::kBootOrderVariable, place * sizeof(uint16_t), BytesOf(order[place])));
  }
  return std::ranges::equal(CachedBootOrder(), order) ? Status::kSuccess : Status::kDeviceError;
}

// The row that stands for the option, or null.
SetupItemNode* FindBootRow(uint16_t number);
std::optional<uint16_t> FocusedBootOption();

// Each drop goes into the cache at once, so that it cannot later undo an edit made in advanced mode. The list is then
// built anew in the new order, with the moved option focused.
void StoreBootPriority(std::span<const uint16_t> dropped, std::optional<uint16_t> moved) {
  const boot::Order order = CachedBootOrder();
  const auto arranged = ArrangeBootOrder(order, ShownOptions(order), dropped);
  if (!arranged || *arranged == order) return;
  if (const Status status = WriteBootOrder(*arranged); Failed(status)) LogFailure(u"Keeping the boot priority", status);
  BuildBootItems();
  ShowItemPage(*State().tree, moved ? FindBootRow(*moved) : nullptr);
}

// The list's ids are the option numbers of its rows, in their order.
class BootListItem final : public SetupItemData {
 public:
  ItemValue GetItemValueText() override {
    const std::vector<uint16_t> shown = ShownOptions(CachedBootOrder());
    return ItemValue::Of(gui::VALUE_STRING_3, std::as_bytes(std::span{shown}));
  }
  bool HasHandler() const override { return true; }
  void OnSelect(const gui::WidgetEvent& event) override {
    if (const auto* ids = event.Get<std::span<const uint16_t>>()) StoreBootPriority(*ids, FocusedBootOption());
  }
};

// A row of the list.
class BootItem final : public TextItem {
 public:
  explicit BootItem(uint16_t number) : number_(number) {}

  uint16_t number() const { return number_; }
  bool TakesFocus() override { return true; }

 private:
  uint16_t number_;
};

// + and - move an option by one place, for those who have no pointer.
void MoveBootOption(uint16_t number, int places) {
  std::vector<uint16_t> shown = ShownOptions(CachedBootOrder());
  const auto at = std::ranges::find(shown, number);
  const auto to = at - shown.begin() + places;
  if (at == shown.end() || to < 0 || std::cmp_greater_equal(to, shown.size())) return;
  std::iter_swap(at, shown.begin() + to);
  StoreBootPriority(shown, number);
}

SetupItemNode* FindBootRow(uint16_t number) {
  for (const auto& row : Item(kBootList).children()) {
    if (static_cast<const BootItem&>(row->data()).number() == number) return row.get();
  }
  return nullptr;
}

std::optional<uint16_t> FocusedBootOption() {
  const gui::CView* focused = gui::GetFocusManager().Find(gui::FocusSearch::kFocused);
  for (const auto& row : Item(kBootList).children()) {
    if (row->view() && row->view() == focused) return static_cast<const BootItem&>(row->data()).number();
  }
  return std::nullopt;
}

void BuildBootItems() {
  SetupItemNode& list = Item(kBootList);
  if (list.view()) list.DestroyItemWidgets();
  list.RemoveChildItems();
  list.SetData<BootListItem>();
  for (const uint16_t number : ShownOptions(CachedBootOrder())) {
    const boot::BootOptionRecord& option = *BootOptions().Find(number);
    list.AppendChildItem(BootItemId(boot::GetBootDeviceCategory(&option)), gui::WIDGET_TYPE_TEXT_BUTTON)
        .SetData<BootItem>(number)
        .SetText(boot::GetBootOptionName(option));
  }
  ApplyAttributeTable(list, kLook);
  list.Raise(UpdateLevel::kFull);
}

void PlaceBootCard() {
  const BootCardPlace& place = State().enlarged ? kEnlargedBootCard : kNormalBootCard;
  if (gui::CView* area = Item(kBootArea).view()) {
    area->SetY(gui::ScaleY(place.y));
    area->SetHeight(gui::ScaleY(place.height));
  }
  if (gui::CView* list = Item(kBootList).view()) list->SetHeight(gui::ScaleY(place.list_height));
  if (auto* list = WidgetOf<gui::CScrollReorderContainer>(kBootList)) list->ResetScroll();
  RefreshItems(*State().tree);
}

// --- The page ----------------------------------------------------------------------------------------------------

WidgetState ShownIf(bool shown) { return shown ? WidgetState::kNormal : WidgetState::kHidden; }

// A part of the tuning card, which the enlarged boot priority covers.
class TuningPart final : public TextItem {
 public:
  using TextItem::TextItem;
  WidgetState GetItemState() override { return ShownIf(!State().enlarged); }
};

struct TuningPartRow {
  NodeId id;
  efi::StringId text;
  void (*on_select)();
};

void ChooseNextLevel() { StepTuning(NextTuningLevel); }
void ChoosePreviousLevel() { StepTuning(PreviousTuningLevel); }

constexpr TuningPartRow kTuningPartRows[] = {
    {kTuningCard, 0, nullptr},
    {kTuningIcon, 0, nullptr},
    {kTuningTitle, strings::kTuningTitle, nullptr},
    {kTuningTop, strings::kTuningPerformance, nullptr},
    {kTuningArc, 0, ChooseNextLevel},
    {kTuningMark, 0, ChooseNextLevel},
    {kTuningLeft, strings::kTuningQuiet, nullptr},
    {kTuningRight, strings::kTuningEnergySaving, nullptr},
    {kTuningName, strings::kTuningNormal, ChooseNextLevel},
    {kTuningPrevious, 0, ChoosePreviousLevel},
    {kTuningNext, 0, ChooseNextLevel},
};

class CardItem final : public SetupItemData {
 public:
  explicit CardItem(bool shown_when_enlarged) : shown_when_enlarged_(shown_when_enlarged) {}
  WidgetState GetItemState() override { return ShownIf(State().enlarged == shown_when_enlarged_); }

 private:
  bool shown_when_enlarged_;
};

// Its note shows while the pointer is over it, and after a click.
class FaqButton final : public TextItem {
 public:
  FaqButton() : TextItem(strings::kFaqButton, [] { ShowFaqPopup(true); }) {}
  void OnHover(bool entered) override { ShowFaqPopup(entered); }
};

// Gets the keys that no widget has used.
class EasyRoot final : public SetupItemData {
 public:
  bool HasHandler() const override { return true; }
  void OnEscape() override { ConfirmExitWithoutSaving(); }
  void OnKey(engine::ActionCode action, gui::KeyReply& reply) override {
    const auto option = FocusedBootOption();
    if (!option || (action != engine::ACTION_PLUS && action != engine::ACTION_MINUS))
      return SetupItemData::OnKey(action, reply);
    reply.handled = true;
    MoveBootOption(*option, action == engine::ACTION_MINUS ? 1 : -1);
  }
};

constexpr NodeId kInformationLines[] = {kBoardLine, kProcessorLine, kSpeedLine, kMemoryLine, kProfileName};

// At each showing, since the language may have changed.
void FillInformation() {
  const auto line = [](NodeId id, std::u16string_view text) { SetText(id, text); };
  line(kProfileName, ProfileName(ListMemoryProfiles(MemoryProfile())));
  line(kBoardLine, InfoText(SystemInfo::kBoardAndVersion));
  line(kProcessorLine, InfoText(SystemInfo::kProcessorName));
  line(kSpeedLine, engine::EngineText(strings::kEasySpeed) + InfoText(SystemInfo::kProcessorSpeed));
  line(kMemoryLine, engine::EngineText(strings::kEasyMemory) + InfoText(SystemInfo::kMemorySummary));
  for (size_t slot = 0; slot < BoardInfoProviders::kMemorySlotCount; ++slot)
    ShowReading(DimmLineId(slot), GetDimmText(slot).value_or(engine::EngineText(strings::kNotAvailable)));
}

// While the controller is off, the list of its ports stays empty.
void FillStorage(SetupItemNode& tree) {
  const bool controller_off = boot::ReadCurrentByte<boot::setup_fields::kSataController>().value_or(0) == 1;
  for (size_t line = 0; line < BoardInfoProviders::kStorageLineCount; ++line) {
    const StorageLine* record = controller_off ? nullptr : GetHardwareRecord(line);
    SetupItemNode& node = tree[StorageLineId(line)];
    if (!record) {
      tree.RemoveChildItem(node);
      continue;
    }
    node.SetData<ReadingLine>().Show(record->label + record->value);
  }
}

void GiveItems(SetupItemNode& tree) {
  tree.SetData<EasyRoot>();
  tree[kTicker].SetData<TickerItem>();
  for (const TuningPartRow& row : kTuningPartRows) tree[row.id].SetData<TuningPart>(row.text, row.on_select);
  tree[kBootCard].SetData<CardItem>(false);
  tree[kTallBootCard].SetData<CardItem>(true);
  tree[kProfileList].SetData<MemoryProfileItem>();
  for (const NodeId id : kInformationLines) tree[id].SetData<TextItem>();
  for (const NodeId id : {kCpuTemperatureValue, kCoreVoltageValue, kBoardTemperatureValue})
    tree[id].SetData<ReadingLine>();
  for (size_t slot = 0; slot < BoardInfoProviders::kMemorySlotCount; ++slot)
    tree[DimmLineId(slot)].SetData<ReadingLine>();
  for (size_t fan = 0; fan < BoardInfoProviders::kFanCount; ++fan) tree[FanValueId(fan)].SetData<ReadingLine>();
  tree[kLanguageButton].SetData<TextItem>(strings::kLanguageName, ShowLanguagePage);
  tree[kFaqButton].SetData<FaqButton>();
  FillStorage(tree);
}

ItemTree BuildEasyPage() {
  const bool hides_logo = boot::ReadItemControl(boot::BoardItem::kNoHeaderPicture).value_or(0) != 0;
  ItemTree tree = BuildItemTree(kLayout, kLook, {hides_logo ? kLogo : kNoParent});
  GiveItems(*tree);
  return tree;
}

// The fan page's chart in the size of the preview.
void ScaleFanCurveToPreview(gui::FanRecord& record) {
  ScaleFanCurveToChart(record);
  for (gui::FanCurveSet* curve :
       {&record.standard, &record.turbo, &record.silent, &record.full_speed, &record.manual}) {
    for (uint32_t& x : curve->temperature) x = x * kFanPreviewWidth / gui::kPlotWidth;
    for (uint32_t& y : curve->duty) y = y * kFanPreviewHeight / gui::kPlotHeight;
  }
}

// The widgets take the records of the two graphs once they exist.
void GiveGraphsTheirRecords() {
  if (auto* history = WidgetOf<gui::CCurvePreview>(kCpuHistory)) {
    const gui::CurveDisplay display{.shows_fan_curve = 0, .unused = {}, .full_scale = kHistoryFullScale};
    history->ApplyAttributes(std::array{gui::AttributeEntry{gui::Attribute::kCurveDisplay, BytesOf(display)}});
  }
  auto* preview = WidgetOf<gui::CCurvePreview>(kFanPreview);
  const gui::FanRecord* record = CurrentFanRecord(kCpuFanHeader);
  if (!preview || !record) return;
  gui::FanRecord scaled = *record;
  ScaleFanCurveToPreview(scaled);
  const gui::CurveDisplay display{.shows_fan_curve = 1, .unused = {}, .full_scale = kHistoryFullScale};
  preview->ApplyAttributes(std::array{gui::AttributeEntry{gui::Attribute::kCurveDisplay, BytesOf(display)},
                                      gui::AttributeEntry{gui::Attribute::kFanRecord, BytesOf(scaled)}});
}

// What the page shows at each showing: the boot list, the information and the readings.
void FillPage() {
  BuildBootItems();
  FillInformation();
  TakeAllReadings();
}

// What needs the widgets, which the showing makes: the graphs, the boot card's place, the tuning arc, the fans and the
// title's pictures.
void StartWidgets() {
  GiveGraphsTheirRecords();
  StartHistory();
  PlaceBootCard();
  ShowTuningLevelAnew();
  ShowFanIcons(true);
  StartTitle();
}

}  // namespace

void easy::SwitchBootCard() {
  State().enlarged = !State().enlarged;
  PlaceBootCard();
}

void ShowEasyMode() {
  EasyMode& easy = State();
  Ignore(InitFanControl(), "the records are built all the same; only other drivers miss the new table");
  ReadChosenLevel();
  if (!easy.tree) easy.tree = BuildEasyPage();
  FillPage();
  SetCurrentPage(*easy.tree);
  ShowItemPage(*easy.tree, &Item(kTuningName));
  StartWidgets();
}

bool IsEasyModeShown() { return State().tree && ShownPage() == State().tree.get(); }

void LeaveEasyMode() {
  ShowFanIcons(false);
  StopTitle();
  ApplyEasyModeChoices();
  ShowAdvancedMode();
}

void OpenBootMenuFromEasyMode() {
  if (IsEasyModeShown() && boot::ReadItemControl(boot::BoardItem::kBootMenuKey).value_or(0) != 0) ShowBootMenu();
}

void ApplyEasyModeChoices() {
  if (State().tree) SetTuningPreset(static_cast<TuningPreset>(State().chosen_level));
}

void RefreshEasyMode() {
  if (!State().tree) return;
  FillInformation();
  RefreshItems(*State().tree);
}

void ReloadEasyModeChoices() {
  if (!State().tree) return;
  ReadChosenLevel();
  ShowTuningLevelAnew();
  RefreshEasyMode();
}

}  // namespace velk::frontend
