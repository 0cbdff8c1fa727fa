#include "update/internet_pages.h"

#include <array>
#include <utility>

#include "base/format.h"
#include "base/secret.h"
#include "base/text.h"
#include "engine/hii_strings.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/dialog.h"
#include "gui/frontend/dialogs/dialog_look.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/plain_items.h"
#include "platform/debug.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "uefi/board/startup_services.h"
#include "update/net/token_wait.h"
#include "update/network_stack.h"

namespace velk::update {
namespace {

using namespace frontend;
using namespace frontend::dialog;

// The version that the index is compared with when the running firmware has no flash service to tell it.
constexpr uint64_t kBuiltInVersion = 5204;
constexpr Duration kProgressPeriod = Milliseconds(100);
constexpr uint64_t kComplete = 100;

constexpr int kWideButtonWidth = 240;
constexpr int kChoicePitch = 44;
constexpr int kFieldHeight = 30;
constexpr int kFieldPitch = 46;
constexpr int kLabelWidth = 190;
constexpr int kFieldX = kLeft + kLabelWidth;
constexpr int kAccountFieldWidth = kRight - kFieldX;
constexpr int kOctetWidth = 62;
constexpr int kDotWidth = 20;
constexpr int kOctetPitch = kOctetWidth + kDotWidth;
constexpr int kFirstFieldY = 326;
constexpr int kAddressPitch = 40;
constexpr int kLineGap = 28;

constexpr auto WideButton(int y) {
  return Join(theme::kButton, FramedBounds(kLeft, y, kWideButtonWidth, kButtonHeight));
}
constexpr auto Label(int x, int y, int width) {
  return Join(Bounds(x, y - kFrameInset, width, kFieldHeight + 2 * kFrameInset), theme::Font(theme::kPromptSize),
              theme::kMiddle);
}
constexpr auto FieldLook(int x, int y, int width) {
  return Join(FramedBounds(x, y, width, kFieldHeight), Field(theme::kPromptSize));
}
constexpr int FieldY(int row) { return kFirstFieldY + row * kFieldPitch; }

enum : NodeId { kDhcp = kFirstOwnNode, kPppoe, kFixed };
constexpr LayoutRow kConnectionLayout[] = {kPageRow,
                                           kBackdropRow,
                                           kBandRow,
                                           kTitleRow,
                                           kTextRow,
                                           {kDhcp, kPage, gui::WIDGET_TYPE_TEXT_BUTTON},
                                           {kPppoe, kPage, gui::WIDGET_TYPE_TEXT_BUTTON},
                                           {kFixed, kPage, gui::WIDGET_TYPE_TEXT_BUTTON},
                                           kOkRow,
                                           kCancelRow};
constexpr auto kConnectionLook = AttributeTable(Band(), Texts(), Node(kDhcp, WideButton(kContentY)),
                                                Node(kPppoe, WideButton(kContentY + kChoicePitch)),
                                                Node(kFixed, WideButton(kContentY + 2 * kChoicePitch)), Buttons());

enum : NodeId { kAccountLabel = kFirstOwnNode, kAccount, kPasswordLabel, kPassword };
constexpr LayoutRow kPppoeLayout[] = {kPageRow,
                                      kBackdropRow,
                                      kBandRow,
                                      kTitleRow,
                                      kTextRow,
                                      {kAccountLabel, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kNetAccount},
                                      {kAccount, kPage, gui::WIDGET_TYPE_EDIT_BOX},
                                      {kPasswordLabel, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kNetPassword},
                                      {kPassword, kPage, gui::WIDGET_TYPE_EDIT_BOX},
                                      kOkRow,
                                      kCancelRow};
constexpr auto kPppoeLook =
    AttributeTable(Band(), Texts(), Node(kAccountLabel, Label(kLeft, FieldY(0), kLabelWidth)),
                   Node(kAccount, FieldLook(kFieldX, FieldY(0), kAccountFieldWidth)),
                   Node(kPasswordLabel, Label(kLeft, FieldY(1), kLabelWidth)),
                   Node(kPassword, FieldLook(kFieldX, FieldY(1), kAccountFieldWidth)), Buttons());

// Four lines of a label and four octets with dots between them: the address, the mask, the gateway and the name
// server.
constexpr size_t kAddressLines = 4;
constexpr size_t kOctets = 4;
constexpr NodeId kNodesPerLine = 1 + kOctets + (kOctets - 1);
constexpr NodeId kFirstAddressNode = kFirstOwnNode;
constexpr NodeId LineLabel(size_t line) { return kFirstAddressNode + line * kNodesPerLine; }
constexpr NodeId OctetNode(size_t line, size_t octet) { return LineLabel(line) + 1 + 2 * octet; }
constexpr NodeId DotNode(size_t line, size_t dot) { return LineLabel(line) + 2 + 2 * dot; }
constexpr efi::StringId kLineLabels[kAddressLines] = {strings::kNetIp, strings::kNetMask, strings::kNetGateway,
                                                      strings::kNetDns};

constexpr size_t kCommonRows = 5;
constexpr size_t kFixedRows = kCommonRows + kAddressLines * kNodesPerLine + 2;
constexpr std::array<LayoutRow, kFixedRows> FixedLayout() {
  std::array<LayoutRow, kFixedRows> rows{kPageRow, kBackdropRow, kBandRow, kTitleRow, kTextRow};
  size_t next = kCommonRows;
  for (size_t line = 0; line < kAddressLines; ++line) {
    rows[next++] = {LineLabel(line), kPage, gui::WIDGET_TYPE_TEXT_ITEM, kLineLabels[line]};
    for (size_t octet = 0; octet < kOctets; ++octet) {
      rows[next++] = {OctetNode(line, octet), kPage, gui::WIDGET_TYPE_EDIT_BOX};
      if (octet + 1 < kOctets)
        rows[next++] = {DotNode(line, octet), kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kNetDot};
    }
  }
  rows[next++] = kOkRow;
  rows[next++] = kCancelRow;
  return rows;
}
constexpr auto kFixedLayout = FixedLayout();

constexpr auto AddressLine(size_t line) {
  const int y = FieldY(0) + static_cast<int>(line) * kAddressPitch;
  const auto octet = [y](size_t index) {
    return FieldLook(kFieldX + static_cast<int>(index) * kOctetPitch, y, kOctetWidth);
  };
  const auto dot = [y](size_t index) {
    return Join(Label(kFieldX + static_cast<int>(index) * kOctetPitch + kOctetWidth, y, kDotWidth), theme::kCentred);
  };
  return AttributeTable(Node(LineLabel(line), Label(kLeft, y, kLabelWidth)), Node(OctetNode(line, 0), octet(0)),
                        Node(DotNode(line, 0), dot(0)), Node(OctetNode(line, 1), octet(1)),
                        Node(DotNode(line, 1), dot(1)), Node(OctetNode(line, 2), octet(2)),
                        Node(DotNode(line, 2), dot(2)), Node(OctetNode(line, 3), octet(3)));
}
constexpr auto kFixedLook =
    AttributeTable(Band(), Texts(), AddressLine(0), AddressLine(1), AddressLine(2), AddressLine(3), Buttons());

enum : NodeId { kFileName = kFirstOwnNode, kQuestion, kDownloading };
constexpr LayoutRow kLatestLayout[] = {kPageRow,
                                       kBackdropRow,
                                       kBandRow,
                                       {kTitle, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kNetNote},
                                       {kText, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kNetLatest},
                                       {kFileName, kPage, gui::WIDGET_TYPE_TEXT_ITEM},
                                       {kQuestion, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kNetDownloadQuestion},
                                       {kDownloading, kPage, gui::WIDGET_TYPE_TEXT_ITEM},
                                       kOkRow,
                                       kCancelRow};
constexpr auto kLatestLook = AttributeTable(
    Band(), Texts(), Node(kFileName, Paragraph(kLeft, kContentY, kColumnWidth, theme::kPromptSize)),
    Node(kQuestion, Paragraph(kLeft, kContentY + 2 * kLineGap, kColumnWidth, theme::kValueSize)),
    Node(kDownloading, Paragraph(kLeft, kContentY + 4 * kLineGap, kColumnWidth, theme::kValueSize, theme::kAccent)),
    Buttons());

constexpr LayoutRow kResultLayout[] = {kPageRow, kBackdropRow, kBandRow, kTitleRow, kTextRow, kOkRow};
constexpr auto kResultLook = AttributeTable(Band(), Texts(theme::kText), SingleButton(kOk));

// The longest account or password, and the longest octet.
constexpr size_t kLongestCredential = PppoeConfig::kLongestCredential;
constexpr size_t kLongestOctet = 3;

// Follows its edit box key by key, into a buffer that is wiped with it.
class TypedText {
 public:
  TypedText(size_t longest, bool (*accepts)(char16_t))
      : typed_{Buffer::Allocate(longest * sizeof(char16_t)).value_or({})}, accepts_(accepts) {}

