// What the function keys and Esc do when no widget has used them.
#pragma once

namespace velk::frontend {

void HotKeyF1();   // The list of keys.
void HotKeyF2();   // Previous values.
void HotKeyF3();   // Favourites.
void HotKeyF5();   // Optimized defaults.
void HotKeyF6();   // Fan control.
void HotKeyF7();   // Easy mode.
void HotKeyF8();   // The boot menu, in easy mode only.
void HotKeyF10();  // Save and reset.
void HotKeyF12();  // Screen capture.
void HotKeyEsc();

}  // namespace velk::frontend
