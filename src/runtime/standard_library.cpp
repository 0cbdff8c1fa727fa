// What libc++'s headers expect to find in its compiled library, which does not exist for this target.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

template <typename Integer>
std::string Decimal(Integer value) {
  std::array<char, std::numeric_limits<Integer>::digits10 + sizeof "-1"> text;
  return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

bool IsPrime(size_t number) {
  for (size_t divisor = 2; divisor <= number / divisor; ++divisor) {
    if (number % divisor == 0) return false;
  }
  return number > 1;
}

}  // namespace

void std::terminate() noexcept { std::abort(); }
void std::__throw_bad_alloc() { std::abort(); }

_LIBCPP_BEGIN_NAMESPACE_STD

void __libcpp_verbose_abort(const char*, ...) { std::abort(); }

#define VELK_INSTANTIATE(...) template __VA_ARGS__;
_LIBCPP_STRING_V1_EXTERN_TEMPLATE_LIST(VELK_INSTANTIATE, char)
template string operator+ <char, char_traits<char>, allocator<char>>(const char*, const string&);

string to_string(int value) { return Decimal(value); }
string to_string(unsigned value) { return Decimal(value); }
string to_string(int64_t value) { return Decimal(value); }
string to_string(uint64_t value) { return Decimal(value); }

// Sorting plain numbers in rising order is routed here. A comparison of our own keeps it from being routed again.
template <typename Compare, typename Iterator>
void __sort(Iterator first, Iterator last, Compare) {
  std::sort(first, last, [](auto left, auto right) { return left < right; });
}

#define VELK_INSTANTIATE_SORT(Number) template void __sort<__less<Number>&, Number*>(Number*, Number*, __less<Number>&)
VELK_INSTANTIATE_SORT(char);
VELK_INSTANTIATE_SORT(int8_t);
VELK_INSTANTIATE_SORT(uint8_t);
VELK_INSTANTIATE_SORT(int16_t);
VELK_INSTANTIATE_SORT(uint16_t);
VELK_INSTANTIATE_SORT(int32_t);
VELK_INSTANTIATE_SORT(uint32_t);
VELK_INSTANTIATE_SORT(int64_t);
VELK_INSTANTIATE_SORT(uint64_t);
VELK_INSTANTIATE_SORT(float);
VELK_INSTANTIATE_SORT(double);

// The bucket count of the unordered containers.
size_t __next_prime(size_t number) {
  while (number != 0 && !IsPrime(number)) ++number;
  return number;
}

// Both counts of a shared_ptr are kept one too low: -1 means none.
__shared_count::~__shared_count() = default;
__shared_weak_count::~__shared_weak_count() = default;

void __shared_weak_count::__release_weak() noexcept {
  if (--__shared_weak_owners_ == -1) __on_zero_shared_weak();
}

__shared_weak_count* __shared_weak_count::lock() noexcept {
  if (__shared_owners_ == -1) return nullptr;
  ++__shared_owners_;
  return this;
}

const void* __shared_weak_count::__get_deleter(const type_info&) const noexcept { return nullptr; }

_LIBCPP_END_NAMESPACE_STD
