#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qta::cli {

// Writes one JSON value as it goes, without building it in memory: the text goes to `sink` in
// pieces of about 64 KiB and the rest when the writer is flushed or ends. Commas between
// members and elements are placed by the writer. Texts are written as valid UTF-8 JSON strings
// whatever bytes they hold: quotes, backslashes and control characters are escaped, and a byte
// that is not part of valid UTF-8 becomes U+FFFD.
class JsonWriter {
 public:
  using Sink = std::function<void(std::string_view)>;

  explicit JsonWriter(Sink sink) : sink_(std::move(sink)) {}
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
  void Integer(std::int64_t value);
  void Bool(bool value);
  void Null();

  void Flush();

 private:
  void BeforeValue();
  void Put(std::string_view text);

  Sink sink_;
  std::string buffer_;
  // For each open object or array: whether it has a member or element yet.
  std::vector<bool> has_items_;
  bool after_key_ = false;
};

}  // namespace qta::cli
