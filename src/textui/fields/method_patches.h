// What changes in the text controls' tables while graphical setup runs.
#pragma once

namespace velk::textui {

// A handler of HOOK_SETUP_START. From then on, for good, a number neither draws nor takes keys: it only follows its
// refresh ticks. A date no longer draws and writes only the steps of plus and minus; a time still takes its keys.
void PatchTextControlMethods();

}  // namespace velk::textui
