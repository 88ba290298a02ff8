#include "chart/render/run_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace qta {
namespace {

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kMaxDistance = 32768;

// A code as it goes into the stream: `count` bits, the first in the lowest bit.
struct Bits {
  std::uint32_t value = 0;
  std::uint32_t count = 0;
};

// Huffman codes are sent from their highest bit down.
std::uint32_t Reversed(std::uint32_t code, std::uint32_t length) {
  std::uint32_t out = 0;
  for (std::uint32_t i = 0; i < length; ++i) out |= ((code >> i) & 1u) << (length - 1 - i);
  return out;
}

// The fixed literal/length code of `symbol` (0 to 287).
Bits FixedLiteralCode(std::uint32_t symbol) {
  if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
  return {Reversed(0xC0 + symbol - 280, 8), 8};
}

// Each code's first value and the extra bits after it: lengths 3 to 258, distances 1 to 32768.
constexpr std::array<std::uint32_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint32_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint32_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};

// The literal codes, then the length codes with their extra bits, from length 3 on.
struct FixedCodes {
  std::array<Bits, 256> literal;
  std::array<Bits, kMaxMatch + 1> length;
  Bits end_of_block;
};

const FixedCodes& Codes() {
  static const FixedCodes codes = [] {
    FixedCodes c;
    for (std::uint32_t v = 0; v < 256; ++v) c.literal[v] = FixedLiteralCode(v);
    for (std::uint32_t length = kMinMatch; length <= kMaxMatch; ++length) {
      std::uint32_t code = 0;
      while (code + 1 < kLengthBase.size() && kLengthBase[code + 1] <= length) ++code;
      const Bits symbol = FixedLiteralCode(257 + code);
      c.length[length] = {symbol.value | ((length - kLengthBase[code]) << symbol.count),
                          symbol.count + kLengthExtra[code]};
    }
    c.end_of_block = FixedLiteralCode(256);
    return c;
  }();
  return codes;
}

// The fixed distance code of `distance` with its extra bits.
Bits DistanceCode(std::uint32_t distance) {
  std::uint32_t code = 0;
  while (code + 1 < kDistanceBase.size() && kDistanceBase[code + 1] <= distance) ++code;
  const std::uint32_t extra = code < 4 ? 0 : code / 2 - 1;
  return {Reversed(code, 5) | ((distance - kDistanceBase[code]) << 5), 5 + extra};
}

// Bits gathered from the lowest up and written out four bytes at a time.
class BitWriter {
 public:
  explicit BitWriter(char* out) : out_(out) {}

  void Put(Bits bits) {
    buffer_ |= std::uint64_t{bits.value} << count_;
    count_ += bits.count;
    if (count_ >= 32) {
      const auto word = static_cast<std::uint32_t>(buffer_);
      for (int i = 0; i < 4; ++i) *out_++ = static_cast<char>((word >> (8 * i)) & 0xFF);
      buffer_ >>= 32;
      count_ -= 32;
    }
  }

  // Pads the last byte with zeros; returns the end of what was written.
  char* Finish() {
    for (; count_ > 0; count_ = count_ > 8 ? count_ - 8 : 0) {
      *out_++ = static_cast<char>(buffer_ & 0xFF);
      buffer_ >>= 8;
    }
    return out_;
  }

 private:
  char* out_;
  std::uint64_t buffer_ = 0;
  std::uint32_t count_ = 0;
};

