// The arrangements of the containers whose children the pointer puts in a new order. While a child is dragged, the
// layout keeps it inside the container and exchanges it with each neighbour whose middle it passes.
#pragma once

#include <span>
#include <vector>

#include "gui/framework/views/layout.h"
#include "gui/framework/views/list_layout.h"

namespace velk::gui {

class ReorderLayout : public CLayout {
 public:
  // The pointer has let go: the dragged child goes into its place, and the items take the order in which the children
  // now stand, which is returned.
  std::vector<CView*> Drop(CView& host);
  const CView* GetDragged() const { return dragged_.get(); }

  // The children become draggable, and stay so until they are removed.
  void OnChildAdded(CView& host, CView& child) override;
  void OnChildRemoved(CView& host, CView& child) override;

 protected:
  // Exchanges happen along one axis.
  explicit ReorderLayout(Orientation along) : along_{along} {}

  // Left free before the first child along that axis, and after the last.
  virtual int GetMargin(Orientation axis) const = 0;
  // Where the dragged child may stand across the axis of the exchanges.
  virtual void HoldAcross(const CView& host, CView& dragged, int slot_across) const = 0;
  // Whether `a` comes before `b` in the order that a drop reports.
  virtual bool StandsBefore(const CView& a, const CView& b) const = 0;
  void SetAlong(Orientation along) { along_ = along; }
  // The arrangement has placed the children anew.
  void ForgetSlot() { slot_known_ = false; }
  // Within the host, at the margin on both sides; the start wins where the child is larger than the host.
  // Returns whether the child had to be moved.
  bool KeepInside(const CView& host, CView& child, Orientation axis) const;

 private:
  void OnDragStart(const CView& host);
  void OnDragMove(const CView& host, Orientation axis);
  void ExchangeForward(const CView& host, CView& dragged);
  void ExchangeBackward(const CView& host, CView& dragged);
  int& SlotAlong() { return along_ == Orientation::kHorizontal ? slot_x_ : slot_y_; }

  Orientation along_;
  WeakPtr<CView> dragged_;
  int slot_x_ = 0;
  int slot_y_ = 0;
  bool slot_known_ = false;
};

// Rows that wrap at the host's width; children are exchanged only from left to right.
class CReorderLayout final : public ReorderLayout {
 public:
  CReorderLayout() : ReorderLayout{Orientation::kHorizontal} {}

  void SetInsets(int left, int top) {
    left_inset_ = left;
    top_inset_ = top;
  }
  void SetGaps(int spacing, int line_gap) {
    spacing_ = spacing;
    line_gap_ = line_gap;
  }

 private:
  void Arrange(CView& host) override;
  int GetMargin(Orientation axis) const override;
  void HoldAcross(const CView& host, CView& dragged, int slot_across) const override;
  // In reading order.
  bool StandsBefore(const CView& a, const CView& b) const override;

  int left_inset_ = 0;
  int top_inset_ = 0;
  int spacing_ = 0;
  int line_gap_ = 0;
};

// One line, along which the host grows to what its children take.
class CScrollReorderLayout final : public ReorderLayout {
 public:
  explicit CScrollReorderLayout(Orientation orientation) : ReorderLayout{orientation}, orientation_{orientation} {}

  void SetOrientation(Orientation orientation) {
    orientation_ = orientation;
    SetAlong(orientation);
  }
  Orientation GetOrientation() const { return orientation_; }
  void SetStart(int start) { start_ = start; }
  void SetSpacing(int spacing) { spacing_ = spacing; }

 private:
  void Arrange(CView& host) override;
  int GetMargin(Orientation /*axis*/) const override { return start_; }
  // The dragged child stays in its line.
  void HoldAcross(const CView& host, CView& dragged, int slot_across) const override;
  bool StandsBefore(const CView& a, const CView& b) const override;

  Orientation orientation_;
  int start_ = 0;
  int spacing_ = 0;
};

}  // namespace velk::gui
