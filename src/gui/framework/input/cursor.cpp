#include "gui/framework/input/cursor.h"

#include "resources/picture_ids.h"

namespace velk::gui {
namespace {

constexpr int kCursorSide = 32;

}  // namespace

CursorImageControl::CursorImageControl(CView& parent) : CViewController{parent} {
  GetView().SetSize(kCursorSide, kCursorSide);
  GetView().SetShowImage(true);
  SetShape(CursorShape::kNormal);
}

// Widgets ask with every move of the pointer, mostly for the shape that is shown already.
void CursorImageControl::SetShape(CursorShape shape) {
  const uint16_t id = shape == CursorShape::kClickable ? pictures::kPointerActive : pictures::kPointer;
  RefPtr<Image> image = GetImageCache().GetById(pictures::kPackage, id);
  if (image != GetView().GetImage()) GetView().SetImage(std::move(image));
}

}  // namespace velk::gui