// How many bytes from `a` on equal those from `b` on, at most `limit`.
std::size_t MatchLength(const char* a, const char* b, std::size_t limit) {
  std::size_t n = 0;
  for (; n + 8 <= limit; n += 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) return n + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// The Adler-32 of the stream's bytes, taken in order: spans of any bytes through zlib, and runs
// that repeat the last `period` bytes in closed form (of a run of n bytes, the j-th from 0 adds
// itself to the first sum and n - j times itself to the second, beside n times the first sum).
class RunningAdler {
 public:
  void Span(const char* bytes, std::size_t count) {
    value_ =
        static_cast<std::uint32_t>(adler32_z(value_, reinterpret_cast<const Bytef*>(bytes), count));
  }

  // `count` bytes that repeat the `period` bytes at `pattern`, which end where they start.
  void Repeat(const char* pattern, std::size_t period, std::size_t count) {
    std::uint64_t sum = 0;
    std::uint64_t weighted = 0;
    for (std::size_t k = 0; k < period && k < count; ++k) {
      const std::uint64_t byte = static_cast<unsigned char>(pattern[k]);
      const std::uint64_t times = (count - k + period - 1) / period;
      sum += byte * times;
      weighted += byte * (times * (count - k) - period * times * (times - 1) / 2);
    }
    const std::uint64_t a = value_ & 0xFFFF;
    const std::uint64_t b = value_ >> 16;
    const std::uint64_t new_b = (b + count * a + weighted) % kModulus;
    value_ = static_cast<std::uint32_t>(new_b << 16 | (a + sum) % kModulus);
  }

  std::uint32_t Value() const { return value_; }

 private:
  static constexpr std::uint64_t kModulus = 65521;
  std::uint32_t value_ = 1;
};

}  // namespace

std::string RunDeflate(std::string_view raw, std::size_t pixel_bytes, std::size_t row_bytes) {
  const FixedCodes& codes = Codes();
  // Nine bits a literal at worst, the header, the block's end and the checksum.
  const auto out = std::make_unique_for_overwrite<char[]>(raw.size() + raw.size() / 8 + 16);
  out[0] = '\x78';  // deflate with a 32 KiB window
  out[1] = '\x01';  // no dictionary, fastest compression; 0x7801 is a multiple of 31
  BitWriter bits(out.get() + 2);
  bits.Put({0b011, 3});  // the last block, fixed codes

  const std::size_t pixel_distance = std::min(pixel_bytes, kMaxDistance);
  const bool rows = row_bytes <= kMaxDistance;
  const Bits pixel_code = DistanceCode(static_cast<std::uint32_t>(pixel_distance));
  const Bits row_code = rows ? DistanceCode(static_cast<std::uint32_t>(row_bytes)) : Bits{};
  const char* data = raw.data();
  const std::size_t size = raw.size();
  RunningAdler adler;
  std::size_t checked = 0;  // the bytes before this one are in the checksum
  for (std::size_t i = 0; i < size;) {
    const std::size_t limit = std::min(kMaxMatch, size - i);
    const std::size_t before =
        i >= pixel_distance ? MatchLength(data + i, data + i - pixel_distance, limit) : 0;
    const std::size_t above = before < limit && rows && i >= row_bytes
                                  ? MatchLength(data + i, data + i - row_bytes, limit)
                                  : 0;
    // A row's filter byte breaks the run of the row before: as a literal it costs fewer bits
    // than a copy of the row above, and lets the run that follows it be checksummed as a run.
    const bool run_follows = above > before && pixel_distance == 1 && i + 1 < size &&
                             MatchLength(data + i + 1, data + i, limit - 1) + 1 >= above;
    const std::size_t length = run_follows ? 0 : std::max(above, before);
    if (length < kMinMatch) {
      bits.Put(codes.literal[static_cast<unsigned char>(data[i])]);
      ++i;
      continue;
    }
    bits.Put(codes.length[length]);
    // A run of the previous byte is the shorter code, and its checksum needs no reading.
    if (before >= above) {
      bits.Put(pixel_code);
      adler.Span(data + checked, i - checked);
      adler.Repeat(data + i - pixel_distance, pixel_distance, length);
      checked = i + length;
    } else {
      bits.Put(row_code);
    }
    i += length;
  }
  bits.Put(codes.end_of_block);
  char* end = bits.Finish();

  adler.Span(data + checked, size - checked);
  const std::uint32_t adler_value = adler.Value();
  for (int shift = 24; shift >= 0; shift -= 8)
    *end++ = static_cast<char>((adler_value >> shift) & 0xFF);
  return std::string(out.get(), end);
}

}  // namespace qta
