#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace qta {

// Temporary names: ".qta-MMMMMMMM-PPPPPPPP-RRRRRRRR.tmp", the machine's tag, the process and a
// random part in hexadecimal. Always 35 bytes, so any name a folder takes fits as a temporary one.
// The machine's tag and the process's number are the platform's (output/output_folder_*.cpp).

// The tag of a machine named by `count` units at `units` (a host name's bytes, a computer name's
// UTF-16 units): their FNV-1a hash, each unit taken as an unsigned number.
template <typename Unit>
std::uint32_t MachineTagOf(const Unit* units, std::size_t count) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < count; ++i) {
    hash = (hash ^ static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(units[i]))) *
           16777619u;
  }
  return hash;
}

// A new temporary name for the process `process` on the machine tagged `machine`.
std::string TemporaryName(std::uint32_t machine, std::uint32_t process);

// The process that wrote the temporary file `name`, where it is one of the machine `machine`'s.
std::optional<std::uint32_t> WriterOfTemporary(std::string_view name, std::uint32_t machine);

}  // namespace qta
