// The base of the text-mode controls: a copy of the engine's record, and a place and colours on the screen.
#pragma once

#include "engine/action_code.h"
#include "engine/forms/records.h"
#include "textui/controls/ui_object.h"
#include "textui/screen/cells.h"

namespace velk::textui {

// What `Draw` answers for a control that it drew grayed out. It is a warning, not a failure.
inline constexpr Status kDrawnGrayed{3};

// The screen areas of a text-mode page, each of which owns its controls.
enum class FrameKind : uint8_t {
  kControlArea = 0,
  kTitle = 1,
  kHelp = 2,
  kLegend = 3,
  kMenuBar = 4,
  kStatus = 5,
  kEmpty = 7,  // An area with nothing in it.
};

// What a control may ask of the page that shows it.
class PageQueries {
 public:
  // Whether a control of the page holds the keys in an open pop-up or edit.
  virtual bool IsControlEditing() const = 0;

 protected:
  ~PageQueries() = default;
};

struct FrameMetrics {
  int column = 0;
  int width = 0;
  int control_margin = 0;
};

class Control : public UiObject {
 public:
  // kUnsupported for a record that was never parsed or has no opcode.
  virtual Status Initialize(const engine::ControlRecord& record);

  virtual Status SetFocus(bool /*focus*/) { return Status::kUnsupported; }
  // The rows that the control needs: inside `frame`, or without one at its present width.
  virtual Result<int> GetHeight(const FrameMetrics* /*frame*/) { return Status::kUnsupported; }

  void SetPosition(Position position);
  void SetDimensions(int width, int height);
  // A zero leaves that colour as it is.
  void SetAttributes(Attribute foreground, Attribute background);
  void SetFrameKind(FrameKind kind) { frame_kind_ = kind; }
  // The page that shows the control; a control without one counts as on a page where nothing is being edited.
  void SetPage(const PageQueries* page) { page_ = page; }

  const engine::ControlRecord& record() const { return record_; }
  const Area& area() const { return area_; }
  Attribute attribute() const { return foreground_ | background_; }
  bool focused() const { return focused_; }
  bool editing() const { return editing_; }

 protected:
  // The `SetFocus` of controls that can be focused only while their conditions leave them normal.
  Status SetFocusDefault(bool focus);
  // Always succeeds.
  Status StoreFocus(bool focus);

  void MarkRowsDirty() const;
  // Whether a pointer event lies on the control's cells.
  bool IsTouched(const engine::PointerEvent& point) const;

  // A control that is refreshed by the timer counts its ticks down from the record's interval.
  void StartRefreshCountdown() { refresh_countdown_ = record_.flags.refresh_interval; }
  // True on the tick that makes a refresh due, which starts the count again.
  bool CountDownRefresh();
  // The same, but the count stands still while a control of the page holds the keys.
  bool CountDownIdleRefresh();

  // Hands `value` on as the question's new value, once the present one is kept for a driver's callback.
  void ReportNewValue(Bytes value);
  // Tells the driver of an interactive question that its value changed.
  void TellDriverOfChange() const;

  engine::ControlRecord record_;
  Area area_;
  Attribute foreground_ = 0;
  Attribute background_ = 0;
  bool editing_ = false;
  FrameKind frame_kind_ = FrameKind::kControlArea;

 private:
  bool focused_ = false;
  uint8_t refresh_countdown_ = 0;
  const PageQueries* page_ = nullptr;
};

}  // namespace velk::textui
