/*
 * A user folder is known when XDG_CONFIG_HOME or HOME holds a path starting with "/".
 */
#include <cstdlib>

#include "lab/user_folder.h"

namespace qta {
namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

bool UserFolderKnown() {
  return IsAbsolute(std::getenv("XDG_CONFIG_HOME")) || IsAbsolute(std::getenv("HOME"));
}

}  // namespace qta
