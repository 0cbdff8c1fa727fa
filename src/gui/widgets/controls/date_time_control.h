// A date or a time as one line of text, which Enter turns into an editor. The value is an `efi::Time`. They report
//   ITEM_EVENT_REFRESH  with EDITOR_OPENED and EDITOR_CLOSED;
//   ACTION_SELECT       with the new value for "Set", and without data for "Cancel".
#pragma once

#include <optional>

#include "gui/widgets/containers/flow_layout.h"
#include "gui/widgets/controls/date_time_fields.h"
#include "gui/widgets/text/text_button.h"

namespace velk::gui {

class CDateTimeControl : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CDateTimeControl", &CWidget::kClass};

  CTextLabel& GetLabel() const { return label_; }
  // Three up buttons, three fields, three down buttons, "Set" and "Cancel", in rows as wide as the control.
  CView& GetEditorView() const { return editor_; }
  bool IsEditing() const { return fields_.has_value(); }

  CView* GetContentView() override { return &GetFrameView(); }
  void ApplyAttributes(AttributeList attributes) override;
  void SetUserData(Bytes value) override;
  void SetState(WidgetState state) override;
  void RefreshStateLook() override;

  bool HandleEvent(engine::ActionCode action) override;
  void OnClick(const PointerEvent&) override {}
  void OnHoverIn(const PointerEvent&) override {}
  void OnHoverOut(const PointerEvent&) override {}
  void OnPointerUpElsewhere(const PointerEvent& event) override;
  void OnFocusIn() override { FocusInAndRefresh(); }
  void OnFocusOut() override { FocusOutAndRefresh(); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CDateTimeControl(CView& parent, DateTimeKind kind);

 private:
  template <typename T>
  using PerField = std::array<T, DateTimeFields::kCount>;

  PerField<CTextButton*> AddStepButtons(bool up);
  PerField<CTextLabel*> AddFieldLabels();
  CTextButton& AddButton(std::function<void()> on_select);
  PerField<CView*> GetFieldViews() const;
  void ApplyOwnAttribute(const AttributeEntry& entry);
  void ApplyToButtons(AttributeList attributes);
  void SizeEditorParts();

  bool ShowEditor();
  bool HandleEditorKey(engine::ActionCode action);
  void FocusField(size_t field);
  void Step(size_t field, bool up);
  void Set();
  void Cancel();
  void CloseEditor();

  DateTimeKind kind_;
  int closed_height_ = 0;
  CTextLabel& label_;
  CView& editor_;
  RefPtr<CDateTimeLayout> layout_ = MakeRef<CDateTimeLayout>();
  PerField<CTextButton*> up_buttons_ = AddStepButtons(true);
  PerField<CTextLabel*> field_labels_ = AddFieldLabels();
  PerField<CTextButton*> down_buttons_ = AddStepButtons(false);
  CTextButton& set_button_ = AddButton([this] { Set(); });
  CTextButton& cancel_button_ = AddButton([this] { Cancel(); });
  // Only while the editor is open.
  std::optional<DateTimeFields> fields_;
  size_t focused_field_ = 0;
};

class CDateControl final : public CDateTimeControl {
 public:
  explicit CDateControl(CView& parent) : CDateTimeControl{parent, DateTimeKind::kDate} {}
};

class CTimeControl final : public CDateTimeControl {
 public:
  explicit CTimeControl(CView& parent) : CDateTimeControl{parent, DateTimeKind::kTime} {}
};

}  // namespace velk::gui
