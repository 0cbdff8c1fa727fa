// How the benchmarks take time.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace velk::test {

// Left to itself the host gives large blocks back to the kernel between runs and faults them in again, a cost that the
// firmware's pool does not have.
inline void KeepFreedMemory() {
  constexpr int kThreshold = 16 << 20;
  mallopt(M_MMAP_THRESHOLD, kThreshold);
  mallopt(M_TRIM_THRESHOLD, kThreshold);
}

inline double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// In seconds. `work` is given the number of the run.
double MedianTime(int runs, auto work) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work(run);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(std::move(times));
}

}  // namespace velk::test
