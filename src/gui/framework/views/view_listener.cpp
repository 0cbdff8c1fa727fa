/*
 * A change merely queues its listener, and the callbacks run later in batches, with pending_
 * keeping a listener from being queued twice for one call.
 */
#include "gui/framework/views/view_listener.h"

#include <algorithm>
#include <utility>

#include "base/sort.h"
#include "gui/framework/views/view.h"

namespace velk::gui {
namespace {

// Serial numbers, which stay unique over the runs of a boot.
uint64_t g_listeners_made = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): this file's count

}  // namespace

CViewListener::CViewListener(CView& owner, ViewChanges mask, std::function<void()> on_change)
    : owner_{&owner}, mask_{mask}, on_change_{std::move(on_change)}, serial_{g_listeners_made++} {}

CViewListener::~CViewListener() = default;

void CViewListener::MarkPending() {
  if (!std::exchange(pending_, true)) GetViewListenerQueue().Add(*this);
}

void CViewListener::Silence() { owner_ = nullptr; }

void CViewListener::OnViewChanged() {
  // Cleared before the call, so that a change made by on_change_ itself can queue the listener
  // again.
  pending_ = false;
  if (owner_) on_change_();
}

void CViewListenerQueue::Run() {
  while (!pending_.empty()) {
    // Taking the whole list out lets callbacks add to pending_ while the batch is walked; what
    // they add forms the next batch.
    auto batch = std::exchange(pending_, {});
    SortStably(batch, [](const RefPtr<CViewListener>& left, const RefPtr<CViewListener>& right) {
      return left->serial_ > right->serial_;
    });
    for (const auto& listener : batch) listener->OnViewChanged();
  }
}

void RunViewListenerQueue() { GetViewListenerQueue().Run(); }

}  // namespace velk::gui
