#include "gui/frontend/run/graphical_run.h"

#include "gui/framework/display/screen_buffer.h"
#include "gui/framework/display/screen_factors.h"
#include "gui/framework/input/keyboard_overlay.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/framework/screen/root_controller.h"
#include "gui/framework/text/typeface_table.h"
#include "gui/frontend/run/setup_fonts.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "uefi/board/image_provider.h"

namespace velk::frontend {
namespace {

void ClearScreen(efi::GraphicsOutputProtocol& display) {
  efi::BltPixel black{};
  const auto& mode = *display.mode->info;
  Ignore(display.Blt(&display, &black, efi::BltOperation::kVideoFill, 0, 0, 0, 0, mode.horizontal_resolution,
                     mode.vertical_resolution, 0),
         "a picture that cannot be drawn leaves the screen as it was");
}

void ReleaseFrontEndDevices() {
  if (auto* pointer = gui::GetGuiContext().GetPointerDevice()) pointer->Stop();
  gui::GetGuiContext().SetPointerDevice(std::nullopt);
  graphics::Typeface::PurgeGlyphCaches();
}

}  // namespace

void SetGopMode1024(efi::GraphicsOutputProtocol& display) {
  for (uint32_t mode = 0; mode < display.mode->max_mode; ++mode) {
    size_t size = 0;
    efi::GraphicsModeInformation* info = nullptr;
    if (Failed(display.QueryMode(&display, mode, &size, &info))) return;
    const PoolPtr<efi::GraphicsModeInformation> owner{info};
    if (info->horizontal_resolution == gui::kDesignWidth)
      return Ignore(display.SetMode(&display, mode), "the screen keeps working in the mode that it has");
  }
}

Result<std::unique_ptr<GraphicalRun>> GraphicalRun::Open(SetupRun& run) {
  efi::GraphicsOutputProtocol* display = TRY(LocateProtocol<efi::GraphicsOutputProtocol>());
  SetGopMode1024(*display);
  auto toolkit = std::make_unique<gui::Toolkit>();
  gui::GetScreenBuffer().Attach(*display);
  gui::GetGuiContext().SetPointerDevice(TRY(gui::CPointerDevice::Open()));
  auto graphical_run = std::make_unique<GraphicalRun>(run, std::move(toolkit));
  if (auto* images = FindProtocol<efi::ImageProviderProtocol>())
    Ignore(images->OpenPackage(&efi::kSetupImagePackageGuid), "without the board's pictures setup draws its own");
  AddSetupFonts(run.startup.setup_fonts, graphical_run->fonts_);
  TRY(gui::OpenRootWindow());
  return graphical_run;
}

GraphicalRun::~GraphicalRun() {
  gui::ReleaseKeyboardAdapter();
  run_.DropParts();
  gui::CloseRootWindow();
  if (auto* images = FindProtocol<efi::ImageProviderProtocol>())
    Ignore(images->ReleasePackage(&efi::kSetupImagePackageGuid), "nothing more can be done about a release that fails");
  ClearScreen(*gui::GetScreenBuffer().GetDevice());
  ReleaseFrontEndDevices();
}

}  // namespace velk::frontend
