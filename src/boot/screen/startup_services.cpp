#include "boot/screen/startup_services.h"

#include <algorithm>
#include <bit>

#include "boot/display/console_refresh.h"
#include "boot/display/display_state.h"
#include "boot/display/image_placement.h"
#include "boot/display/post_screen.h"
#include "boot/display/progress_bar.h"
#include "boot/screen/logo_screen.h"
#include "boot/screen/startup_presenter.h"
#include "boot/startup.h"
#include "engine/hii_font.h"
#include "engine/hii_protocols.h"
#include "platform/firmware.h"
#include "textui/boxes/message_boxes.h"
#include "textui/boxes/selection_popup.h"
#include "textui/boxes/text_box.h"
#include "textui/message_window.h"
#include "textui/screen/text_screen.h"

namespace velk::boot {
namespace {

using Provider = efi::PostScreenProtocol;

// The firmware calls these members without a context of ours. Without a connected start-up, as where the boxes are
// tested alone, the text screen shows every box. Kept out of line, for every box member asks for it.
[[gnu::noinline]] StartupPresenter* Presenter() {
  const Startup* startup = FindConnectedStartup();
  return startup ? CurrentStartupPresenter(*startup) : nullptr;
}

Status RequireConsole() { return SystemTable().con_out ? Status::kSuccess : Status::kNotReady; }

Status Print(const char16_t* text, textui::PrintMode mode) {
  if (!ConnectedStartup().StartupMessagesEnabled()) return Status::kUnsupported;
  TRY(RequireConsole());
  if (!text) return Status::kInvalidParameter;
  textui::PrintPostMessageText(text, mode);
  return Status::kSuccess;
}

Status EFIAPI ShowStartupMessageInline(const char16_t* text, size_t mode) {
  if (ConnectedStartup().StartupMessagesEnabled()) TRY(RequireConsole());
  return mode == efi::kMessageAtCursor ? Print(text, textui::PrintMode::kAtCursor) : Status::kUnsupported;
}

Status EFIAPI DrawStartupTextAt(const char16_t* text, size_t x, size_t y, size_t position_code, uint32_t foreground,
                                uint32_t background) {
  TRY(RequireConsole());
  if (!text) return Status::kInvalidParameter;
  if (!LocateGraphicsOutput() || Failed(engine::InitHiiProtocols()) || !GetScreenResolution() || !LogoShown()) {
    return Status::kUnsupported;
  }
  if (*text == 0) return Status::kSuccess;
  auto line = TRY(
      engine::StringToImage(text, std::bit_cast<efi::BltPixel>(foreground), std::bit_cast<efi::BltPixel>(background)));
  if (line.pixels.empty()) return Status::kSuccess;
  BltImageAtPosition(graphics::Bitmap::Borrow(line.pixels.As<graphics::Pixel>(), static_cast<int>(line.width)),
                     {static_cast<ImagePosition>(position_code), static_cast<int64_t>(x), static_cast<int64_t>(y)});
  return Status::kSuccess;
}

// The text start-up screen may lie over pictures, which the box would not put back.
Status DisplayMessageBoxOverPictures(const char16_t* title, const char16_t* text, uint8_t type, uint8_t* answer) {
  const auto on_text_screen = [] { return engine::GetStartupPhase() == engine::STARTUP_PHASE_TEXT_SCREEN; };
  const graphics::Bitmap saved = on_text_screen() ? CaptureScreen().value_or({}) : graphics::Bitmap{};
  const Status status = textui::DisplayMessageBox(title, text, type, answer);
  if (on_text_screen() && !saved.empty()) PutScreen(saved);
  return status;
}

// The outside provider's `provided` where there is one, and `own` otherwise.
template <auto provided, auto own, typename... Arguments>
Status ShowBox(Arguments... arguments) {
  TRY(RequireConsole());
  const auto provider = LocatePostScreenProtocol();
  return provider ? (*provider->*provided)(arguments...) : own(arguments...);
}

// A box member that the current presenter shows, if there is one.
template <auto presented, auto provided, auto own, typename... Arguments>
Status EFIAPI PresentedBox(Arguments... arguments) {
  if (StartupPresenter* presenter = Presenter()) return (presenter->*presented)(arguments...);
  return ShowBox<provided, own>(arguments...);
}

// A box member that only the text screen shows; the current presenter then paints its picture again.
template <auto provided, auto own, typename... Arguments>
Status EFIAPI TextScreenBox(Arguments... arguments) {
  const Status status = ShowBox<provided, own>(arguments...);
  if (StartupPresenter* presenter = Presenter()) presenter->RepaintAfterTextBox();
  return status;
}

Status EFIAPI StartupSelectionPopup(efi::HiiHandle strings, uint16_t title_id, uint16_t help_id,
                                    efi::SelectionEntry* entries, size_t count, uint16_t* selection) {
  if (StartupPresenter* presenter = Presenter())
    return presenter->ShowSelectionPopup(strings, title_id, help_id, entries, count, selection);
  if (engine::GetStartupPhase() < engine::STARTUP_PHASE_WAIT_KEYS) return Status::kNotReady;
  return ShowBox<&Provider::SelectionPopup, textui::DisplaySelectionPopup>(strings, title_id, help_id, entries, count,
                                                                           selection);
}

Status EFIAPI SwitchToTextStartupScreen() {
  if (!ConnectedStartup().StartupMessagesEnabled() || !LogoShown() || !LocateGraphicsOutput())
    return Status::kUnsupported;
  HideLogo();
  textui::MarkWholeScreenDirty();
  textui::FlushScreenBuffer();
  RefreshPostConsoleMode();
  return Status::kSuccess;
}

Status EFIAPI SetStartupCursorPosition(size_t column, size_t row) {
  if (column >= engine::ScreenColumns() || row >= engine::ScreenRows()) return Status::kUnsupported;
  textui::SetMessageCursor({static_cast<int>(column), static_cast<int>(row)});
  return Status::kSuccess;
}

Status EFIAPI GetStartupCursorPosition(size_t* column, size_t* row) {
  if (!column || !row) return Status::kInvalidParameter;
  *column = std::min(textui::MessageCursor().column, textui::Columns() - 1);
  *row = std::min(textui::MessageCursor().row, textui::Rows() - 1);
  return Status::kSuccess;
}

// When the driver's own bar is used, this and the next answer why there is no provider. Under a presenter the bar
// draws nothing.
Status EFIAPI StartProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  if (Presenter()) return Status::kSuccess;
  const auto provider = LocatePostScreenProtocol();
  if (provider) return (*provider)->StartProgressBar(x, y, width, height, steps);
  TRY(DefineProgressBar({x, y, width, height}, steps));
  return provider.status();
}

Status EFIAPI AdvanceProgressBar() {
  if (Presenter()) return Status::kSuccess;
  const auto provider = LocatePostScreenProtocol();
  if (provider) return (*provider)->AdvanceProgressBar();
  if (!IsProgressBarStarted()) return Status::kUnsupported;
  AdvanceProgressBarDraw();
  return provider.status();
}

efi::StartupPhase EFIAPI GetStartupPhase() { return engine::GetStartupPhase(); }

Status EFIAPI SetStartupTextAttribute(uint8_t attribute) {
  textui::SetStartupTextAttribute(attribute);
  return Status::kSuccess;
}

Status EFIAPI GetStartupTextAttribute(uint8_t* attribute) {
  if (!attribute) return Status::kInvalidParameter;
  *attribute = textui::StartupTextAttribute();
  return Status::kSuccess;
}

}  // namespace

