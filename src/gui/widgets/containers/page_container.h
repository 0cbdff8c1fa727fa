// The containers that hold a page, or a section of one. They turn the keys that their children pass up into moves of
// the focus, and report the remaining keys and a periodic tick to their owner.
#pragma once

#include <cstdint>
#include <optional>

#include "gui/widgets/base/navigation.h"
#include "gui/widgets/base/widget.h"
#include "gui/widgets/base/widget_host.h"

namespace velk::gui {

// What a page does with the arrow keys. To pass a key on is to leave it to the enclosing container, as all but
// kTabCycles do with Tab once it has gone through their controls. Directly on the page layer, kPassAtEnds and
// kStopAtEnds wrap, and Tab goes round in every mode.
enum class NavigationMode : uint8_t {
  kWrap = 0,        // All four move the focus, round and round.
  kPassAtEnds = 1,  // All four move it, and are passed on at the ends.
  kTabCycles = 2,   // Left and Right move it, and are passed on at the ends. So it is in every unnamed mode.
  kPassDown = 3,    // In these three, Left and Right wrap; Up and Down are passed on if named, else dropped.
  kPassUp = 4,
  kPassUpAndDown = 5,
  kStopAtEnds = 6,   // Only Left and Right move it.
  kTransparent = 7,  // Everything is passed on, and the page is no link in the chain of focus children.
};

enum class PageMove : uint8_t { kSlideIn, kSlideOut };

class CPageContainer : public CWidget, private CAnimationListener {
 public:
  static constexpr ClassRecord kClass{u"CPageContainer", &CWidget::kClass};

  explicit CPageContainer(CView& parent);

  CView* GetContentView() override { return &GetView(); }
  void ApplyAttributes(AttributeList attributes) override;

  // Over 400 ms, counted from the first frame that shows the move, the page comes in from the right by its width, or
  // leaves by its width to the left and is then hidden. Either ends at the place where the page stood at its first
  // move.
  void StartMoveAnimation(PageMove move);
  // Takes a page that is under way to the end of its move at once.
  void FinishMoveAnimation();

  // Keys that do not move the focus go to the owner with a `KeyReply`.
  bool HandleEvent(engine::ActionCode action) override;
  void OnNotify(NotifyCode code) override;
  void OnTimer(uint32_t /*argument*/) override { OnRefreshTick(); }

 protected:
  Slot StartRefreshTimer(int ticks);

 private:
  struct Position {
    int x;
    int y;
  };

  void OnRefreshTick() { Report(ITEM_EVENT_REFRESH); }
  bool MoveInFocusOrder(engine::ActionCode action);
  void OfferEnd(const CView& last);
  void OnVerticalKey(NotifyCode code, Direction direction);
  void OnHorizontalKey(NotifyCode code, Direction direction);
  bool CyclesWithTab() const;
  bool Wraps() const;
  bool IsOnPageLayer() const;
  void OnAnimationProgress(int index, double progress) override;
  void OnAnimationFinished(int index) override;

  NavigationMode mode_ = NavigationMode::kPassAtEnds;
  Slot refresh_timer_;
  CAnimation animation_;
  PageMove move_ = PageMove::kSlideIn;
  std::optional<Position> home_;
  std::optional<RefreshHold> refresh_hold_;
  bool offering_end_ = false;
};

// The page of advanced mode. Left and Right go to its tab strip, and it reports which item has the focus.
class CVelkSetupPageContainer final : public CPageContainer {
 public:
  static constexpr ClassRecord kClass{u"CVelkSetupPageContainer", &CPageContainer::kClass};

  explicit CVelkSetupPageContainer(CView& parent);

  bool HandleEvent(engine::ActionCode /*action*/) override { return false; }
  void OnNotify(NotifyCode code) override;

 private:
  void TellTabStrip(engine::ActionCode action) const;
  void ReportFocusedItem();
};

// The root of a dialog, which keeps the focus inside. Its refresh tick comes twice in each period.
class CPopupPageContainer final : public CPageContainer {
 public:
  explicit CPopupPageContainer(CView& parent) : CPageContainer{parent} {}

  void ApplyAttributes(AttributeList attributes) override;
  void OnNotify(NotifyCode code) override;

 private:
  Slot second_refresh_timer_;
};

}  // namespace velk::gui
