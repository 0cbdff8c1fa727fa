// The pixels that dragging a point of a fan curve copies to the screen on each move of the pointer.
#include <cstdio>

#include "gui/framework/images/image_cache.h"
#include "gui/framework/input/pointer_device.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/framework/screen/root_controller.h"
#include "gui/framework/screen/toolkit.h"
#include "gui/widgets/pictures/fan_curve_chart.h"
#include "gui/widgets/text/text_button.h"
#include "support/gui_fixture.h"

namespace velk::gui {
namespace {

constexpr int kChartX = 325;
constexpr int kChartY = 244;
constexpr int kPointSize = 21;
constexpr int kMoves = 60;

size_t pixels_copied = 0;

Status EFIAPI CountPixels(efi::GraphicsOutputProtocol*, efi::BltPixel*, efi::BltOperation, size_t, size_t, size_t,
                          size_t, size_t width, size_t height, size_t) {
  pixels_copied += width * height;
  return Status::kSuccess;
}

void Settle() {
  for (int pass = 0; pass < 3; ++pass) GetGuiContext().RunMainPass();
}

CFanCurveChart& AddChart(CView& page) {
  auto& chart = page.Add<CFanCurveChart>();
  const FanRecord record{.manual = {{0, 99, 198, 297, 474}, {197, 160, 123, 80, 0}}};
  const AttributeEntry look[] = {{Attribute::kX, kChartX},
                                 {Attribute::kY, kChartY},
                                 {Attribute::kWidth, kPlotWidth},
                                 {Attribute::kHeight, kPlotHeight},
                                 {Attribute::kBackground, 0xFF101113},
                                 {Attribute::kFanRecord, BytesOf(record)}};
  chart.ApplyAttributes(look);
  const AttributeEntry point_look[] = {
      {Attribute::kWidth, kPointSize}, {Attribute::kHeight, kPointSize}, {Attribute::kBackground, 0xFF1CECFE}};
  for (size_t point = 0; point < kFanCurvePoints; ++point) {
    chart.GetContentView()->Add<CTextButton>().ApplyAttributes(point_look);
  }
  chart.SetMode(FanProfile::kManual);
  chart.RestorePoints();
  return chart;
}

}  // namespace
}  // namespace velk::gui

int main() {
  using namespace velk::gui;
  velk::sim::Firmware firmware;
  firmware.display.protocol().Blt = CountPixels;
  const CImageCache pictures;
  const Toolkit toolkit;
  TypefaceTable fonts;
  velk::test::OpenWindow(firmware, fonts);
  velk::sim::Pointer pointer;
  GetGuiContext().SetPointerDevice(*CPointerDevice::Open());
  CView& page = GetRootController().GetView();
  page.SetBackgroundColour(0xFF1B1C1E);
  CFanCurveChart& chart = AddChart(page);
  Settle();
  const CView& point = *chart.GetContentView()->GetFirstChild()->GetNextSibling()->GetNextSibling();
  const int x = point.GetAbsX() + kPointSize / 2;
  const int y = point.GetAbsY() + kPointSize / 2;
  pointer.MoveTo(x, y);
  pointer.Press();
  Settle();
  pixels_copied = 0;
  for (int move = 1; move <= kMoves; ++move) {
    pointer.MoveTo(x, y - move);
    Settle();
  }
  std::printf("curve_drag_pixels %zu\n", pixels_copied / kMoves);
  pointer.Release();
  Settle();
}
