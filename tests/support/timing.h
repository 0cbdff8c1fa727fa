// How the benchmarks take time.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace velk::test {

// In seconds. `work` is given the number of the run.
double MedianTime(int runs, auto work) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work(run);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::ranges::sort(times);
  return times[runs / 2];
}

}  // namespace velk::test
