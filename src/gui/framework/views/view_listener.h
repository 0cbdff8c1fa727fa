// Deferred reactions to changes of a view: any number of changes in one pass of the loop give one call at its end.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/ref_ptr.h"

namespace velk::gui {

class CView;

// A listener hears every report that shares a bit with its mask.
using ViewChanges = uint32_t;
inline constexpr ViewChanges kXChanged = 1;
inline constexpr ViewChanges kYChanged = 2;
inline constexpr ViewChanges kWidthChanged = 4;
inline constexpr ViewChanges kHeightChanged = 8;
inline constexpr ViewChanges kMarkedDirty = 16;
inline constexpr ViewChanges kBroughtToFront = kMarkedDirty | kXChanged;
inline constexpr ViewChanges kRearranged = kMarkedDirty | kYChanged;

// Made by `CView::AddListener`.
class CViewListener : public RefCounted {
 public:
  CViewListener(CView& owner, ViewChanges mask, std::function<void()> on_change);
  ~CViewListener() override;

  bool Hears(ViewChanges changes) const { return (mask_ & changes) != 0; }
  void MarkPending();
  // For good, even if it is pending.
  void Silence();

 private:
  friend class CViewListenerQueue;

  void OnViewChanged();

  WeakPtr<CView> owner_;
  ViewChanges mask_;
  std::function<void()> on_change_;
  uint64_t serial_;
  bool pending_ = false;
};

class CViewListenerQueue {
 public:
  void Add(CViewListener& listener) { pending_.emplace_back(&listener); }
  void Run();

 private:
  std::vector<RefPtr<CViewListener>> pending_;
};

// That of the toolkit in use (`Toolkit`, in screen/).
CViewListenerQueue& GetViewListenerQueue();

// Calls the pending listeners, the newest first, until none is pending.
void RunViewListenerQueue();

}  // namespace velk::gui
