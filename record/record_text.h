#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qta {

class LoadProgress;

// The error of a record file that cannot be opened or read: what() for whoever looks into it,
// `reason` for the operator, in Chinese.
class RecordReadError : public std::runtime_error {
 public:
  RecordReadError(const std::string& what, std::string reason)
      : std::runtime_error(what), reason(std::move(reason)) {}
  std::string reason;
};

// The error of reading a line beyond the end of the text.
class LineRangeError : public std::out_of_range {
 public:
  LineRangeError(std::size_t line, std::size_t line_count);
  std::size_t line;
  std::size_t line_count;
};

// The text of one record file, read whole: one buffer and a table of where its lines start.
// Lines end at CR, LF or CR LF; the last line needs no line end; a zero byte ends the text.
// Markers and numbers are ASCII; free-text lines are GB18030 (GBK), or UTF-8 when the whole
// file is valid UTF-8 (a UTF-8 byte-order mark is dropped).
//
// The table takes under a byte per line, so that even a file of the shortest lines (line feeds
// alone) costs less than its own size again: each line's distance to the next line's start in
// half a byte (longer distances in a list of their own), and the start of every 64th line.
class RecordText {
 private:
  // Where a line starts in the buffer, and the place of its distance to the next line among the
  // long ones, should it be long.
  struct Place {
    std::uint32_t start = 0;
    std::size_t long_rank = 0;
  };

 public:
  enum class Encoding { Gb18030, Utf8 };

  // Reads the file at `path` (UTF-8) in chunks up to its first zero byte. Throws RecordReadError
  // when it cannot be opened or read. A `progress` given learns how far the reading has come, and
  // so do the cursors and searches over the text; LoadCancelled ends the reading once it is
  // cancelled.
  static RecordText FromFile(const std::string& path, LoadProgress* progress = nullptr);
  static RecordText FromBytes(std::string bytes);

  std::size_t LineCount() const;
  // The raw bytes of line `index`. Throws LineRangeError past the last line (a read beyond the
  // end of the file).
  std::string_view Raw(std::size_t index) const;
  // Line `index` as UTF-8 text, converted from the file's encoding, up to its first
  // `max_characters` characters; `shortened` says whether more followed.
  struct Shown {
    std::string text;
    bool shortened = false;
  };
  Shown Text(std::size_t index, std::size_t max_characters) const;
  Encoding FileEncoding() const;
  // The index of the first line from `from` on that equals `line` exactly, or nothing.
  std::optional<std::size_t> Find(std::string_view line, std::size_t from) const;
  // The bytes from the start of line `first` to the start of line `last` (or the end of the text
  // for the line after the last).
  std::size_t BytesBetween(std::size_t first, std::size_t last) const;

  // A line of the text that moves on one line at a time, for reading a run of lines in order:
  // each is found from the one before it.
  class Cursor {
   public:
    Cursor(const RecordText& text, std::size_t index);
    std::size_t Index() const { return index_; }
    // The raw bytes of the line. Throws LineRangeError past the last line.
    std::string_view Raw() const;
    void Next();
    // Raw, then Next: the line's distance read once.
    std::string_view Take();
    // The lines before this one are not read again: the memory of the whole pages they fill goes
    // back to the system, so that a long section read into a series does not cost its text and
    // its points at once. Reading such a line afterwards throws std::logic_error.
    void ForgetPassedLines() const;

   private:
    const RecordText* text_;
    std::size_t index_;
    Place place_;
  };

 private:
  class LineWalk;
  struct FreeBytes {
    void operator()(void* bytes) const { std::free(bytes); }
  };
  struct Group {
    std::uint32_t start;      // the start of its first line
    std::uint32_t long_rank;  // the long distances of lines before it
  };
  // A line's distance to the next line's start that does not fit in half a byte.
  static constexpr std::uint8_t kLongDistance = 15;
  static constexpr std::size_t kGroupLines = 64;
  // How many lines a cursor or a search passes between two checkpoints of the progress.
  static constexpr std::size_t kLinesPerCheckpoint = std::size_t{1} << 16;