  std::u16string_view text() { return {typed_.text().data(), length_}; }
  size_t longest() { return typed_.text().size(); }

  // What the edit box hands over when its text is committed.
  void Set(std::u16string_view text) {
    length_ = 0;
    for (char16_t character : text) {
      if (!accepts_(character) || length_ == longest()) break;
      typed_.text()[length_++] = character;
    }
  }

  void Apply(engine::ActionCode action, char16_t& character) {
    if (action == engine::ACTION_BACKSPACE) {
      if (length_ > 0) --length_;
    } else if (accepts_(character) && length_ < longest()) {
      typed_.text()[length_++] = character;
    } else {
      character = 0;
    }
  }

 private:
  SecretBuffer typed_;
  size_t length_ = 0;
  bool (*accepts_)(char16_t);
};

class TypedField final : public SetupItemData {
 public:
  TypedField(TypedText& text, bool hidden) : text_(text), hidden_(hidden) {}

  gui::ValueRecord BuildItemOptionList() override { return gui::TextLimits{.maximum_length = text_.longest()}; }
  ItemValue GetItemValueText() override {
    return hidden_ ? ItemValue::Of(gui::VALUE_PASSWORD, BytesOf(u'\0')) : ItemValue::Text(text_.text());
  }
  bool HasHandler() const override { return true; }
  void OnKey(engine::ActionCode action, gui::KeyReply& reply) override { text_.Apply(action, reply.character); }
  void OnSelect(const gui::WidgetEvent& event) override {
    if (const auto* typed = event.Get<std::u16string_view>()) text_.Set(*typed);
  }

