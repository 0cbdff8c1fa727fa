// A date or a time: the prompt, and three fields in brackets of which the focused one is highlighted. Plus and minus
// step the focused field and write it at once; digits are gathered for it and written when the user moves on.
#pragma once

#include <string>

#include "textui/controls/control.h"
#include "uefi/types.h"

namespace velk::textui {

class DateTimeControl : public Control {
 public:
  static constexpr int kFieldCount = 3;

  Status Initialize(const engine::ControlRecord& record) override;
  // A focused control keeps its field; a newly focused one starts at the first.
  Status SetFocus(bool focus) override;
  // The prompt's rows, at least one.
  Result<int> GetHeight(const FrameMetrics* frame) override;

  Status DrawObject() override;
  Status HandleObjectAction(ActionRecord& action) override;

  // Timer ticks only: on the tick that makes a refresh due, the stored value is read again.
  Status HandleTicks(const ActionRecord& action);
  // The keys of a focused control. `committing` is false for the date under graphical setup, which writes only steps.
  Status HandleFieldKey(ActionRecord& action, bool committing);

  int field() const { return field_; }
  std::u16string_view typed() const { return typed_; }

 protected:
  // The value that a draw shows: the stored one, or for the time the one kept while an edit is under way.
  virtual efi::Time ShownValue();
  virtual void StepField(bool up) = 0;
  virtual std::u16string Pattern(const efi::Time& value) const = 0;
  virtual int FieldColumn(const efi::Time& value, int field) const = 0;
  virtual unsigned FieldValue(const efi::Time& value, int field) const = 0;
  virtual void SetFieldValue(efi::Time& value, int field, unsigned number) const = 0;
  virtual int FieldDigits(int /*field*/) const { return 2; }

  efi::Time ReadValue() const;
  Status WriteValue(const efi::Time& value) const;
  // The focused field of `value` into the typing buffer, for an edit.
  void ShowField(const efi::Time& value);
  std::u16string FieldText(const efi::Time& value, int field) const;

 private:
  void Commit();
  void TypeDigit(char16_t digit);
  void MoveField(int by);
  std::u16string Prompt() const;

  int field_ = 0;
  std::u16string typed_;
};

class DateControl final : public DateTimeControl {
 public:
  DateControl() { UseMethodsOf<DateControl>(); }

 private:
  void StepField(bool up) override;
  std::u16string Pattern(const efi::Time& value) const override;
  int FieldColumn(const efi::Time& value, int field) const override;
  unsigned FieldValue(const efi::Time& value, int field) const override;
  void SetFieldValue(efi::Time& value, int field, unsigned number) const override;
  int FieldDigits(int field) const override;
  std::u16string WeekdayOf(const efi::Time& value) const;
};

class TimeControl final : public DateTimeControl {
 public:
  TimeControl() { UseMethodsOf<TimeControl>(); }

 private:
  efi::Time ShownValue() override;
  void StepField(bool up) override;
  std::u16string Pattern(const efi::Time& value) const override;
  int FieldColumn(const efi::Time& value, int field) const override;
  unsigned FieldValue(const efi::Time& value, int field) const override;
  void SetFieldValue(efi::Time& value, int field, unsigned number) const override;

  efi::Time shown_{};
};

}  // namespace velk::textui
