// A test that builds widgets as a page's owner does, with the board's pictures at hand, and keeps what they report.
#pragma once

#include <gmock/gmock.h>

#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"
#include "board/image_provider.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/widgets/base/widget.h"
#include "platform/protocols.h"
#include "support/gui_fixture.h"

namespace velk::test {

class WidgetTest : public GuiTest {
 protected:
  using Attributes = std::initializer_list<gui::AttributeEntry>;

  WidgetTest() {
    EXPECT_EQ(board::InstallImageProvider(), Status::kSuccess);
    EXPECT_EQ(FindProtocol<efi::ImageProviderProtocol>()->OpenPackage(&efi::kSetupImagePackageGuid), Status::kSuccess);
  }

  // With an action id of its own, and reporting to this test. A text becomes its value.
  template <typename Widget>
  Widget& Make(gui::CView& parent, Attributes attributes = {}, std::u16string_view text = {}) {
    auto& widget = parent.Add<Widget>();
    Bind(widget, attributes, text);
    return widget;
  }
  template <typename Widget>
  Widget& Make(gui::CWidget& container, Attributes attributes = {}, std::u16string_view text = {}) {
    return Make<Widget>(*container.GetContentView(), attributes, text);
  }

  static void Focus(const gui::CWidget& widget) { gui::GetFocusManager().SetFocus(&widget.GetView()); }
  static const gui::CViewController* Focused() {
    const gui::CView* view = gui::GetFocusManager().Find(gui::FocusSearch::kFocused);
    return view ? view->GetController() : nullptr;
  }

  void Hover(const gui::CWidget& widget) {
    pointer_.MoveTo(MiddleX(widget), MiddleY(widget));
    Settle();
  }
  void ClickOn(const gui::CWidget& widget) { Click(MiddleX(widget), MiddleY(widget)); }

  // The codes that the widget has reported since they were last taken.
  std::vector<uint32_t> TakeReports(const gui::CWidget& widget) {
    return std::exchange(reports_[widget.GetActionId()], {});
  }

  // Hears every report too.
  gui::OwnerCallback on_report_;

 private:
  static int MiddleX(const gui::CWidget& widget) {
    return widget.GetView().GetAbsX() + widget.GetView().GetWidth() / 2;
  }
  static int MiddleY(const gui::CWidget& widget) {
    return widget.GetView().GetAbsY() + widget.GetView().GetHeight() / 2;
  }

  void Bind(gui::CWidget& widget, Attributes attributes, std::u16string_view text) {
    const auto report = [this](gui::ActionId id, const gui::WidgetEvent& event) {
      reports_[id].push_back(event.code);
      if (on_report_) on_report_(id, event);
    };
    widget.Bind({.owner = gui::WidgetOwner{gui::ActionId{++last_id_}, attributes, report}});
    const auto bytes = TextBytes(text);
    widget.Bind({.value = text.empty() ? std::nullopt : std::optional<gui::WidgetValue>{{gui::VALUE_STRING, bytes}},
                 .state = gui::WidgetState::kNormal});
  }

  std::map<gui::ActionId, std::vector<uint32_t>> reports_;
  uint64_t last_id_ = 0;
};

}  // namespace velk::test