 private:
  TypedText& text_;
  bool hidden_;
};

std::u16string Text(efi::StringId id) { return engine::EngineText(id); }

struct FailureLines {
  efi::StringId first;
  efi::StringId second;
};
FailureLines LinesOf(NetFailure failure) {
  switch (failure) {
    case NetFailure::kIndex:
    case NetFailure::kDownload:
      return {strings::kNetNotFound, strings::kNetServerFailed};
    case NetFailure::kUpToDate:
      return {strings::kNetSmile, strings::kNetUpToDate};
    default:
      return {strings::kNetConnectionFailed, strings::kNetCheckConnection};
  }
}

uint64_t RunningVersion(const FlashUpdateState& flash) {
  if (!flash.running_flash()) return kBuiltInVersion;
  const FlashImageInfo info = ReadFlashInfo(*flash.running_flash());
  return VersionNumber(info.version_part1, info.version_part2);
}

// The download's progress box, found through the start-up services, whose box the graphical run shows while it
// lasts: a timer marks when it is due, and the download updates it between two segments, where nothing but painting
// may happen.
class DownloadProgress {
 public:
  DownloadProgress() : services_(FindProtocol<efi::StartupServicesProtocol>()) {
    Show(efi::ProgressBoxOperation::kOpen, Title().c_str(), Message().c_str(), 0);
    if (auto timer = due_.MakeTimer(kProgressPeriod)) timer_ = *std::move(timer);
  }
  DownloadProgress(const DownloadProgress&) = delete;
  DownloadProgress& operator=(const DownloadProgress&) = delete;
  ~DownloadProgress() { Show(efi::ProgressBoxOperation::kClose, nullptr, nullptr, 0); }

  void Received(uint64_t expected, uint64_t received) {
    if (expected == 0 || !due_.Take()) return;
    gui::CGuiContext& gui = gui::GetGuiContext();
    const bool was_locked = gui.IsInputLocked();
    gui.LockInput(true);
    Show(efi::ProgressBoxOperation::kUpdate, nullptr, nullptr, std::min(received * kComplete / expected, kComplete));
    gui.LockInput(was_locked);
  }

 private:
  static std::u16string Title() { return Text(strings::kNetProgressTitle); }
  static std::u16string Message() { return Text(strings::kNetProgressText); }

  // A download goes on without its box.
  void Show(efi::ProgressBoxOperation operation, const char16_t* title, const char16_t* message, uint64_t percent) {
    if (!services_ || !services_->StartupProgressBox) return;
    Ignore(services_->StartupProgressBox(operation, title, message, nullptr, percent, &box_, nullptr),
           "the bar only stands still");
  }

  const efi::StartupServicesProtocol* services_;
  void* box_ = this;
  CompletionFlag due_;
  std::optional<Event> timer_;
};

// `kCount` results of `make`, for elements that cannot be copied or made without arguments.
template <size_t kCount, typename Make>
auto Repeated(Make make) {
  return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    return std::array{(static_cast<void>(kIndex), make())...};
  }(std::make_index_sequence<kCount>{});
}

}  // namespace

