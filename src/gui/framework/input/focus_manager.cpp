#include "gui/framework/input/focus_manager.h"

#include <algorithm>
#include <functional>
#include <ranges>
#include <utility>

#include "base/sort.h"
#include "gui/framework/input/input_host.h"

namespace velk::gui {
namespace {

enum class Disabled : bool { kSkip, kCount };

CView* FirstOf(auto&& nodes, Disabled disabled) {
  for (const auto& node : nodes) {
    if (node.view && (node.enabled || disabled == Disabled::kCount)) return node.view.get();
  }
  return nullptr;
}

CView* LastOf(const auto& nodes, Disabled disabled) { return FirstOf(std::views::reverse(nodes), disabled); }

}  // namespace

void CFocusManager::OnKey(engine::ActionCode action) {
  CView* focused = focused_.get();
  if (!focused) {
    if (CView* page = GetInputHost().GetPageView()) page->HandleEvent(action);
    return;
  }
  CView* target = focused->HasKeyRedirect() ? FirstOf(NodesAfterFocus(), Disabled::kCount) : focused;
  if (target && target->HandleEvent(action)) return;
  // Any handler may switch the page, and the key must not go on to the old one.
  for (CView* ancestor = focused->GetParent(); ancestor && Knows(focused); ancestor = ancestor->GetParent()) {
    if (ancestor->HandleEvent(action)) return;
  }
}

void CFocusManager::Add(CView* view, bool enabled) {
  if (Knows(view)) {
    nodes_[IndexOf(view)].enabled = enabled;
  } else if (view) {
    // Nodes of removed views are dropped before the order would have to grow, so that adding stays cheap.
    if (nodes_.size() == nodes_.capacity()) std::erase_if(nodes_, [](const Node& node) { return !node.view; });
    nodes_.emplace_back(view, enabled);
  }
}

void CFocusManager::InsertAfter(CView* anchor, std::span<CView* const> views) {
  if (!Knows(anchor)) return;
  const auto as_node = [](CView* view) { return Node{view, true}; };
  nodes_.insert_range(nodes_.begin() + static_cast<ptrdiff_t>(IndexOf(anchor)) + 1,
                      std::views::transform(views, as_node));
}

void CFocusManager::RemoveRange(CView* anchor, std::span<CView* const> views) {
  if (views.empty() || !Knows(anchor) || !Knows(views.back())) return;
  std::erase_if(nodes_, [&](const Node& node) { return std::ranges::contains(views, node.view.get()); });
  if (!Knows(focused_.get())) focused_ = nullptr;
}

void CFocusManager::Reorder(std::span<CView* const> views) {
  std::vector<size_t> places;
  std::vector<Node> group;
  for (const CView* view : views) {
    if (Knows(view)) group.push_back(nodes_[places.emplace_back(IndexOf(view))]);
  }
  SortStably(places, std::less{});
  for (size_t i = 0; i < group.size(); ++i) nodes_[places[i]] = group[i];
}

void CFocusManager::Clear() {
  if (!GetInputHost().IsMainLoopStopping()) DropFocus();
  focused_ = nullptr;
  nodes_.clear();
}

void CFocusManager::SetFocus(CView* view) {
  if (!CanFocus(view)) return;
  DropFocus();
  if (!CanFocus(view)) return;
  // The view that was left may have run a dialog, which gives the focus back when it ends.
  DropFocus();
  focused_ = view;
  view->FocusIn();
}

void CFocusManager::KillFocus(CView* view) {
  if (focused_ == view) DropFocus();
}

CView* CFocusManager::GetFocused() {
  if (!CanFocus(focused_.get())) FocusFirst();
  return focused_.get();
}

CView* CFocusManager::Find(FocusSearch search) const {
  switch (search) {
    case FocusSearch::kPrevious:
      return LastOf(NodesBeforeFocus(), Disabled::kSkip);
    case FocusSearch::kNext:
      return FirstOf(NodesAfterFocus(), Disabled::kSkip);
    case FocusSearch::kFirst:
      return FirstOf(nodes_, Disabled::kCount);
    case FocusSearch::kLast:
      return LastOf(nodes_, Disabled::kCount);
    case FocusSearch::kLastEnabled:
      return LastOf(nodes_, Disabled::kSkip);
    case FocusSearch::kFirstEnabled:
      return FirstOf(nodes_, Disabled::kSkip);
    case FocusSearch::kFocused:
      return focused_.get();
  }
  return nullptr;
}

size_t CFocusManager::IndexOf(const CView* view) const {
  for (size_t index = nodes_.size(); view && index-- > 0;) {
    if (nodes_[index].address == view && nodes_[index].view) return index;
  }
  return nodes_.size();
}

std::span<const CFocusManager::Node> CFocusManager::NodesBeforeFocus() const {
  return std::span{nodes_}.first(focused_ ? IndexOf(focused_.get()) : 0);
}

std::span<const CFocusManager::Node> CFocusManager::NodesAfterFocus() const {
  return std::span{nodes_}.subspan(std::min(IndexOf(focused_.get()) + 1, nodes_.size()));
}

// The focus is gone before the view is told, so that a handler that switches the page does not tell it again.
void CFocusManager::DropFocus() {
  if (CView* view = std::exchange(focused_, nullptr).get()) view->FocusOut();
}

}  // namespace velk::gui
