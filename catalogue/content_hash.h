#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qta::catalogue {

// The XXH3 hash (64 bits) of a file's bytes, or why it could not be read.
struct ContentHash {
  std::uint64_t hash = 0;
  std::optional<std::string> problem;
};

ContentHash HashFile(const std::filesystem::path& file);

}  // namespace qta::catalogue
