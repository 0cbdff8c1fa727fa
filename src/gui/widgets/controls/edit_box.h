// One line of typed text: a number, a string or a password. It reports
//   ITEM_EVENT_EDITING  when the entry is about to change;
//   ACTION_SELECT       with the number or the text, once an entry has been committed and found good;
//   each key of a password, under its action code and with a `KeyReply`.
#pragma once

#include <string>

#include "gui/widgets/base/widget.h"
#include "gui/widgets/controls/number_range.h"

namespace velk::gui {

class CEditBox final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CEditBox", &CWidget::kClass};

  explicit CEditBox(CView& parent);
  ~CEditBox() override;

  CTextLabel& GetLabel() const { return label_; }
  // Has Enter report the text of a password too, for an owner that does not collect it key by key.
  void SetReportsPassword(bool reports) { reports_password_ = reports; }

  CView* GetContentView() override { return &label_.GetView(); }
  void ApplyAttributes(AttributeList attributes) override;
  // Takes the limits from the value record, which therefore comes first.
  void SetValueType(ValueType type) override;
  void SetUserData(Bytes value) override;
  void SetState(WidgetState state) override { SetStateAndRefresh(state); }
  void RefreshStateLook() override;

  bool HandleEvent(engine::ActionCode action) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerUpElsewhere(const PointerEvent& event) override;
  void OnHoverIn(const PointerEvent& event) override { HoverInAndRefresh(event); }
  void OnHoverOut(const PointerEvent& event) override { HoverOutAndRefresh(event); }
  void OnFocusIn() override { FocusInAndRefresh(); }
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  // Does with what has been typed what the loss of the focus would.
  void FinishEntry();

 private:
  bool IsNumeric() const { return IsNumericType(GetValueType()); }
  bool IsPassword() const { return GetValueType() == VALUE_PASSWORD; }
  bool IsFull() const { return entry_.size() >= lengths_.maximum_length; }
  NumberRange GetRange() const { return {limits_, GetValueType()}; }

  void ApplyOwnAttribute(const AttributeEntry& entry);
  void ForgetTexts();
  void RestoreEntry();
  void Show(std::u16string_view text);
  void ShowCaret();
  bool IsEditing() const;
  void TakeNumber(uint64_t number);
  void ReportToOwner(uint32_t code, EventData data = {});

  bool Type(engine::ActionCode action);
  bool Append(engine::ActionCode action, char16_t character);
  bool TypeSpace();
  bool Erase();
  bool HandleSign(engine::ActionCode action);
  void Step(bool up);

  bool Commit();
  void CommitIfLeft();
  bool CommitPassword();
  void CommitString();
  void CommitNumber();

  CTextLabel& label_;
  // What was loaded or committed last; a refused entry goes back to it.
  std::u16string committed_;
  std::u16string entry_;
  TextLimits lengths_;
  NumericLimits limits_;
  // There is a value, and room to type.
  bool editable_ = false;
  // The first key replaces the text, and leaving the box commits it.
  bool auto_commit_ = false;
  bool modified_ = false;
  bool committing_ = false;
  bool reports_password_ = false;
  graphics::Colour editing_fill_ = 0;
};

}  // namespace velk::gui
