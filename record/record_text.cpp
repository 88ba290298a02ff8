#include "record/record_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

#include "record/file_problem.h"
#include "record/load_progress.h"
#include "record/memory_pages.h"
#include "system/file_reading.h"
#include "system/gb18030.h"
#include "system/native_path.h"
#include "system/path_text.h"
#include "system/utf8_check.h"

namespace qta {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kTextLimit = std::numeric_limits<std::uint32_t>::max();
// The file is read this much at a time: a chunk stays in the cache while its lines are found.
constexpr std::size_t kChunkSize = std::size_t{1} << 18;
// The size of the block the first chunks are read into.
constexpr std::size_t kFirstBlock = std::size_t{1} << 20;

// Which bytes of a block of 16 are line ends (CR or LF), zero bytes or beyond ASCII: one bit per
// byte, the block's first byte in the lowest bit.
struct ByteClasses {
  std::uint32_t line_ends;
  std::uint32_t zeros;
  std::uint32_t beyond_ascii;
};
constexpr std::size_t kBlockSize = 16;

#if defined(__SSE2__)

ByteClasses Classify(const char* block) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  const auto equal_to = [&](char c) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
  };
  return {equal_to('\n') | equal_to('\r'), equal_to('\0'),
          static_cast<std::uint32_t>(_mm_movemask_epi8(bytes))};
}

#else

static_assert(std::endian::native == std::endian::little,
              "the block's first byte is taken as the lowest of a word");

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr std::uint64_t kLowBits = kEveryByte * 0x7F;

// The top bit of each byte of `word`, gathered into one bit per byte.
std::uint32_t TopBits(std::uint64_t word) {
  return static_cast<std::uint32_t>((((word & ~kLowBits) >> 7) * 0x0102040810204080ULL) >> 56);
}

// The top bit set in each byte of `word` that equals `c`.
std::uint64_t EqualTo(std::uint64_t word, unsigned char c) {
  const std::uint64_t t = word ^ (kEveryByte * c);
  return ~(((t & kLowBits) + kLowBits) | t | kLowBits);
}

ByteClasses Classify(const char* block) {
  ByteClasses classes{0, 0, 0};
  for (int half = 0; half < 2; ++half) {
    std::uint64_t word = 0;
    std::memcpy(&word, block + 8 * half, 8);
    const int shift = 8 * half;
    classes.line_ends |= TopBits(EqualTo(word, '\n') | EqualTo(word, '\r')) << shift;
    classes.zeros |= TopBits(EqualTo(word, '\0')) << shift;
    classes.beyond_ascii |= TopBits(word) << shift;
  }
  return classes;
}

#endif

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

RecordReadError ReadError(const std::string& reason, const std::string& chinese,
                          const std::string& path) {
  return RecordReadError(reason + ": " + PathText(path), chinese);
}

// The error of the system, in both languages.
RecordReadError ReadError(const std::error_code& error, const std::string& path) {
  return ReadError(FileProblemText(error), FileProblemChinese(error), path);
}

constexpr char kTooLarge[] = "文件大于 4 GiB";

RecordReadError TooLarge(const std::string& path) {
  return ReadError("larger than 4 GiB", kTooLarge, path);
}

