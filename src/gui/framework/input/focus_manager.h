// Keeps the order in which views take the focus, and hands keys to the one that has it.
#pragma once

#include <span>
#include <vector>

#include "base/ref_ptr.h"
#include "engine/action_code.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

enum class FocusSearch {
  kPrevious = 1,  // These two count from the focused view, and skip disabled ones.
  kNext = 2,
  kFirst = 3,
  kLast = 4,
  kLastEnabled = 5,
  kFirstEnabled = 6,
  kFocused = 7,
};

// A removed view leaves the order by itself, without a `FocusOut`. Null and unknown views make an operation do nothing.
class CFocusManager {
 public:
  // To the focused view and then to its ancestors, until one uses it. Without a focus, to the page view.
  void OnKey(engine::ActionCode action);

  // At the end of the order; a view that is in it already only changes whether it is enabled.
  void Add(CView* view, bool enabled);
  // The views join as enabled ones.
  void InsertAfter(CView* anchor, std::span<CView* const> views);
  // If one of them has the focus, nothing has it afterwards.
  void RemoveRange(CView* anchor, std::span<CView* const> views);
  // The views take the places that they held between them in this order.
  void Reorder(std::span<CView* const> views);
  // The focused view is told, unless setup is being left.
  void Clear();

  // Focusing the focused view tells it of leaving and entering again.
  void SetFocus(CView* view);
  void KillFocus(CView* view);
  void FocusFirst() { SetFocus(Find(FocusSearch::kFirstEnabled)); }
  // Focuses the first enabled view if no enabled one has the focus.
  CView* GetFocused();

  // Null if there is none.
  CView* Find(FocusSearch search) const;

  // The view that took the focus last, as the widgets record it; null once it has been removed.
  CView* GetFocusedView() const { return focused_view_.get(); }
  void SetFocusedView(CView* view) { focused_view_ = view; }

 private:
  // The view's address is only compared, so that looking for a view reads no view; a node whose view has gone counts
  // for none, even when a new view has the same address.
  struct Node {
    Node(CView* view, bool enabled) : address{view}, view{view}, enabled{enabled} {}

    const CView* address;
    WeakPtr<CView> view;
    bool enabled;
  };

  // The number of nodes if the view has none.
  size_t IndexOf(const CView* view) const;
  bool Knows(const CView* view) const { return IndexOf(view) < nodes_.size(); }
  bool CanFocus(const CView* view) const { return Knows(view) && nodes_[IndexOf(view)].enabled; }
  std::span<const Node> NodesBeforeFocus() const;
  std::span<const Node> NodesAfterFocus() const;
  void DropFocus();

  std::vector<Node> nodes_;
  WeakPtr<CView> focused_;
  WeakPtr<CView> focused_view_;
};

// That of the toolkit in use (`Toolkit`, in screen/).
CFocusManager& GetFocusManager();

}  // namespace velk::gui
