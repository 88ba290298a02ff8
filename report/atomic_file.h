#pragma once

#include <filesystem>
#include <string_view>

namespace qta {

// What writing a file does where its name is taken already.
enum class WhenTaken {
  Replace,   // the file there is replaced; a link there is replaced, not followed
  Refuse,    // nothing is written: std::system_error with EEXIST
  NextName,  // the first free name of NAME-2.EXT, NAME-3.EXT, ... is taken instead
};

// Writes `bytes` as the file `path` so that the name never shows a partly written file: the bytes
// go to a new temporary file in the same folder, which takes the name in one step once they are
// on the disk. Two writers that take new names at once never get the same one. On failure the
// temporary file is removed and whatever stood at `path` stays as it was.
// Returns the path written; throws std::system_error.
std::filesystem::path WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                          WhenTaken when_taken);

}  // namespace qta