Status EFIAPI ShowStartupMessage(const char16_t* text) { return Print(text, textui::PrintMode::kAsLine); }

void FillStartupServices(StartupFlowEntry run_startup_flow) {
  engine::StartupServices() = {
      .RunStartupFlow = run_startup_flow,
      .ShowStartupMessage = ShowStartupMessage,
      .ShowStartupMessageInline = ShowStartupMessageInline,
      .DrawStartupTextAt = DrawStartupTextAt,
      .StartupMessageBox =
          PresentedBox<&StartupPresenter::ShowMessageBox, &Provider::MessageBox, DisplayMessageBoxOverPictures>,
      .SwitchToTextStartupScreen = SwitchToTextStartupScreen,
      .SetStartupCursorPosition = SetStartupCursorPosition,
      .GetStartupCursorPosition = GetStartupCursorPosition,
      .StartProgressBar = StartProgressBar,
      .AdvanceProgressBar = AdvanceProgressBar,
      .GetStartupPhase = GetStartupPhase,
      .StartupTimedInfoBox = TextScreenBox<&Provider::TimedInfoBox, textui::DisplayTimedInfoBox>,
      .SetStartupTextAttribute = SetStartupTextAttribute,
      .StartupSelectionPopup = StartupSelectionPopup,
      .StartupOptionBox = TextScreenBox<&Provider::OptionBox, textui::DisplayMessageBoxEx>,
      .StartupProgressBox =
          PresentedBox<&StartupPresenter::ShowProgressBox, &Provider::ProgressBox, textui::DisplayProgressBox>,
      .GetStartupTextAttribute = GetStartupTextAttribute,
      .StartupTextEntryBox = TextScreenBox<&Provider::TextEntryBox, textui::DisplayTextBox>,
      .screen_rows = engine::ScreenRows(),
      .screen_columns = engine::ScreenColumns(),
  };
}

}  // namespace velk::boot
