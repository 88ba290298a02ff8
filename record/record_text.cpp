#include "record/record_text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "record/utf8_check.h"

namespace qta {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string ReadWholeFile(const std::string& path) {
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
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    throw RecordReadError("file larger than 4 GiB: " + path);
  }
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw RecordReadError("cannot open " + path + ": " + std::strerror(errno));
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (std::ferror(file.get())) throw RecordReadError("cannot read " + path);
  bytes.resize(read);  // a file that shrank meanwhile keeps what was read
  return bytes;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

LineRangeError::LineRangeError(std::size_t line, std::size_t line_count)
    : std::out_of_range("past the last line (" + std::to_string(line_count) + " lines)"),
      line(line) {}

RecordText RecordText::FromFile(const std::string& path) { return FromBytes(ReadWholeFile(path)); }

RecordText RecordText::FromBytes(std::string bytes) {
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw RecordReadError("text larger than 4 GiB");
  }
  RecordText text;
  text.bytes_ = std::move(bytes);
  const std::size_t zero = text.bytes_.find('\0');
  if (zero != std::string::npos) text.bytes_.resize(zero);

  const std::string_view all(text.bytes_);
  const std::size_t start = all.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark
                                ? kUtf8ByteOrderMark.size()
                                : 0;
  const std::string_view body = all.substr(start);
  text.encoding_ = IsValidUtf8(body) ? Encoding::Utf8 : Encoding::Gb18030;

  // Every line but a CR-only one ends with LF: counting LFs (or CRs when there are none) reserves
  // the span table once for the usual files.
  std::size_t line_feeds = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n'));
  if (line_feeds == 0)
    line_feeds = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\r'));
  text.lines_.reserve(line_feeds + 1);

  const char* const base = text.bytes_.data();
  const char* position = base + start;
  const char* const end = base + text.bytes_.size();
  while (position < end) {
    const char* line_end = position;
    while (line_end < end && *line_end != '\n' && *line_end != '\r') ++line_end;
    text.lines_.push_back(Span{static_cast<std::uint32_t>(position - base),
                               static_cast<std::uint32_t>(line_end - position)});
    if (line_end < end && *line_end == '\r' && line_end + 1 < end && line_end[1] == '\n')
      ++line_end;
    position = line_end + 1;
  }
  return text;
}

std::size_t RecordText::LineCount() const { return lines_.size(); }

std::string_view RecordText::Raw(std::size_t index) const {
  if (index >= lines_.size()) {
    throw LineRangeError(index, lines_.size());
  }
  const Span span = lines_[index];
  return std::string_view(bytes_).substr(span.start, span.length);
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
