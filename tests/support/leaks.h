// LeakSanitizer's search, while the machine still runs. Once the simulator has abandoned a stack, what that stack
// owned is lost on purpose and the search at exit is turned off, so a test that wants one asks for it before then.
#pragma once

extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace velk::test {

// Reports what is unreachable; false without LeakSanitizer.
inline bool LeaksFound() { return __lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check() != 0; }

}  // namespace velk::test
