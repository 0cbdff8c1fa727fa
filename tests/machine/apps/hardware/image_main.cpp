// Logs what the front-end makes of the emulated machine's drives and of the board's modelled registers.
#include "platform/image_main.h"

#include "base/color_escape.h"
#include "board/board.h"
#include "board/qemu_loader.h"
#include "boot/startup.h"
#include "embedded/firmware_volume.h"
#include "engine/engine_state.h"
#include "gui/frontend/hardware/register_readout.h"
#include "gui/frontend/hardware/storage_list.h"
#include "gui/frontend/items/setup_run.h"
#include "platform/debug.h"
#include "platform/events.h"
#include "resources/board_ids.h"
#include "textui/screen/text_state.h"

namespace velk {

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  // The application runs the engine's code without the driver, which would own this.
  const engine::EngineState engine_state;
  const textui::TextState text_state;
  TRY(board::PrepareQemu(image, *system_table, embedded::FirmwareVolume()));
  TRY(board::BringUpBoard(image, *system_table));
  boot::Startup startup;
  boot::ConnectStartup(startup);
  const frontend::SetupRun run{startup};
  frontend::BuildStorageDeviceList();
  for (size_t index = 0; const auto* line = frontend::GetHardwareRecord(index); ++index)
    DebugPrintLine(StripColorEscapes(line->label + line->value));
  if (frontend::IsRegisterReadoutKey(board::strings::kTCl))
    DebugPrint(u"latency:%s", frontend::GetRegisterReadoutText(board::strings::kTCl, frontend::kChannelBColumn));
  while (true) Stall(Seconds(1));
}

}  // namespace velk
