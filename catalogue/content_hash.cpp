#include "catalogue/content_hash.h"

// The hash functions compiled in from the header: no library to link or ship on any system.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <fstream>
#include <memory>
#include <vector>

namespace qta::catalogue {

ContentHash HashFile(const std::filesystem::path& file) {
  ContentHash result;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    result.problem = "无法读取文件";
    return result;
  }
  const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(),
                                                                       &XXH3_freeState);
  XXH3_64bits_reset(state.get());
  std::vector<char> buffer(1 << 20);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    XXH3_64bits_update(state.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    result.problem = "读取文件时出错";
    return result;
  }
  result.hash = XXH3_64bits_digest(state.get());
  return result;
}

}  // namespace qta::catalogue
