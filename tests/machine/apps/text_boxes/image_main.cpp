// Runs the box tour on a text interface of its own, so that the test can choose the language and the console's size.
#include "platform/image_main.h"

#include "board/console_control.h"
#include "board/key_code.h"
#include "board/qemu_loader.h"
#include "board/samples/box_tour/box_tour.h"
#include "embedded/firmware_volume.h"
#include "engine/engine_state.h"
#include "engine/hii_protocols.h"
#include "engine/language_table.h"
#include "platform/debug.h"
#include "platform/protocols.h"
#include "platform/variables.h"
#include "textui/boxes/message_boxes.h"
#include "textui/boxes/selection_popup.h"
#include "textui/boxes/text_box.h"
#include "textui/input_action.h"
#include "textui/message_window.h"
#include "textui/screen/text_screen.h"
#include "textui/screen/text_state.h"

namespace velk {
namespace {

constexpr Guid kVendor = "7A41C9E2-05D8-4B36-A7F3-92C6E1B0584D"_guid;

struct Settings {
  uint8_t columns;
  uint8_t rows;
  std::array<char, sizeof "xx-XX"> language;
};

constexpr efi::StartupServicesProtocol kServices{.StartupMessageBox = textui::DisplayMessageBox,
                                                 .StartupTimedInfoBox = textui::DisplayTimedInfoBox,
                                                 .StartupSelectionPopup = textui::DisplaySelectionPopup,
                                                 .StartupOptionBox = textui::DisplayMessageBoxEx,
                                                 .StartupProgressBox = textui::DisplayProgressBox,
                                                 .StartupTextEntryBox = textui::DisplayTextBox};

Status Apply(const Settings& settings) {
  TRY(WriteVariable({u"PlatformLang"}, efi::kPersistentRuntime, BytesOf(settings.language)));
  engine::PlatformLanguageTable() = {{.code = settings.language.data()}};
  engine::SetScreenSize(settings.rows, settings.columns);
  return textui::SetConsoleTextMode();
}

// Something for the boxes to cover and put back.
void FillScreen() {
  textui::ClearScreenAndConsole();
  textui::SetMessageWindowTop(0);
  for (int row = 0; row < textui::Rows() - 1; ++row) {
    const auto line = Format(u"Start-up message %02d, long enough to reach under every box of the tour", row);
    textui::PrintPostMessageText(line, textui::PrintMode::kAsLine);
  }
}

}  // namespace

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  // The application runs the engine's code without the driver, which would own this.
  const engine::EngineState engine_state;
  const textui::TextState text_state;
  TRY(board::PrepareQemu(image, *system_table, embedded::FirmwareVolume()));
  TRY(board::InstallConsoleControl());
  TRY(board::InstallKeyCodes());
  TRY(engine::InitHiiProtocols());
  TRY(engine::RegisterEngineStrings(image));
  TRY(Apply(TRY(ReadVariableAs<Settings>({u"Tour", kVendor}))));
  FillScreen();
  DebugPrint(u"ready");
  while (!textui::ReadKeyWithTimeout()) continue;
  DebugPrint(u"tour: %r", board::RunBoxTour(kServices, *TRY(HandleProtocol<efi::HiiPackageListHeader>(image))));
  while (true) Ignore(textui::ReadKeyWithTimeout(), "the application only waits to be stopped");
}

}  // namespace velk
