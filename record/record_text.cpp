#include "record/record_text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

#include "record/load_progress.h"
#include "record/utf8_check.h"

namespace qta {
namespace {

static_assert(std::endian::native == std::endian::little,
              "the line search takes the first byte of a word as its lowest");

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kTextLimit = std::numeric_limits<std::uint32_t>::max();
// The file is read this much at a time, and its block grows by at least this much.
constexpr std::size_t kChunkSize = std::size_t{1} << 20;
// How many lines a cursor or a search passes between two checkpoints of the progress.
constexpr std::size_t kLinesPerCheckpoint = std::size_t{1} << 16;

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = kEveryByte * 0x80;
constexpr std::uint64_t kLowBits = kEveryByte * 0x7F;

// 0x80 in each byte of `word` that equals `c`, 0 in the others.
std::uint64_t BytesEqualTo(std::uint64_t word, unsigned char c) {
  const std::uint64_t t = word ^ (kEveryByte * c);
  return ~(((t & kLowBits) + kLowBits) | t | kLowBits);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::uintmax_t RegularFileSize(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file_path(path);
  if (!std::filesystem::is_regular_file(file_path, error)) {
    if (std::filesystem::is_directory(file_path, error)) {
      throw RecordReadError("not a file but a directory: " + path);
    }
    throw RecordReadError("no such file: " + path);
  }
  const std::uintmax_t size = std::filesystem::file_size(file_path, error);
  if (error) throw RecordReadError("cannot read the size of " + path + ": " + error.message());
  if (size > kTextLimit) throw RecordReadError("file larger than 4 GiB: " + path);
  return size;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

LineRangeError::LineRangeError(std::size_t line, std::size_t line_count)
    : std::out_of_range("past the last line (" + std::to_string(line_count) + " lines)"),
      line(line) {}

RecordText::RecordText(std::unique_ptr<char, FreeBytes> bytes, std::size_t size,
                       LoadProgress* progress)
    : bytes_(std::move(bytes)), size_(size), progress_(progress) {
  const std::string_view all(bytes_.get(), size_);
  SplitLines(all.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0);
}

// The file's bytes up to the first zero byte, read a chunk at a time into a block that grows as
// they arrive (realloc can move a large block's pages instead of copying them), so that what is
// held never runs far ahead of what was read. A file that grows meanwhile is read up to the size
// it had; one that shrank keeps what was read.
RecordText RecordText::FromFile(const std::string& path, LoadProgress* progress) {
  const std::size_t file_size = RegularFileSize(path);
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw RecordReadError("cannot open " + path + ": " + std::strerror(errno));
  std::unique_ptr<char, FreeBytes> block;
  std::size_t capacity = 0;
  std::size_t size = 0;
  while (size < file_size) {
    if (size == capacity) {
      capacity = std::min(std::max(2 * capacity, kChunkSize), file_size);
      char* grown = static_cast<char*>(std::realloc(block.get(), capacity));
      if (grown == nullptr) throw std::bad_alloc();
      block.release();
      block.reset(grown);
    }
    char* const chunk = block.get() + size;
    const std::size_t read =
        std::fread(chunk, 1, std::min(kChunkSize, capacity - size), file.get());
    if (const void* zero = std::memchr(chunk, '\0', read)) {
      size += static_cast<std::size_t>(static_cast<const char*>(zero) - chunk);
      break;
    }
    size += read;
    if (read == 0) {
      if (std::ferror(file.get())) throw RecordReadError("cannot read " + path);
      break;
    }
    if (progress != nullptr) progress->BytesRead(size, file_size);
  }
  return RecordText(std::move(block), size, progress);
}

RecordText RecordText::FromBytes(std::string bytes) {
  bytes.resize(std::min(bytes.size(), bytes.find('\0')));
  if (bytes.size() > kTextLimit) throw RecordReadError("text larger than 4 GiB");
  std::unique_ptr<char, FreeBytes> block(static_cast<char*>(std::malloc(bytes.size() + 1)));
  if (!block) throw std::bad_alloc();
  std::memcpy(block.get(), bytes.data(), bytes.size());
  return RecordText(std::move(block), bytes.size(), nullptr);
}

// One walk over the bytes, a word of eight at a time: finds the line ends and checks the text as
// UTF-8 wherever a word holds a byte beyond ASCII.
void RecordText::SplitLines(std::size_t start) {
  const char* const base = bytes_.get();
  const auto* const unsigned_base = reinterpret_cast<const unsigned char*>(base);
  bool utf8 = true;
  std::size_t utf8_checked = start;  // the bytes before it are well-formed UTF-8
  const auto check_utf8 = [&](std::size_t from, std::size_t to) {
    utf8_checked = std::max(utf8_checked, from);  // the bytes before `from` are ASCII
    while (utf8 && utf8_checked < to) {
      const std::size_t length =
          Utf8SequenceAt(unsigned_base + utf8_checked, unsigned_base + size_);
      utf8 = length != 0;
      utf8_checked += length;
    }
  };
  std::size_t line_start = start;
  const auto line_end = [&](std::size_t at) {
    if (at < line_start) return;  // the LF of a CR LF
    std::size_t next = at + 1;
    if (base[at] == '\r' && next < size_ && base[next] == '\n') ++next;
    AddLine(line_start, next);
    line_start = next;
  };

  std::size_t at = start;
  for (; at + 8 <= size_; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, base + at, 8);
    if ((word & kHighBits) != 0) check_utf8(at, at + 8);
    for (std::uint64_t ends = BytesEqualTo(word, '\n') | BytesEqualTo(word, '\r'); ends != 0;
         ends &= ends - 1) {
      line_end(at + static_cast<std::size_t>(std::countr_zero(ends)) / 8);
    }
  }
  for (; at < size_; ++at) {
    if (unsigned_base[at] >= 0x80) check_utf8(at, at + 1);
    if (base[at] == '\n' || base[at] == '\r') line_end(at);
  }
  if (line_start < size_) AddLine(line_start, size_);
  encoding_ = utf8 ? Encoding::Utf8 : Encoding::Gb18030;
}

void RecordText::AddLine(std::size_t start, std::size_t next) {
  if (distances_.size() % kGroupLines == 0) {
    groups_.push_back(
        {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(long_distances_.size())});
  }
  const std::size_t distance = next - start;
  if (distance < kLongDistance) {
    distances_.push_back(static_cast<std::uint8_t>(distance));
  } else {
    distances_.push_back(kLongDistance);
    long_distances_.push_back(static_cast<std::uint32_t>(distance));
  }
}

std::uint32_t RecordText::Distance(std::size_t index, std::size_t& long_rank) const {
  const std::uint8_t distance = distances_[index];
  return distance != kLongDistance ? distance : long_distances_[long_rank++];
}

std::string_view RecordText::LineAt(std::uint32_t start, std::uint32_t distance) const {
  const char* const line = bytes_.get() + start;
  std::size_t length = distance;
  // A line's content holds no CR or LF, so whatever of them ends its span is its line end.
  if (length > 0 && line[length - 1] == '\n') --length;
  if (length > 0 && line[length - 1] == '\r') --length;
  return std::string_view(line, length);
}

void RecordText::Passed(std::size_t index) const {
  if (progress_ != nullptr) progress_->LinePassed(index, LineCount());
}

std::size_t RecordText::LineCount() const { return distances_.size(); }

std::string_view RecordText::Raw(std::size_t index) const { return Cursor(*this, index).Raw(); }

std::optional<std::size_t> RecordText::Find(std::string_view line, std::size_t from) const {
  if (from >= LineCount()) return std::nullopt;
  auto [start, long_rank] = PlaceOf(from);
  for (std::size_t i = from; i < LineCount(); ++i) {
    const std::uint32_t distance = Distance(i, long_rank);
    // The line's length is its distance less a line end of up to two bytes.
    if (distance >= line.size() && distance - line.size() <= 2 && LineAt(start, distance) == line)
      return i;
    start += distance;
    if (i % kLinesPerCheckpoint == 0) Passed(i);
  }
  return std::nullopt;
}

RecordText::Place RecordText::PlaceOf(std::size_t index) const {
  const Group& group = groups_[index / kGroupLines];
  Place place{group.start, group.long_rank};
  for (std::size_t i = index - index % kGroupLines; i < index; ++i) {
    place.start += Distance(i, place.long_rank);
  }
  return place;
}

RecordText::Cursor::Cursor(const RecordText& text, std::size_t index)
    : text_(&text), index_(index) {
  if (index < text.LineCount()) place_ = text.PlaceOf(index);
}

std::string_view RecordText::Cursor::Raw() const {
  if (index_ >= text_->LineCount()) throw LineRangeError(index_, text_->LineCount());
  std::size_t long_rank = place_.long_rank;
  return text_->LineAt(place_.start, text_->Distance(index_, long_rank));
}

void RecordText::Cursor::Next() {
  if (index_ < text_->LineCount()) place_.start += text_->Distance(index_, place_.long_rank);
  if (++index_ % kLinesPerCheckpoint == 0) text_->Passed(index_);
}

std::string RecordText::Text(std::size_t index) const {
  const std::string_view raw = Raw(index);
  if (encoding_ == Encoding::Utf8 || IsAscii(raw)) return std::string(raw);
  // The decoder keeps a character cut off by the end of its input waiting for more bytes; a line
  // end after the line makes it a replacement character, and is then taken off again.
  QByteArray bytes(raw.data(), static_cast<qsizetype>(raw.size()));
  bytes.append('\n');
  QStringDecoder decoder("GB18030");
  QString decoded = decoder.decode(bytes);
  decoded.chop(1);
  const QByteArray utf8 = decoded.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

RecordText::Encoding RecordText::FileEncoding() const { return encoding_; }

std::string ToGbk(std::string_view utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  QStringEncoder encoder("GB18030");
  const QByteArray gbk = encoder.encode(text);
  return std::string(gbk.constData(), static_cast<std::size_t>(gbk.size()));
}

}  // namespace qta
