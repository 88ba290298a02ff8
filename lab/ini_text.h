#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qta {

// The text of a settings file in the ini form, kept line by line so that setting values keeps
// its comments, its order and everything else as written:
//
//   [section]        a group of keys, named as written
//   key=value        the value is the text after the first "=", blanks at both ends dropped,
//                    taken exactly as written (";", "," and "@" are text like any other); a value
//                    written in double quotes loses them, and inside them \" \\ \t \n \r and \xHH
//                    (a byte) stand for what they name
//   ; or # at the start of a line: a comment; blank lines are kept
//
// The text is UTF-8 (a byte-order mark allowed) with LF or CR LF line ends, which writing keeps.
// Values set are written bare where that reads back the same, else in quotes.
class IniText {
 public:
  // The text of `bytes`, or nothing with `problem` set, naming the line ("第3行：…"): text that is
  // not UTF-8, a line that is no section, key or comment, a key given twice in a section.
  static std::optional<IniText> Parse(std::string_view bytes, std::string& problem);

  struct Value {
    std::string text;
    int line = 0;  // counted from 1
  };
  std::optional<Value> Get(std::string_view section, std::string_view key) const;
  // The keys of a section in their order.
  std::vector<std::string> Keys(std::string_view section) const;

  // Sets the value, in its line where the key is there, else as a new line at the end of its
  // section (the section added at the end where it is missing).
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Removes every key of the section.
  void Clear(std::string_view section);

  std::string Text() const;

 private:
  struct Line {
    std::string raw;      // as written, without its line end
    std::string section;  // the section it lies in (a section's own line: that section)
    std::string key;      // empty for anything but a key's line
    std::string value;    // the key's value, unquoted
    bool header = false;
  };
  // The index of the key's line, or lines_.size().
  std::size_t IndexOf(std::string_view section, std::string_view key) const;

  std::vector<Line> lines_;
  bool crlf_ = false;
};

// How `value` is written after "key=": bare where the reading rule gives it back as it is, else
// in double quotes with its escapes.
std::string IniValueText(std::string_view value);

}  // namespace qta