struct InternetPages::Typed {
  TypedText account{kLongestCredential, IsPrintableAscii};
  TypedText password{kLongestCredential, IsPrintableAscii};
  std::array<std::array<TypedText, kOctets>, kAddressLines> octets =
      Repeated<kAddressLines>([] { return Repeated<kOctets>([] { return TypedText{kLongestOctet, IsAsciiDigit}; }); });

  // An address whose octets do not make one is 0.0.0.0.
  Ipv4Address Address(size_t line) {
    std::array<std::u16string_view, kOctets> parts;
    for (size_t octet = 0; octet < kOctets; ++octet) parts[octet] = octets[line][octet].text();
    return ParseIpv4Text(Format(u"%s.%s.%s.%s", parts[0], parts[1], parts[2], parts[3])).value_or(kAnyAddress);
  }
};

InternetPages::InternetPages(InternetLink& link, const FlashUpdateState& flash, InternetPageCalls calls)
    : link_(link), flash_(flash), calls_(std::move(calls)), typed_(std::make_unique<Typed>()) {}

InternetPages::~InternetPages() = default;

void InternetPages::Open() {
  const auto agree = [] {
    return ShowMessageBoxById(strings::kUpdateMethodTitle, strings::kNetStackQuestion, efi::MSGBOX_TYPE_YES_NO);
  };
  if (!EnableNetworkStack(agree)) return;
  if (!link_.Open()) return ShowFailure(NetFailure::kLink);
  if (link_.connected()) return FindNewerRelease();
  ShowConnectionTypes();
}

void InternetPages::ShowConnectionTypes() {
  selection_ = ConnectionType::kNone;
  ItemTree tree = BuildItemTree(kConnectionLayout, kConnectionLook);
  SetLabel((*tree)[kTitle], strings::kNetConnectionTitle);
  SetLabel((*tree)[kText], strings::kNetConnectionPrompt);
  SetButton((*tree)[kDhcp], strings::kNetDhcp, [this] { Choose(ConnectionType::kDhcp); });
  SetButton((*tree)[kPppoe], strings::kNetPppoe, [this] { Choose(ConnectionType::kPppoe); });
  SetButton((*tree)[kFixed], strings::kNetFixed, [this] { Choose(ConnectionType::kFixed); });
  SetButton((*tree)[kOk], strings::kUpdateNext, [this] {
    if (selection_ != ConnectionType::kNone) ActOn(std::exchange(selection_, ConnectionType::kNone));
  });
  SetButton((*tree)[kCancel], strings::kCancel, [] { CloseDialog(); });
  SetupItemNode* focus = &(*tree)[kDhcp];
  OpenDialog(std::move(tree), focus);
}

void InternetPages::Choose(ConnectionType type) {
  if (selection_ != type) {
    selection_ = type;
    return;
  }
  selection_ = ConnectionType::kNone;
  ActOn(type);
}

void InternetPages::ActOn(ConnectionType type) {
  if (type == ConnectionType::kDhcp) return AfterConnecting(link_.ConnectByDhcp());
  if (type == ConnectionType::kPppoe) return ShowPppoePage();
  if (type == ConnectionType::kFixed) return ShowFixedPage();
}

void InternetPages::ShowPppoePage() {
  ItemTree tree = BuildItemTree(kPppoeLayout, kPppoeLook);
  SetLabel((*tree)[kTitle], strings::kNetPppoe);
  SetLabel((*tree)[kText], strings::kNetPppoePrompt);
  typed_ = std::make_unique<Typed>();
  (*tree)[kAccount].SetData<TypedField>(typed_->account, false);
  (*tree)[kPassword].SetData<TypedField>(typed_->password, true);
  fields_ = {&(*tree)[kAccount], &(*tree)[kPassword]};
  SetButton((*tree)[kOk], strings::kNetOk, [this] { ConnectByPppoe(); });
  SetButton((*tree)[kCancel], strings::kNetBack, [this] { ShowConnectionTypes(); });
  SetupItemNode* focus = &(*tree)[kAccount];
  OpenDialog(std::move(tree), focus);
}

