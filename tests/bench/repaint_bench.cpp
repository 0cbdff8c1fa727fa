// What repainting costs before the copy to the device, in units of one memcpy of the whole frame.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gui/framework/images/image_cache.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/framework/screen/root_controller.h"
#include "gui/framework/screen/screen_surface.h"
#include "gui/framework/screen/toolkit.h"
#include "gui/framework/text/text_label.h"
#include "support/gui_fixture.h"
#include "support/timing.h"

namespace velk::gui {
namespace {

constexpr int kRowCount = 20;
constexpr graphics::IntRect kFirstRow = graphics::IntRect::FromSize(32, 24, 960, 32);
constexpr int kRowPitch = 36;
constexpr float kRowRadius = 8;
constexpr graphics::Colour kRowColour = 0xFF2B2C2D;
constexpr graphics::Colour kHighlightColour = 0xFF14363B;
// Each figure is the median of blocks of passes, each block over the time of a frame copy taken just before it: the
// machine's load moves the cost of memory, and a unit timed once at the start would not move with it.
constexpr int kBlocks = 7;
constexpr int kRunsPerBlock = 43;

class Row final : public CViewController {
 public:
  Row(CView& parent, int index) : CViewController{parent} {
    GetView().SetPosition(kFirstRow.left, kFirstRow.top + index * kRowPitch);
    GetView().SetSize(kFirstRow.width(), kFirstRow.height());
    GetView().SetPaints(true);
    AddLabel(0, u"A setting with a prompt of usual length");
    AddLabel(kFirstRow.width() / 2, u"Enabled");
  }

  void SetColour(graphics::Colour colour) {
    colour_ = colour;
    GetView().Redraw();
  }

  graphics::IntRect GetPaintArea() const override { return GetView().GetLocalBounds(); }
  void Paint(graphics::Canvas& canvas) override {
    canvas.DrawRoundRect(ToRect(GetPaintArea()), kRowRadius, {.colour = colour_, .anti_alias = true});
  }

 private:
  void AddLabel(int x, std::u16string_view text) {
    auto& label = GetView().Add<CTextLabel>();
    label.GetView().SetX(x);
    label.GetView().SetSize(kFirstRow.width() / 2, kFirstRow.height());
    label.GetView().SetForegroundColour(graphics::kWhite);
    label.EditStyle() = {.size = 16, .horizontal_inset = 12};
    label.SetText(text);
  }

  graphics::Colour colour_ = kRowColour;
};

void ShowGradient(CView& view) {
  graphics::Bitmap gradient = *graphics::Bitmap::Create(view.GetWidth(), view.GetHeight());
  for (int y = 0; y < gradient.height(); ++y) {
    std::ranges::fill(gradient.Row(y), graphics::Argb(graphics::kOpaque, 0, 0, static_cast<uint8_t>(y / 4)));
  }
  gradient.SetOpaque(true);
  view.SetImage(MakeRef<Image>(std::move(gradient)));
  view.SetShowImage(true);
}

size_t pixels_copied = 0;

Status EFIAPI CountPixels(efi::GraphicsOutputProtocol*, efi::BltPixel*, efi::BltOperation, size_t, size_t, size_t,
                          size_t, size_t width, size_t height, size_t) {
  pixels_copied += width * height;
  return Status::kSuccess;
}

double FrameCopyTime() {
  const auto frame = GetScreenSurface().GetBitmap().pixels();
  std::vector<graphics::Pixel> copy(frame.size());
  return test::MedianTime(kRunsPerBlock, [&](int) {
    std::memcpy(copy.data(), frame.data(), frame.size_bytes());
    asm volatile("" : : "r"(copy.data()) : "memory");
  });
}

// What `work` costs in frame copies. It is given the number of the pass.
double InFrameCopies(auto work) {
  std::vector<double> ratios;
  for (int block = 0; block < kBlocks; ++block) {
    const double unit = FrameCopyTime();
    const int first = block * kRunsPerBlock;
    ratios.push_back(test::MedianTime(kRunsPerBlock, [&](int run) { work(first + run); }) / unit);
  }
  return test::Median(std::move(ratios));
}

// Every view's content is drawn again, as when a page is first shown.
void RedrawTree(CView& view) {
  view.Redraw();
  for (CView& child : view.Children()) RedrawTree(child);
}

void Measure(const std::vector<Row*>& rows) {
  CGuiContext& context = GetGuiContext();
  context.RunMainPass();
  const double full = InFrameCopies([&](int) {
    GetScreenSurface().InvalidateAll();
    context.RunMainPass();
  });
  const double redraw = InFrameCopies([&](int) {
    RedrawTree(*GetScreenSurface().GetRootView());
    context.RunMainPass();
  });
  const double row = InFrameCopies([&](int run) {
    rows[run % kRowCount]->SetColour(kRowColour);
    rows[(run + 1) % kRowCount]->SetColour(kHighlightColour);
    context.RunMainPass();
  });
  pixels_copied = 0;
  context.RunMainPass();
  std::printf("repaint_full_x %.2f\nrepaint_redraw_x %.2f\nrepaint_row_x %.2f\nidle_pixels %zu\n", full, redraw, row,
              pixels_copied);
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
  CView& page = GetRootController().GetView();
  ShowGradient(page);
  std::vector<Row*> rows;
  for (int index = 0; index < kRowCount; ++index) rows.push_back(&page.Add<Row>(index));
  Measure(rows);
}
