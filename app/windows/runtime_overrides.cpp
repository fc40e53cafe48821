// Keeps the C++ exception machinery out of the Windows program file.
//
// The program is built with -fno-exceptions, but three parts of the static libstdc++ still
// throw, and linking any one of them pulls in the whole machinery (throw, catch, personality,
// the DWARF unwinder, the name demangler for terminate's message):
//   - the throw helpers (std::__throw_length_error and kin) that the library's containers and
//     strings call for impossible requests;
//   - operator new, which throws bad_alloc;
//   - std::chrono's clocks, which come from a library object built with unwinding tables.
// Each is replaced below by a definition that cannot throw: an impossible request or a failed
// allocation ends the program at once, as an exception nobody catches would. With all three
// the 32-bit file is 163 KB; leaving out any one of them adds 116 KB or more, and all three
// 204 KB, which takes it over the 300 KB the file may take. tests/windows/check_link_map.py
// fails, naming the culprit, if a toolchain update or new code brings the library's own back.
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace std {

[[noreturn]] void __throw_bad_alloc() {
  abort();
}
[[noreturn]] void __throw_bad_array_new_length() {
  abort();
}
[[noreturn]] void __throw_bad_cast() {
  abort();
}
[[noreturn]] void __throw_bad_function_call() {
  abort();
}
[[noreturn]] void __throw_bad_typeid() {
  abort();
}
[[noreturn]] void __throw_domain_error(const char*) {
  abort();
}
[[noreturn]] void __throw_invalid_argument(const char*) {
  abort();
}
[[noreturn]] void __throw_length_error(const char*) {
  abort();
}
[[noreturn]] void __throw_logic_error(const char*) {
  abort();
}
[[noreturn]] void __throw_out_of_range(const char*) {
  abort();
}
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) {
  abort();
}
[[noreturn]] void __throw_overflow_error(const char*) {
  abort();
}
[[noreturn]] void __throw_range_error(const char*) {
  abort();
}
[[noreturn]] void __throw_runtime_error(const char*) {
  abort();
}
[[noreturn]] void __throw_underflow_error(const char*) {
  abort();
}

}  // namespace std

// The library's operator new throws bad_alloc itself; ours ends the program instead. The other
// forms are defined alongside so that none of the library's new/delete objects is linked.
void* operator new(std::size_t size) {
  if (void* p = std::malloc(size ? size : 1)) return p;
  std::abort();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

// The library's clocks come with its unwinding tables; these read the same system times.
std::chrono::system_clock::time_point std::chrono::system_clock::now() noexcept {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  // 100 ns units since 1601-01-01, moved to the Unix epoch.
  constexpr long long kEpochDifference = 116444736000000000LL;
  const long long ticks =
      (static_cast<long long>(now.dwHighDateTime) << 32 | now.dwLowDateTime) - kEpochDifference;
  return time_point(std::chrono::duration_cast<duration>(
      std::chrono::duration<long long, std::ratio<1, 10'000'000>>(ticks)));
}

std::chrono::steady_clock::time_point std::chrono::steady_clock::now() noexcept {
  LARGE_INTEGER frequency{};
  LARGE_INTEGER count{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  const long long freq = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
  const long long seconds = count.QuadPart / freq;
  const long long rest = count.QuadPart % freq;
  return time_point(duration(seconds * 1'000'000'000LL + rest * 1'000'000'000LL / freq));
}
