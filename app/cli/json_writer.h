#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qta::cli {

// Writes one JSON value as it goes, without building it in memory: the text goes to `sink` in
// pieces of at most 64 KiB (or one longer text alone) and the rest when the writer is flushed or
// ends. Commas between members and elements are placed by the writer. Texts are written as valid
// UTF-8 JSON strings whatever bytes they hold: quotes, backslashes and control characters are
// escaped, and a byte that is not part of valid UTF-8 becomes U+FFFD.
class JsonWriter {
 public:
  using Sink = std::function<void(std::string_view)>;

  explicit JsonWriter(Sink sink)
      : sink_(std::move(sink)), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;
  ~JsonWriter() { Flush(); }

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of the current object.
  void Key(std::string_view name);

  void String(std::string_view text);
  // The value rounded to 15 significant digits, trailing zeros dropped, as the summary writes
  // numbers (RealText: 3.32 for the double nearest to 332 hundredths, 1E-6 for a millionth);
  // null for a value JSON cannot hold (infinity, NaN).
  void Number(double value);
  // An array of the two numbers, as BeginArray, Number, Number and EndArray write it.
  void NumberPair(double first, double second);
  void Integer(std::int64_t value);
  void Bool(bool value);
  void Null();

  void Flush();

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;

  void BeforeValue() {
    if (after_key_) {
      after_key_ = false;
    } else if (!has_items_.empty()) {
      if (has_items_.back() != 0) Put(",");
      has_items_.back() = 1;
    }
  }
  // The text appended to the buffer, which is handed to the sink when full: a dump's millions of
  // small pieces cost a copy each.
  void Put(std::string_view text) {
    if (text.size() > kBufferSize - used_) {
      Flush();
      if (text.size() > kBufferSize) {
        sink_(text);
        return;
      }
    }
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
  }

  Sink sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  // For each open object or array: whether it has a member or element yet (1 or 0).
  std::vector<char> has_items_;
  bool after_key_ = false;
};

}  // namespace qta::cli
