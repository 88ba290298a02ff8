/*
 * Streams one JSON value into a 64 KiB buffer that is handed to the sink when full, on Flush and
 * at destruction. has_items_ holds one flag per open object or array so that BeforeValue puts a
 * comma before every value but the first. after_key_ stops that comma between a key and its value.
 * Strings are escaped and repaired byte by byte, and numbers are written straight into the buffer.
 */
#include "app/cli/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "numbers/numbers.h"

namespace qta::cli {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// The number, or null for one JSON cannot hold, written at `out`, which has room for it.
char* WriteNumber(char* out, double value) {
  // Infinity and NaN have no JSON spelling, so they become null.
  if (std::isfinite(value)) return WriteRealText(value, out);
  std::memcpy(out, "null", 4);
  return out + 4;
}

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto continuation = [&](std::size_t i) {
    return i < text.size() && (byte(i) & 0xC0) == 0x80;
  };
  const unsigned char lead = byte(0);
  // Lead bytes 0xC0 and 0xC1 would only start overlong sequences and 0xF5 and above lie beyond
  // U+10FFFF, so they fall through to 0. A stray continuation byte 0x80 to 0xBF does too.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) return 0;
    // For example, E0 80 80 is an overlong spelling of U+0000 and gives 0.
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
    if (lead == 0xED && byte(1) > 0x9F) return 0;  // surrogate
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;  // overlong
    if (lead == 0xF4 && byte(1) > 0x8F) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

void JsonWriter::BeginObject() {
  BeforeValue();
  Put("{");
  // The new level starts with no items, so its first value gets no comma.
  has_items_.push_back(0);
}

void JsonWriter::EndObject() {
  has_items_.pop_back();
  Put("}");
}

void JsonWriter::BeginArray() {
  BeforeValue();
  Put("[");
  has_items_.push_back(0);
}

void JsonWriter::EndArray() {
  has_items_.pop_back();
  Put("]");
}

void JsonWriter::Key(std::string_view name) {
  // The key's String call places the comma before the member. after_key_ then keeps the value that
  // follows from getting another one.
  String(name);
  Put(":");
  after_key_ = true;
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  Put("\"");
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (c == '"') {
      Put("\\\"");
    } else if (c == '\\') {
      Put("\\\\");
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      Put(escaped);
    } else {
      // An invalid byte becomes one U+FFFD and only that byte is skipped. A truncated E2 82 at the
      // end thus gives two replacements, one per byte.
      length = Utf8SequenceLength(text.substr(i));
      Put(length == 0 ? std::string_view(kReplacement) : text.substr(i, length));
      length = std::max<std::size_t>(length, 1);
    }
    i += length;
  }
  Put("\"");
}

// Numbers are written straight into the buffer: a dump writes millions of them.
void JsonWriter::Number(double value) {
  BeforeValue();
  // The flush leaves room for the longest number text, which WriteNumber then writes without a
  // bounds check.
  if (kBufferSize - used_ < kRealTextSize) Flush();
  used_ = static_cast<std::size_t>(WriteNumber(buffer_.get() + used_, value) - buffer_.get());
}

void JsonWriter::NumberPair(double first, double second) {
  BeforeValue();
  // Room for two number texts plus the "[", "," and "]".
  if (kBufferSize - used_ < 2 * kRealTextSize + 3) Flush();
  char* out = buffer_.get() + used_;
  *out++ = '[';
  out = WriteNumber(out, first);
  *out++ = ',';
  out = WriteNumber(out, second);
  *out++ = ']';
  used_ = static_cast<std::size_t>(out - buffer_.get());
}

void JsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  char digits[24];
  // 24 characters hold any int64, the longest being the 20 of its minimum with its sign.
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  Put(std::string_view(digits, result.ptr - digits));
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  Put(value ? "true" : "false");
}

void JsonWriter::Null() {
  BeforeValue();
  Put("null");
}

void JsonWriter::Flush() {
  // used_ is reset even when empty, so a flush never hands the sink an empty piece.
  if (used_ > 0) sink_(std::string_view(buffer_.get(), used_));
  used_ = 0;
}

}  // namespace qta::cli