  explicit RecordText(LoadProgress* progress) : progress_(progress) {}
  // Makes the block hold `capacity` bytes, keeping the text held.
  void Grow(std::size_t capacity);
  // Makes room in the line table for a text of `size` bytes at most, taken up only as lines come.
  void ReserveTable(std::size_t size);
  // Makes the distances' table hold `lines` lines, keeping those held; the room beyond them is
  // zero.
  void GrowCodes(std::size_t lines);
  // The code that stands for the distance of line `index`, which starts at `start`, to the next
  // line; it starts a group every 64th line and keeps a long distance aside.
  std::uint8_t DistanceCode(std::size_t index, std::size_t start, std::size_t distance);
  // Puts the code of line `index` into the table, which holds zero there.
  static void PutCode(std::uint8_t* codes, std::size_t index, std::uint8_t code) {
    codes[index >> 1] |= static_cast<std::uint8_t>(code << ((index & 1) << 2));
  }
  // The place of line `index`, found from its group's start; the end of the text past the last.
  Place PlaceOf(std::size_t index) const;
  // The distance from line `index` to the next, moving `long_rank` past it when it is long.
  std::uint32_t Distance(std::size_t index, std::size_t& long_rank) const;
  // The line whose span of `distance` bytes begins at `start`, without its line end.
  std::string_view LineAt(std::uint32_t start, std::uint32_t distance) const;
  void Passed(std::size_t index) const;
  // Gives back the pages of the buffer before `start` (ForgetPassedLines).
  void ForgetBefore(std::uint32_t start) const;

  std::unique_ptr<char, FreeBytes> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  LoadProgress* progress_ = nullptr;
  // Each line's distance code, two lines a byte, the first in the low half.
  std::unique_ptr<std::uint8_t, FreeBytes> codes_;
  std::size_t code_capacity_ = 0;  // in lines
  std::size_t line_count_ = 0;
  std::vector<std::uint32_t> long_distances_;
  std::vector<Group> groups_;
  Encoding encoding_ = Encoding::Gb18030;
  // The bytes before this were given back and are never read again.
  mutable std::uint32_t forgotten_ = 0;
};

// The cursors' steps, inline: a sweep section steps through millions of lines.

inline std::size_t RecordText::LineCount() const { return line_count_; }

inline std::uint32_t RecordText::Distance(std::size_t index, std::size_t& long_rank) const {
  const std::uint8_t code = (codes_.get()[index >> 1] >> ((index & 1) << 2)) & 0x0F;
  return code != kLongDistance ? code : long_distances_[long_rank++];
}

inline std::string_view RecordText::LineAt(std::uint32_t start, std::uint32_t distance) const {
  if (start < forgotten_) throw std::logic_error("a record's line read after it was forgotten");
  const char* const line = bytes_.get() + start;
  std::size_t length = distance;
  // A line's content holds no CR or LF, so whatever of them ends its span is its line end.
  if (length > 0 && line[length - 1] == '\n') --length;
  if (length > 0 && line[length - 1] == '\r') --length;
  return std::string_view(line, length);
}

inline std::string_view RecordText::Cursor::Raw() const {
  if (index_ >= text_->LineCount()) throw LineRangeError(index_, text_->LineCount());
  std::size_t long_rank = place_.long_rank;
  return text_->LineAt(place_.start, text_->Distance(index_, long_rank));
}

inline std::string_view RecordText::Cursor::Take() {
  if (index_ >= text_->LineCount()) throw LineRangeError(index_, text_->LineCount());
  const std::uint32_t start = place_.start;
  const std::uint32_t distance = text_->Distance(index_, place_.long_rank);
  place_.start += distance;
  if (++index_ % kLinesPerCheckpoint == 0) text_->Passed(index_);
  return text_->LineAt(start, distance);
}

inline void RecordText::Cursor::Next() {
  if (index_ < text_->LineCount()) place_.start += text_->Distance(index_, place_.long_rank);
  if (++index_ % kLinesPerCheckpoint == 0) text_->Passed(index_);
}

// GBK bytes of a UTF-8 text, for rules that count positions in the instrument's code page;
// characters beyond GBK take their GB18030 form, so that nothing is lost on the way back.
std::string ToGbk(std::string_view utf8);

}  // namespace qta
