/*
 * Builds and parses temporary names of one fixed form. TemporaryName prints the machine tag, the
 * process number and a random part as eight hex digits each. WriterOfTemporary reads a name back
 * and gives the process only when the length, prefix, suffix, dashes and machine tag all fit.
 * HexField reads one eight-digit field for it.
 */
#include "output/temporary_name.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <random>

namespace qta {
namespace {

constexpr std::string_view kTemporaryPrefix = ".qta-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kHexDigits = 8;
// 5 prefix bytes, 24 hex digits, 2 dashes and 4 suffix bytes make 35.
constexpr std::size_t kTemporaryNameLength =
    kTemporaryPrefix.size() + 3 * kHexDigits + 2 + kTemporarySuffix.size();

std::optional<std::uint32_t> HexField(std::string_view name, std::size_t at) {
  std::uint32_t value = 0;
  const char* const first = name.data() + at;
  // Requiring the parse to end after exactly eight digits rejects a field such as "12g45678",
  // which would otherwise yield 0x12.
  const auto [end, error] = std::from_chars(first, first + kHexDigits, value, 16);
  if (error != std::errc() || end != first + kHexDigits) return std::nullopt;
  return value;
}

}  // namespace

std::string TemporaryName(std::uint32_t machine, std::uint32_t process) {
  static std::atomic<std::uint32_t> counter{0};
  thread_local std::mt19937 random{std::random_device{}()};
  char name[kTemporaryNameLength + 1];
  std::snprintf(name, sizeof name, ".qta-%08x-%08x-%08x.tmp", machine, process,
                static_cast<std::uint32_t>(random()) ^ counter.fetch_add(1));
  return name;
}

std::optional<std::uint32_t> WriterOfTemporary(std::string_view name, std::uint32_t machine) {
  if (name.size() != kTemporaryNameLength || !name.starts_with(kTemporaryPrefix) ||
      !name.ends_with(kTemporarySuffix)) {
    return std::nullopt;
  }
  const std::size_t machine_at = kTemporaryPrefix.size();
  const std::size_t process_at = machine_at + kHexDigits + 1;
  const std::size_t random_at = process_at + kHexDigits + 1;
  if (name[process_at - 1] != '-' || name[random_at - 1] != '-' ||
      HexField(name, machine_at) != machine || !HexField(name, random_at)) {
    return std::nullopt;
  }
  return HexField(name, process_at);
}

}  // namespace qta
