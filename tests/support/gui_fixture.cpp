/*
 * Runs the real user interface on simulated firmware for tests. Construction loads the fonts,
 * opens the root window and connects a pointer; input helpers then queue an event and run main
 * passes until its effects are painted. Pictures are taken only after such settling.
 */
#include "support/gui_fixture.h"

#include "gui/framework/display/screen_buffer.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/framework/screen/root_controller.h"
#include "gui/framework/screen/screen_surface.h"
#include "gui/framework/text/typeface_table.h"
#include "platform/firmware_volume.h"
#include "support/files.h"
#include "support/screenshot.h"

namespace velk::test {
namespace {

constexpr Guid kFontFiles[] = {"10131007-9EDD-469F-A07A-6D875C1FF85F"_guid, "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid,
                               "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid};

// Input is handled in one pass and painted in the next; what listeners then change takes a third.
constexpr int kPassesToSettle = 3;

// Marks each view by itself, down the whole tree.
void RedrawAll(gui::CView& view) {
  view.Redraw();
  for (gui::CView& child : view.Children()) RedrawAll(child);
}

}  // namespace

// The order matters: the fonts are read out of the volume filled first, and the screen buffer has
// its display before the window opens.
void OpenWindow(sim::Firmware& firmware, gui::TypefaceTable& fonts) {
  firmware.volume.AddFiles(ReadFile(BuildPath("Simulator.fv")));
  for (const Guid& file : kFontFiles) fonts.Add(file, *graphics::Typeface::Load(*ReadFirmwareVolumeFile(file)));
  gui::GetScreenBuffer().Attach(firmware.display.protocol());
  sim::Require(Succeeded(gui::OpenRootWindow()), "the window did not open");
}

GuiTest::GuiTest() {
  OpenWindow(firmware_, fonts_);
  gui::GetGuiContext().SetPointerDevice(*gui::CPointerDevice::Open());
}

// Closes the window here, while the members it was opened with still exist.
GuiTest::~GuiTest() { gui::CloseRootWindow(); }

gui::CView& GuiTest::Page() { return gui::GetRootController().GetView(); }

void GuiTest::Settle() {
  while (!sim::Pointer::Current().empty()) gui::GetGuiContext().RunMainPass();
  // Passes that ran while pointer events were waiting don't count, so the last event gets its full
  // three.
  for (int pass = 0; pass < kPassesToSettle; ++pass) gui::GetGuiContext().RunMainPass();
}

void GuiTest::RunFor(Duration duration) {
  // Measured on the simulated clock, so the loop relies on the passes moving that clock forward.
  const Duration end = sim::operator+(firmware_.scheduler.now(), duration);
  while (firmware_.scheduler.now() < end) gui::GetGuiContext().RunMainPass();
}

void GuiTest::Press(sim::Key key) {
  firmware_.keyboard.Press(key);
  Settle();
}

void GuiTest::Click(int x, int y) {
  pointer_.Click(x, y);
  Settle();
}

graphics::Bitmap GuiTest::Screen() {
  Settle();
  return PictureOf(firmware_.display.pixels(), firmware_.display.width());
}

// Paints everything anew, so comparing it with `Screen` shows whether partial repaints left
// something stale.
graphics::Bitmap GuiTest::RepaintedScreen() {
  RedrawAll(gui::GetRootController().GetScreenView());
  gui::GetScreenSurface().InvalidateAll();
  return Screen();
}

}  // namespace velk::test
