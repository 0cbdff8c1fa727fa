#include "machine/apps/self_check/runtime_checks.h"

#include <bearssl.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "base/buffer.h"
#include "platform/debug.h"

namespace velk::test {
namespace {

// Keeps the compiler from working the answer out by itself.
template <typename T>
T Opaque(T value) {
  volatile T hidden = value;
  return hidden;
}

const std::vector<int> kFirstStatic(Opaque(3), 7);
const size_t kSecondStatic = kFirstStatic.size();

bool StaticsAreInitialisedInOrder() { return kSecondStatic == 3; }

bool HeapWorks() {
  struct alignas(256) Wide {
    char byte;
  };
  const auto wide = std::make_unique<Wide>();
  auto* text =
      static_cast<char*>(std::realloc(Opaque(std::strcpy(static_cast<char*>(std::calloc(5, 1)), "kept")), 999));
  const bool kept = std::strcmp(text, "kept") == 0 && Opaque(reinterpret_cast<uintptr_t>(text)) % 16 == 0;
  std::free(text);
  return kept && Opaque(reinterpret_cast<uintptr_t>(wide.get())) % alignof(Wide) == 0 &&
         !Opaque(std::malloc(Opaque(SIZE_MAX - 40))) && !Buffer::Allocate(size_t{1} << 40);
}

constexpr size_t kArea = 256;

bool MovesAndFills(size_t to, size_t from, size_t size) {
  std::array<uint8_t, kArea> moved;
  std::iota(moved.begin(), moved.end(), 0);
  auto filled = moved;
  std::memmove(&moved[to], &moved[from], size);
  std::memset(&filled[to], 0xAB, size);
  for (size_t i = 0; i < kArea; ++i) {
    const bool inside = i - to < size;
    if (moved[i] != (inside ? i - to + from : i) || filled[i] != (inside ? 0xAB : i)) return false;
  }
  return true;
}

bool MemoryRoutinesWork() {
  constexpr size_t kSource = 40;
  for (size_t size = 0; size < 150; ++size) {
    for (const size_t to : {0, 37, 39, 40, 41, 57, 103}) {
      if (!MovesAndFills(to, kSource, size)) return false;
    }
  }
  return true;
}

[[noreturn, gnu::noinline]] void ClobberAndJump(std::jmp_buf& target) {
  asm volatile("xor %%esi, %%esi; xor %%edi, %%edi; xor %%ebx, %%ebx; pxor %%xmm6, %%xmm6" ::
                   : "rsi", "rdi", "rbx", "xmm6");
  std::longjmp(target, 0);
}

[[gnu::noinline]] bool ComesBackFromJump() {
  std::jmp_buf target;
  if (setjmp(target) == 1) return true;
  ClobberAndJump(target);
}

bool JumpsPreserveRegisters() {
  const double fraction = Opaque(1.5);
  const int first = Opaque(2), second = Opaque(3), third = Opaque(4);
  return ComesBackFromJump() && fraction == 1.5 && first == 2 && second == 3 && third == 4;
}

bool MathWorks() {
  const auto near = [](double left, double right) { return std::abs(left - right) < 1e-6; };
  const double two = Opaque(2.0);
  const float half = Opaque(0.5F);
  return near(std::sqrt(two), 1.41421356) && near(std::sin(two), 0.90929743) && near(std::cos(half), 0.87758256) &&
         near(std::pow(two, 0.3), 1.23114441) && near(std::exp(half), 1.64872127) && near(std::log(two), 0.69314718) &&
         near(std::atan2(two, 1), 1.10714872) && std::fmod(7.5, two) == 1.5 && std::floor(-half) == -1 &&
         std::ceil(half) == 1 && std::lround(two + half) == 3;
}

bool ContainersWork() {
  std::vector<uint16_t> numbers{9, 2, 5};
  std::ranges::sort(numbers);
  std::ranges::stable_sort(numbers, std::greater{});
  std::unordered_map<std::string, int> names;
  for (int i = -100; i < 100; ++i) names["number " + std::to_string(i)] = i;
  const std::map<int, std::function<int()>> calls{{1, [&] { return names.at("number -42"); }}};
  const std::deque<std::variant<int, std::u16string>> queue{u"text"};
  return numbers == std::vector<uint16_t>{9, 5, 2} && calls.at(1)() == -42 && std::get<1>(queue.front()) == u"text";
}

bool SharedPointersWork() {
  auto owner = std::make_shared<int>(1);
  const std::weak_ptr observer = owner;
  const bool was_alive = observer.lock() == owner;
  owner.reset();
  return was_alive && !observer.lock();
}

bool DigestsWork() {
  br_sha256_context context;
  br_sha256_init(&context);
  br_sha256_update(&context, "abc", 3);
  std::array<uint8_t, br_sha256_SIZE> digest;
  br_sha256_out(&context, digest.data());
  return digest.front() == 0xBA && digest.back() == 0xAD;
}

void Report(const char* name, bool passed) { DebugPrint(u"%a: %a", name, passed ? "ok" : "wrong"); }

}  // namespace

void CheckRuntime() {
  Report("statics", StaticsAreInitialisedInOrder());
  Report("heap", HeapWorks());
  Report("memory", MemoryRoutinesWork());
  Report("jumps", JumpsPreserveRegisters());
  Report("math", MathWorks());
  Report("containers", ContainersWork());
  Report("shared pointers", SharedPointersWork());
  Report("digests", DigestsWork());
}

}  // namespace velk::test
