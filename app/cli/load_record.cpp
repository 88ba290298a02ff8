#include "app/cli/load_record.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "system/console_text.h"
#include "system/native_path.h"

namespace qta::cli {
namespace {

// The path as a file dialog returns it: absolute. A path that cannot be made absolute is handed
// on as given; the Open command then reports it.
std::string AbsolutePath(const std::string& record) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(NativePath(record), error);
  return error ? record : PathString(absolute);
}

}  // namespace

LoadedRecord::LoadedRecord(const std::string& record)
    : viewer_(shell_), outcome_(OpenRecordFile(viewer_, AbsolutePath(record))) {
  if (outcome_.failure && outcome_.failure->kind == LoadFailure::Kind::General) {
    PrintText(stderr, "reason: %s\n", ReasonText(*outcome_.failure).c_str());
  }
}

}  // namespace qta::cli
