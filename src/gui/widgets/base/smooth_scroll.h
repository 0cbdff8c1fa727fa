// Moves the content of a list so that one of its children comes to an edge of the viewport.
#pragma once

#include <cstdint>

#include "gui/framework/loop/animation.h"
#include "gui/framework/views/list_layout.h"

namespace velk::gui {

// The top or left edge, and the bottom or right one.
enum class Edge : uint8_t { kStart = 1, kEnd = 2 };

struct ScrollRequest {
  CView& content;
  const CView& child;
  const CView& viewport;
  Edge edge;
  // Left free between the child and that edge.
  int offset = 0;
  Orientation axis = Orientation::kVertical;

  // Whether the child reaches past that edge of the viewport now.
  bool IsNeeded() const;
  // How far the content must move.
  int Distance() const;
};

class SmoothScroller final : private CAnimationListener {
 public:
  explicit SmoothScroller(CView& owner);

  void Start(const ScrollRequest& request);
  void Stop() { animation_.Stop(); }

 private:
  void OnAnimationProgress(int index, double progress) override;

  CAnimation animation_;
  WeakPtr<CView> content_;
  Orientation axis_ = Orientation::kVertical;
  int start_ = 0;
  int end_ = 0;
};

}  // namespace velk::gui
