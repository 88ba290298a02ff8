#include "app/cli/load_record.h"

#include <filesystem>
#include <system_error>

#include "record/open_command.h"

namespace qta::cli {
namespace {

// The path as a file dialog returns it: absolute. A path that cannot be made absolute is handed
// on as given; the Open command then reports it.
std::string DialogPath(const std::string& record) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(record, error);
  return error ? record : absolute.string();
}

}  // namespace

LoadedRecord::LoadedRecord(const std::string& record)
    : shell_(DialogPath(record)), viewer_(shell_) {
  Button1Click(viewer_);
}

}  // namespace qta::cli
