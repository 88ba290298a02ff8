#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qta::test {

// One change to the bundled example record: its lines [first, end) replaced by `lines`. Lines
// are counted from 0, as the notes of faulty lines count them.
struct LineChange {
  // Line `line` set to `text`.
  LineChange(int line, std::string text) : LineChange(line, line + 1, {std::move(text)}) {}
  LineChange(int first, int end, std::vector<std::string> lines)
      : first(first), end(end), lines(std::move(lines)) {}

  int first;
  int end;
  std::vector<std::string> lines;
};

// Line `line` removed; lines `first` to `last` removed.
inline LineChange Removed(int line) { return {line, line + 1, {}}; }
inline LineChange Removed(int first, int last) { return {first, last + 1, {}}; }
// `lines` put before line `before` of the example.
inline LineChange Inserted(int before, std::vector<std::string> lines) {
  return {before, before, std::move(lines)};
}

// The bytes of the example with the changes made, each at the example's own line numbers; the
// lines keep the example's CR LF ends.
std::string ExampleText(const std::vector<LineChange>& changes);

// The example with a fourth point in the sweep, in each stage and in the re-scan (a report needs
// more than three in each curve), and the component name "A&B <1>" that XML and file names must
// escape.
inline std::vector<LineChange> ReportableExample() {
  return {
      Inserted(10, {"2300", "200"}),           // the sweep
      Inserted(20, {"6", "151"}),              // stage 1
      Inserted(28, {"4", "139", "6", "137"}),  // stage 2
      Inserted(36, {"2300", "190"}),           // the re-scan
      {38, "A&B <1>"},
  };
}

// The record a case of a test table names: a file of tests/data as it stands, kept for bytes that
// a line change cannot show (line ends, zero bytes, undecodable text), or the example with
// changes that show the case's fault in the table itself.
struct RecordSource {
  std::string data_file;
  std::vector<LineChange> changes;
};

inline RecordSource DataFile(std::string name) { return {std::move(name), {}}; }
inline RecordSource ExampleWith(std::vector<LineChange> changes) {
  return {{}, std::move(changes)};
}

// A record on disk while the object lives: a file of tests/data or the unchanged example where
// named, otherwise a new temporary file that is removed with the object.
class RecordFile {
 public:
  explicit RecordFile(const RecordSource& source);
  // A temporary file holding `bytes`.
  static RecordFile Holding(const std::string& bytes);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  RecordFile(std::string path, bool temporary) : path_(std::move(path)), temporary_(temporary) {}

  std::string path_;
  bool temporary_;
};

// The bundled example's path.
std::string ExamplePath();
// The path of a file of tests/data.
std::string DataPath(const std::string& name);

}  // namespace qta::test
