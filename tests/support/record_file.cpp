/*
 * Provides the record files the tests read. These are the sample example.QTA, a file under the
 * test data folder, a temporary copy of the example with lines replaced, or a temporary file
 * holding given bytes. RecordFile removes only the files it wrote, when it is destroyed.
 */
#include "tests/support/record_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace qta::test {
namespace {

// Splits on CRLF only; a lone LF stays inside its line. "a\r\nb\r\n" and "a\r\nb" both give {"a",
// "b"}, since the loop stops at the end of the bytes.
std::vector<std::string> ExampleLines() {
  std::ifstream in(ExamplePath(), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + ExamplePath());
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end == std::string::npos ? bytes.size() : end + 2;
  }
  return lines;
}

// The bytes written to a file under the temporary directory that no other record of this process
// has taken; its path.
std::string WrittenTemporaryFile(const std::string& bytes) {
  // The process id and this counter together give names such as qta-record-1234-1.QTA, then -2,
  // and so on.
  static int taken = 0;
  const std::string path =
      (std::filesystem::temp_directory_path() /
       ("qta-record-" + std::to_string(::getpid()) + "-" + std::to_string(++taken) + ".QTA"))
          .string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace

std::string ExamplePath() { return QTA_SAMPLES "/example.QTA"; }
std::string DataPath(const std::string& name) { return std::string(QTA_TEST_DATA) + "/" + name; }

std::string ExampleText(const std::vector<LineChange>& changes) {
  const std::vector<std::string> lines = ExampleLines();
  const int count = static_cast<int>(lines.size());
  for (const LineChange& change : changes) {
    // Every change is checked before any text is built, so a bad range throws without a partial
    // result.
    if (change.first < 0 || change.end < change.first || change.end > count) {
      throw std::out_of_range("change of lines " + std::to_string(change.first) + " to " +
                              std::to_string(change.end) + " outside the example");
    }
  }
  std::string text;
  for (int line = 0; line <= count; ++line) {
    bool replaced = false;
    for (const LineChange& change : changes) {
      if (change.first == line) {
        for (const std::string& added : change.lines) text += added + "\r\n";
      }
      replaced = replaced || (change.first <= line && line < change.end);
    }
    if (line < count && !replaced) text += lines[line] + "\r\n";
  }
  return text;
}

RecordFile::RecordFile(const RecordSource& source) : temporary_(false) {
  // A named data file takes precedence over any changes.
  if (!source.data_file.empty()) {
    path_ = DataPath(source.data_file);
  } else if (source.changes.empty()) {
    path_ = ExamplePath();
  } else {
    path_ = WrittenTemporaryFile(ExampleText(source.changes));
    temporary_ = true;
  }
}

RecordFile RecordFile::Holding(const std::string& bytes) {
  return RecordFile(WrittenTemporaryFile(bytes), true);
}

RecordFile::~RecordFile() {
  // Shared sample and data files are never removed. A failed removal is ignored, so the destructor
  // does not throw.
  if (!temporary_) return;
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

}  // namespace qta::test
