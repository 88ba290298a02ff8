#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qta {

// Temporary names: ".qta-MMMMMMMM-PPPPPPPP-RRRRRRRR.tmp", the machine's tag, the process and a
// random part in hexadecimal. Always 35 bytes, so any name a folder takes fits as a temporary one.
// The machine's tag and the process's number are the platform's (report/output_file_*.cpp).

// A new temporary name for the process `process` on the machine tagged `machine`.
std::string TemporaryName(std::uint32_t machine, std::uint32_t process);

// The process that wrote the temporary file `name`, where it is one of the machine `machine`'s.
std::optional<std::uint32_t> WriterOfTemporary(std::string_view name, std::uint32_t machine);

}  // namespace qta
