// A number, shown in decimal, signed decimal or hexadecimal, typed in place or stepped with plus and minus within the
// question's range. A typed value out of range is refused with a message box.
#pragma once

#include <optional>

#include "textui/fields/edit_control.h"
#include "uefi/ifr.h"

namespace velk::textui {

class NumericControl final : public EditControl {
 public:
  NumericControl() { UseMethodsOf<NumericControl>(); }

  Status Initialize(const engine::ControlRecord& record) override;
  Status SetFocus(bool focus) override { return focus ? SetFocusDefault(true) : EditControl::SetFocus(false); }
  // The prompt's rows, at least one.
  Result<int> GetHeight(const FrameMetrics* frame) override;

  // Shows the stored value afresh unless an edit is under way.
  Status DrawObject() override;
  Status HandleObjectAction(ActionRecord& action) override;

  // Timer ticks only: on the tick that makes a refresh due, the stored value is read again.
  Status HandleTicks(const ActionRecord& action);

  // The whole value, as typed or stepped, against the range at the question's width.
  bool IsInRange(uint64_t value) const;
  std::u16string FormatValue(uint64_t value) const;

 private:
  bool IsSigned() const { return display_ == efi::ifr::NumericDisplay::kSignedDecimal; }
  bool Accepts(char16_t character) const override;
  int64_t SignedAtWidth(uint64_t value) const;
  std::optional<uint64_t> Parse(std::u16string_view text) const;
  std::optional<uint64_t> Stepped(uint64_t value, bool up) const;

  void LoadValue();
  Status ApplyValue(ActionRecord& action);
  Status Step(bool up);
  Status Commit();
  Status SendEnter();

  efi::ifr::NumericDisplay display_ = efi::ifr::NumericDisplay::kUnsignedDecimal;
  uint64_t minimum_ = 0;
  uint64_t maximum_ = 0;
  uint64_t step_ = 0;
  size_t width_ = 0;
  uint64_t value_ = 0;
};

}  // namespace velk::textui
