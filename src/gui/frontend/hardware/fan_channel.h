// Writes a curve into one channel of the board's fan controller.
#pragma once

#include "gui/widgets/fan_record.h"
#include "uefi/board/fans.h"

namespace velk::frontend {

class FanChannel {
 public:
  FanChannel(const efi::FanRegisterProtocol& controller, int channel)
      : controller_(controller), registers_(efi::FanChannelRegisters::Of(channel)) {}

  // The three `ApplyFanCurve` operations in one. `fan_off` counts only for the manual profile.
  void ApplyFanCurve(const gui::FanRecord& record, gui::FanProfile profile, bool fan_off) const;

 private:
  struct Point {
    uint8_t temperature;
    uint8_t duty;
  };

  static Point PointOf(const gui::FanCurveSet& curve, size_t index);
  // Not yet cut to the register's width.
  static int SlopeCode(Point from, Point to);

  void FanRegisterFullSpeed() const;
  // The manual curve, through three points.
  void FanRegisterCurve1(Point lower, Point middle, Point upper) const;
  // Through two points to full duty.
  void FanRegisterCurve2(Point start, Point bend, uint8_t top_temperature) const;
  // Straight to full duty.
  void FanRegisterCurve3(Point start, uint8_t top_temperature) const;

  void WriteStart(Point start, uint8_t top_temperature) const;
  void WriteBreak(uint8_t temperature, int slope_change) const;
  void ClearFurtherBreaks() const;
  void Activate() const;
  uint8_t Read(efi::FanRegister place) const;
  void Write(efi::FanRegister place, int value) const;

  const efi::FanRegisterProtocol& controller_;
  efi::FanChannelRegisters registers_;
};

}  // namespace velk::frontend