// The size of the regular file at `path`; anything else is refused with what it is.
std::uintmax_t RegularFileSize(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file_path = NativePath(path);
  const std::filesystem::file_status status = std::filesystem::status(file_path, error);
  if (error) throw ReadError(error, path);
  if (const std::optional<std::string> kind = NotRegularText(status.type())) {
    throw ReadError(*kind, *NotRegularChinese(status.type()), path);
  }
  const std::uintmax_t size = std::filesystem::file_size(file_path, error);
  if (error) {
    throw ReadError("cannot read the size (" + FileProblemText(error) + ")",
                    "无法读取文件大小（" + FileProblemChinese(error) + "）", path);
  }
  if (size > kTextLimit) throw TooLarge(path);
  return size;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

LineRangeError::LineRangeError(std::size_t line, std::size_t line_count)
    : std::out_of_range("past the last line (" + std::to_string(line_count) + " lines)"),
      line(line),
      line_count(line_count) {}

// The line table of a text built in one walk over its bytes as they arrive, a block of 16 at a
// time: the line ends, the first zero byte, and a check of the text as UTF-8 wherever a block holds
// a byte beyond ASCII.
class RecordText::LineWalk {
 public:
  explicit LineWalk(RecordText& text) : text_(text) {}

  // Walks the bytes that have arrived: all of them at the end of the text, else all but the last
  // few, whose line end or UTF-8 sequence may go on in the bytes to come. True once a zero byte
  // has ended the text there: the text is cut before it.
  bool Walk(bool at_end);

 private:
  // A CR LF or a UTF-8 sequence takes at most this many bytes after its first.
  static constexpr std::size_t kLookahead = 3;

  // Walks the bytes up to `limit`, or up to a zero byte before it, a chunk's worth at a time.
  void WalkTo(std::size_t limit);
  void WalkPiece(std::size_t limit);
  void CheckUtf8(std::size_t from, std::size_t to);
  void EndAt(std::size_t zero);

  RecordText& text_;
  bool started_ = false;
  std::size_t walked_ = 0;        // the bytes before it are walked
  std::size_t line_start_ = 0;    // the start of the line whose end is still to come
  std::size_t lines_ = 0;         // found so far, their distances at the start of distances_
  std::size_t utf8_checked_ = 0;  // the bytes before it are well-formed UTF-8
  bool utf8_ = true;
  bool ended_ = false;  // by a zero byte
};

bool RecordText::LineWalk::Walk(bool at_end) {
  if (!started_) {
    if (text_.size_ < kUtf8ByteOrderMark.size() && !at_end) return false;
    started_ = true;
    if (std::string_view(text_.bytes_.get(), text_.size_).starts_with(kUtf8ByteOrderMark)) {
      walked_ = line_start_ = utf8_checked_ = kUtf8ByteOrderMark.size();
    }
  }
  if (!ended_) WalkTo(at_end ? text_.size_ : text_.size_ - std::min(text_.size_, kLookahead));
  if (at_end || ended_) {
    if (line_start_ < text_.size_) {
      if (lines_ == text_.code_capacity_) text_.GrowCodes(lines_ + 1);
      PutCode(text_.codes_.get(), lines_,
              text_.DistanceCode(lines_, line_start_, text_.size_ - line_start_));
      ++lines_;
    }
    text_.line_count_ = lines_;
    line_start_ = text_.size_;
    text_.encoding_ = utf8_ ? Encoding::Utf8 : Encoding::Gb18030;
  }
  return ended_;
}

void RecordText::LineWalk::WalkTo(std::size_t limit) {
  while (!ended_ && walked_ < limit) WalkPiece(std::min(limit, walked_ + kChunkSize));
}

void RecordText::LineWalk::WalkPiece(std::size_t limit) {
  const char* const base = text_.bytes_.get();
  const std::size_t size = text_.size_;
  std::size_t line_start = line_start_;
  // The codes go in through a pointer of their own: a code stored through the text would make the
  // compiler read its table again after every line.
  std::size_t count = lines_;
  std::uint8_t* out = text_.codes_.get();
  std::size_t room = text_.code_capacity_;
  const auto make_room = [&] {
    text_.GrowCodes(std::max(2 * room, count + kBlockSize));
    out = text_.codes_.get();
    room = text_.code_capacity_;
  };
  const auto line_end = [&](std::size_t at) {
    if (at < line_start) return;  // the LF of a CR LF
    std::size_t next = at + 1;
    if (base[at] == '\r' && next < size && base[next] == '\n') ++next;
    const std::size_t distance = next - line_start;
    if (count == room) make_room();
    PutCode(out, count,
            count % kGroupLines != 0 && distance < kLongDistance
                ? static_cast<std::uint8_t>(distance)
                : text_.DistanceCode(count, line_start, distance));
    ++count;
    line_start = next;
  };
  std::size_t at = walked_;
  for (; at + kBlockSize <= limit; at += kBlockSize) {
    const ByteClasses classes = Classify(base + at);
    if (classes.zeros != 0) {
      // The bytes before the zero are walked one by one below.
      limit = at + static_cast<std::size_t>(std::countr_zero(classes.zeros));
      EndAt(limit);
      break;
    }
    if (classes.beyond_ascii != 0) CheckUtf8(at, at + kBlockSize);
    for (std::uint32_t ends = classes.line_ends; ends != 0; ends &= ends - 1) {
      line_end(at + static_cast<std::size_t>(std::countr_zero(ends)));
    }
  }
  for (; at < limit; ++at) {
    if (base[at] == '\0') {
      EndAt(at);
      break;
    }
    if (static_cast<unsigned char>(base[at]) >= 0x80) CheckUtf8(at, at + 1);
    if (base[at] == '\n' || base[at] == '\r') line_end(at);
  }
  lines_ = count;
  line_start_ = line_start;
  walked_ = std::max(walked_, at);
}

void RecordText::LineWalk::EndAt(std::size_t zero) {
  text_.size_ = zero;
  ended_ = true;
}

void RecordText::LineWalk::CheckUtf8(std::size_t from, std::size_t to) {
  const auto* const base = reinterpret_cast<const unsigned char*>(text_.bytes_.get());
  utf8_checked_ = std::max(utf8_checked_, from);  // the bytes before `from` are ASCII
  while (utf8_ && utf8_checked_ < to) {
    const std::size_t length = Utf8SequenceAt(base + utf8_checked_, base + text_.size_);
    utf8_ = length != 0;
    utf8_checked_ += length;
  }
}

// The file's bytes up to the first zero byte, read a chunk at a time; each chunk is walked for its
// lines while it is still in the cache. A file that grows meanwhile is read up to the size it had;
// one that shrank keeps what was read. A file that says it is empty may still give bytes (the
// system's files under /proc do): it is read to its end.
RecordText RecordText::FromFile(const std::string& path, LoadProgress* progress) {
  const std::size_t file_size = RegularFileSize(path);
  const bool to_end = file_size == 0;
  const std::unique_ptr<std::FILE, FileCloser> file(OpenForReading(path));
  if (!file) throw ReadError({errno, std::generic_category()}, path);
  RecordText text(progress);
  LineWalk walk(text);
  while (to_end || text.size_ < file_size) {
    const std::size_t wanted = to_end ? kChunkSize : std::min(kChunkSize, file_size - text.size_);
    // The first chunks go into a small block; a file whose first chunks hold no zero byte is taken
    // for a text and given room for all of it, which is only taken up as the file is read.
    if (text.size_ + wanted > text.capacity_) {
      if (to_end) {
        if (text.size_ + wanted > kTextLimit) throw TooLarge(path);
        text.Grow(std::min(kTextLimit, std::max(2 * text.capacity_, text.size_ + wanted)));
      } else if (text.size_ < kFirstBlock) {
        text.Grow(std::min(file_size, kFirstBlock));
      } else {
        text.Grow(file_size);
        text.ReserveTable(file_size);
      }
    }
    const std::size_t read = std::fread(text.bytes_.get() + text.size_, 1, wanted, file.get());
    if (read == 0) {
      if (std::ferror(file.get())) {
        throw ReadError({errno, std::generic_category()}, path);
      }
      break;
    }
    text.size_ += read;
    if (walk.Walk(false)) break;
    if (progress != nullptr) progress->BytesRead(text.size_, to_end ? text.size_ : file_size);
  }
  walk.Walk(true);
  return text;
}

RecordText RecordText::FromBytes(std::string bytes) {
  const std::size_t size = std::min(bytes.size(), bytes.find('\0'));
  if (size > kTextLimit) throw RecordReadError("text larger than 4 GiB", kTooLarge);
  RecordText text(nullptr);
  text.Grow(size);
  text.ReserveTable(size);
  std::memcpy(text.bytes_.get(), bytes.data(), size);
  text.size_ = size;
  LineWalk(text).Walk(true);
  return text;
}

void RecordText::Grow(std::size_t capacity) {
  // One byte more, so that an empty text has a block too.
  char* const grown = static_cast<char*>(std::realloc(bytes_.get(), capacity + 1));
  if (grown == nullptr) throw std::bad_alloc();
  static_cast<void>(bytes_.release());
  bytes_.reset(grown);
  capacity_ = capacity;
}

void RecordText::ReserveTable(std::size_t size) {
  // Every line but the last takes a byte at least, and a long one kLongDistance bytes.
  const std::size_t lines = size + 1;
  if (lines > code_capacity_) GrowCodes(lines);
  groups_.reserve(lines / kGroupLines + 1);
  long_distances_.reserve(size / kLongDistance + 1);
}

void RecordText::GrowCodes(std::size_t lines) {
  // calloc, not realloc: the new room comes zeroed, and a large block's pages stay untouched
  // (costing no memory) until lines fill them.
  const std::size_t bytes = lines / 2 + 1;
  auto* const grown = static_cast<std::uint8_t*>(std::calloc(bytes, 1));
  if (grown == nullptr) throw std::bad_alloc();
  if (codes_) std::memcpy(grown, codes_.get(), code_capacity_ / 2 + 1);
  codes_.reset(grown);
  code_capacity_ = lines;
}

std::uint8_t RecordText::DistanceCode(std::size_t index, std::size_t start, std::size_t distance) {
  if (index % kGroupLines == 0) {
    groups_.push_back(
        {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(long_distances_.size())});
  }
  if (distance < kLongDistance) return static_cast<std::uint8_t>(distance);
  long_distances_.push_back(static_cast<std::uint32_t>(distance));
  return kLongDistance;
}

void RecordText::Passed(std::size_t index) const {
  if (progress_ != nullptr) progress_->LinePassed(index, LineCount());
}

void RecordText::ForgetBefore(std::uint32_t start) const {
  if (start <= forgotten_) return;
  ReturnPages(bytes_.get() + forgotten_, bytes_.get() + start);
  forgotten_ = start;
}

void RecordText::Cursor::ForgetPassedLines() const { text_->ForgetBefore(place_.start); }

std::size_t RecordText::BytesBetween(std::size_t first, std::size_t last) const {
  return PlaceOf(last).start - PlaceOf(first).start;
}

std::string_view RecordText::Raw(std::size_t index) const { return Cursor(*this, index).Raw(); }

namespace {

constexpr std::uint64_t kEveryHalf = 0x1111'1111'1111'1111;
constexpr std::size_t kCodesPerWord = 16;

// The high bit of each half byte of `word` that is zero.
std::uint64_t ZeroHalves(std::uint64_t word) {
  constexpr std::uint64_t kLowBits = kEveryHalf * 7;
  return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

// Whether any of the 16 codes in `word` is one of those of a line of `length` bytes: `length` to
// `length` + 2, with its line end.
bool MayHoldLength(std::uint64_t word, std::size_t length) {
  std::uint64_t found = 0;
  for (std::size_t distance = length; distance <= length + 2; ++distance) {
    found |= ZeroHalves(word ^ (kEveryHalf * distance));
  }
  return found != 0;
}

// The sum of the 16 codes in `word`.
std::uint32_t CodeSum(std::uint64_t word) {
  constexpr std::uint64_t kLowHalves = 0x0F0F'0F0F'0F0F'0F0F;
  const std::uint64_t pairs = (word & kLowHalves) + ((word >> 4) & kLowHalves);
  return static_cast<std::uint32_t>((pairs * 0x0101'0101'0101'0101) >> 56);
}

}  // namespace

std::optional<std::size_t> RecordText::Find(std::string_view line, std::size_t from) const {
  if (from >= LineCount()) return std::nullopt;
  auto [start, long_rank] = PlaceOf(from);
  const bool short_line = line.size() + 2 < kLongDistance;
  for (std::size_t i = from; i < LineCount();) {
    // Sixteen lines none of which can be the line are passed at once: their distances are their
    // codes, summed in one word, and the long distances kept aside for them.
    std::uint64_t word = 0;
    const bool whole_word =
        short_line && i % kCodesPerWord == 0 && i + kCodesPerWord <= LineCount();
    if (whole_word) std::memcpy(&word, codes_.get() + i / 2, sizeof word);
    if (whole_word && !MayHoldLength(word, line.size())) {
      const auto longs =
          static_cast<std::size_t>(std::popcount(ZeroHalves(word ^ (kEveryHalf * kLongDistance))));
      start += CodeSum(word) - static_cast<std::uint32_t>(longs * kLongDistance);
      for (std::size_t k = 0; k < longs; ++k) start += long_distances_[long_rank++];
      i += kCodesPerWord;
    } else {
      const std::uint32_t distance = Distance(i, long_rank);
      // The line's length is its distance less a line end of up to two bytes.
      if (distance >= line.size() && distance - line.size() <= 2 && LineAt(start, distance) == line)
        return i;
      start += distance;
      ++i;
    }
    if (i % kLinesPerCheckpoint == 0 && progress_ != nullptr) progress_->Searching();
  }
  return std::nullopt;
}

RecordText::Place RecordText::PlaceOf(std::size_t index) const {
  if (index >= LineCount()) return {static_cast<std::uint32_t>(size_), long_distances_.size()};
  const Group& group = groups_[index / kGroupLines];
  Place place{group.start, group.long_rank};
  for (std::size_t i = index - index % kGroupLines; i < index; ++i) {
    place.start += Distance(i, place.long_rank);
  }
  return place;
}

RecordText::Cursor::Cursor(const RecordText& text, std::size_t index)
    : text_(&text), index_(index), place_(text.PlaceOf(index)) {}

RecordText::Shown RecordText::Text(std::size_t index, std::size_t max_characters) const {
  const std::string_view line = Raw(index);
  // A character takes at most four bytes in either encoding: the characters shown lie in the
  // first bytes, and the rest of a long line is never decoded.
  const std::string_view raw =
      line.substr(0, max_characters > line.size() / 4 ? line.size() : max_characters * 4);
  Shown shown;
  shown.shortened = raw.size() < line.size();
  if (encoding_ == Encoding::Utf8 || IsAscii(raw)) {
    shown.text = raw;
  } else {
    shown.text = Gb18030ToUtf8(raw);
  }
  // The text is UTF-8 now: a character starts at every byte that does not continue one.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < shown.text.size(); ++i) {
    if ((static_cast<unsigned char>(shown.text[i]) & 0xC0) != 0x80 &&
        ++characters > max_characters) {
      shown.text.resize(i);
      shown.shortened = true;
      break;
    }
  }
  return shown;
}

RecordText::Encoding RecordText::FileEncoding() const { return encoding_; }

std::string ToGbk(std::string_view utf8) { return Utf8ToGb18030(utf8); }

}  // namespace qta
