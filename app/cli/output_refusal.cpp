/*
 * Checks the refusals in a fixed order, so the message gives the first that holds: the record
 * itself, then a kind never replaced, then an existing name.
 */
#include "app/cli/output_refusal.h"

#include <system_error>

#include "output/output_file.h"

namespace qta::cli {

std::optional<std::string> OutputRefusal(const std::filesystem::path& output,
                                         const std::filesystem::path& record, bool force) {
  if (IsSameFile(output, record)) return "it is the record itself";
  if (std::optional<std::string> kind = NotReplaceable(output)) return *kind;
  std::error_code error;
  // The name itself counts, so a dangling link also exists; a status that cannot be read counts as
  // no file.
  if (!force && std::filesystem::exists(std::filesystem::symlink_status(output, error))) {
    return "it exists (give --force to replace it)";
  }
  return std::nullopt;
}

}  // namespace qta::cli
