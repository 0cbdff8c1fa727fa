// Exercises the C and C++ runtime, which exists only inside a PE image and so is beyond the host tests.
#pragma once

namespace velk::test {

// Logs "NAME: ok" or "NAME: wrong" for each of its areas.
void CheckRuntime();

}  // namespace velk::test
