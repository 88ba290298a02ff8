#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qta {

// The error of a record file that cannot be opened or read.
class RecordReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The error of reading a line beyond the end of the text.
class LineRangeError : public std::out_of_range {
 public:
  LineRangeError(std::size_t line, std::size_t line_count);
  std::size_t line;
};

// The text of one record file, read whole: one buffer and the lines as views into it.
// Lines end at CR, LF or CR LF; the last line needs no line end; a zero byte ends the text.
// Markers and numbers are ASCII; free-text lines are GB18030 (GBK), or UTF-8 when the whole
// file is valid UTF-8 (a UTF-8 byte-order mark is dropped).
class RecordText {
 public:
  enum class Encoding { Gb18030, Utf8 };

  // Reads the file at `path` (UTF-8). Throws RecordReadError when it cannot be opened or read.
  static RecordText FromFile(const std::string& path);
  static RecordText FromBytes(std::string bytes);

  std::size_t LineCount() const;
  // The raw bytes of line `index`. Throws LineRangeError past the last line (a read beyond the
  // end of the file).
  std::string_view Raw(std::size_t index) const;
  // Line `index` as UTF-8 text, converted from the file's encoding.
  std::string Text(std::size_t index) const;
  Encoding FileEncoding() const;

 private:
  struct Span {
    std::uint32_t start;
    std::uint32_t length;
  };
  std::string bytes_;
  std::vector<Span> lines_;
  Encoding encoding_ = Encoding::Gb18030;
};

// GBK bytes of a UTF-8 text, for rules that count positions in the instrument's code page;
// characters beyond GBK take their GB18030 form, so that nothing is lost on the way back.
std::string ToGbk(std::string_view utf8);

}  // namespace qta