void InternetPages::ShowFixedPage() {
  ItemTree tree = BuildItemTree(kFixedLayout, kFixedLook);
  SetLabel((*tree)[kTitle], strings::kNetFixed);
  SetLabel((*tree)[kText], strings::kNetFixedPrompt);
  typed_ = std::make_unique<Typed>();
  fields_.clear();
  for (size_t line = 0; line < kAddressLines; ++line) {
    for (size_t octet = 0; octet < kOctets; ++octet) {
      (*tree)[OctetNode(line, octet)].SetData<TypedField>(typed_->octets[line][octet], false);
      fields_.push_back(&(*tree)[OctetNode(line, octet)]);
    }
  }
  SetButton((*tree)[kOk], strings::kNetOk, [this] { ConnectWithAddresses(); });
  SetButton((*tree)[kCancel], strings::kNetBack, [this] { ShowConnectionTypes(); });
  SetupItemNode* focus = &(*tree)[OctetNode(0, 0)];
  OpenDialog(std::move(tree), focus);
}

// The typed texts are wiped as soon as the link has been tried: the link keeps its own copy for as long as it lives.
// The edit boxes of the page shown hand over what was typed, as when each is left with Enter.
void InternetPages::CommitFields() {
  for (SetupItemNode* field : std::exchange(fields_, {})) {
    if (gui::CWidget* widget = field->widget()) widget->HandleEvent(engine::ACTION_SELECT);
  }
}

void InternetPages::ConnectByPppoe() {
  CommitFields();
  const auto failure = link_.ConnectByPppoe(typed_->account.text(), typed_->password.text());
  typed_ = std::make_unique<Typed>();
  AfterConnecting(failure);
}

void InternetPages::ConnectWithAddresses() {
  CommitFields();
  enum Line : uint8_t { kStation, kMask, kGateway, kNameServer };
  const FixedAddresses addresses{typed_->Address(kStation), typed_->Address(kMask), typed_->Address(kGateway),
                                 typed_->Address(kNameServer)};
  AfterConnecting(link_.ConnectWithAddresses(addresses));
}

void InternetPages::AfterConnecting(std::optional<NetFailure> failure) {
  if (failure) return ShowFailure(*failure);
  FindNewerRelease();
}

void InternetPages::FindNewerRelease() {
  auto found = link_.FindNewerRelease(link_.services()->settings().board_model, RunningVersion(flash_));
  const NetFailure* failure = std::get_if<NetFailure>(&found);
  if (!failure || *failure != NetFailure::kIndex) calls_.show_online(true);
  if (failure) return ShowFailure(*failure);
  ShowLatest(std::get<LatestRelease>(std::move(found)));
}

void InternetPages::ShowLatest(LatestRelease release) {
  latest_ = std::move(release);
  DebugPrint(u"Internet update: the newest file is %a", latest_.path.c_str());
  ItemTree tree = BuildItemTree(kLatestLayout, kLatestLook);
  SetLabel((*tree)[kFileName], latest_.name);
  (*tree)[kDownloading].SetData<TextItem>();
  downloading_ = &(*tree)[kDownloading];
  SetButton((*tree)[kOk], strings::kNetOk, [this] { DownloadAndFlash(); });
  SetButton((*tree)[kCancel], strings::kCancel, [] { CloseDialog(); });
  SetupItemNode* focus = &(*tree)[kOk];
  OpenDialog(std::move(tree), focus);
}

void InternetPages::DownloadAndFlash() {
  if (downloading_) {
    static_cast<TextItem&>(downloading_->data()).SetText(strings::kNetDownloading);
    RefreshItems(*downloading_);
  }
  NetResult<Bytes> image = NetFailure::kDownload;
  {
    DownloadProgress progress;
    NetworkServices& services = *link_.services();
    services.SetProgressListener(
        [&progress](uint64_t expected, uint64_t received) { progress.Received(expected, received); });
    image = link_.Download(latest_);
    services.SetProgressListener(nullptr);
  }
  downloading_ = nullptr;
  if (const auto* bytes = std::get_if<Bytes>(&image))
    DebugPrint(u"Internet update: downloaded %d bytes", bytes->size());
  if (const auto* failure = std::get_if<NetFailure>(&image)) return ShowFailure(*failure);
  CloseDialog();
  calls_.flash(std::get<Bytes>(image));
}

void InternetPages::ShowFailure(NetFailure failure) {
  DebugPrint(u"Internet update: error page %d", std::to_underlying(failure));
  if (EndsConnection(failure)) calls_.show_online(false);
  const FailureLines lines = LinesOf(failure);
  ItemTree tree = BuildItemTree(kResultLayout, kResultLook);
  SetLabel((*tree)[kTitle], lines.first);
  SetLabel((*tree)[kText], lines.second);
  SetButton((*tree)[kOk], strings::kNetOk, [] { CloseDialog(); });
  SetupItemNode* focus = &(*tree)[kOk];
  OpenDialog(std::move(tree), focus);
}

}  // namespace velk::update
