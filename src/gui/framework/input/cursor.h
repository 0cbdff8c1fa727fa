// The picture that follows the pointer.
#pragma once

#include <cstdint>

#include "gui/framework/views/view.h"

namespace velk::gui {

enum class CursorShape : uint8_t { kNormal, kClickable };

class CursorImageControl final : public CViewController {
 public:
  explicit CursorImageControl(CView& parent);

  void SetShape(CursorShape shape);
};

inline CursorImageControl& CreateCursorImageControl(CView& parent) { return parent.Add<CursorImageControl>(); }

}  // namespace velk::gui
