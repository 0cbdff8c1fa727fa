// The page on which the user chooses how each fan header follows the temperature: a profile, a curve of its own, PWM
// or DC, and the fan off below its curve.
#pragma once

namespace velk::frontend {

// Builds the page afresh from the current fan records, and shows it.
void OpenFanPage();

}  // namespace velk::frontend
