/*
 * Makes the folder, checks every file of the set against OutputRefusal before writing any, then
 * hands the whole set to WriteFilesAtomically, so a refusal of the last file still leaves the
 * first one unwritten.
 */
#include "app/cli/output_set.h"

#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "app/cli/output_refusal.h"
#include "system/console_text.h"
#include "system/native_path.h"
#include "system/path_text.h"

namespace qta::cli {

bool WriteOutputSet(const char* command, const std::filesystem::path& dir,
                    const std::filesystem::path& record, std::span<const NamedBytes> files,
                    bool force) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    PrintText(stderr, "qta-cli %s: cannot make the folder %s: %s\n", command,
              PathText(dir.string()).c_str(), error.message().c_str());
    return false;
  }
  // Every check comes before any write; returning at the first refusal is what keeps the set all
  // or none.
  for (const NamedBytes& file : files) {
    const std::filesystem::path path = dir / NativePath(file.name);
    if (const std::optional<std::string> refusal = OutputRefusal(path, record, force)) {
      PrintText(stderr, "qta-cli %s: %s: %s; nothing written\n", command,
                PathText(path.string()).c_str(), refusal->c_str());
      return false;
    }
  }
  // The checks above and this write are separate steps, so Refuse lets the write itself decline a
  // file that appeared between them.
  const std::optional<FileFailure> failure =
      WriteFilesAtomically(dir, files, force ? WhenTaken::Replace : WhenTaken::Refuse);
  if (failure) {
    PrintText(stderr, "qta-cli %s: cannot write %s: %s; nothing written\n", command,
              PathText(failure->path.string()).c_str(), failure->reason.c_str());
  }
  // A refusal and a failed write both return false.
  return !failure;
}

}  // namespace qta::cli
