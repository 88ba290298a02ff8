/*
 * Parses INI text into one Line per input line, keeping each raw text so that Text() writes
 * untouched lines back as they were, and answers lookups by section and key. Set rewrites a key's
 * line or inserts a new one, writing its value through IniValueText so that Parse reads back the
 * same value. Keys before any header belong to the section with an empty name. Line endings come
 * out all CRLF once any parsed line ended in CRLF, otherwise all LF.
 */
#include "lab/ini_text.h"

#include <algorithm>
#include <cstdio>

#include "system/utf8_check.h"

namespace qta {
namespace {

constexpr std::string_view kBlanks = " \t";

// Only spaces and tabs count as blanks; for example "  a b " gives "a b", and an all-blank text
// gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Returns -1 for a character that is no hex digit, which stops the \x loop in Unquoted.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text inside the quotes of a quoted value, its escapes read.
std::string Unquoted(std::string_view inside) {
  std::string text;
  for (std::size_t i = 0; i < inside.size(); ++i) {
    // A backslash that ends the text has nothing to escape and is kept as it stands.
    if (inside[i] != '\\' || i + 1 == inside.size()) {
      text += inside[i];
      continue;
    }
    const char c = inside[++i];
    switch (c) {
      case 't':
        text += '\t';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      // At most two hex digits are read, so "\x41B" gives 'A' then 'B'; "\x" followed by no hex
      // digit is kept literally.
      case 'x': {
        int byte = 0;
        int digits = 0;
        while (digits < 2 && i + 1 < inside.size() && HexDigit(inside[i + 1]) >= 0) {
          byte = byte * 16 + HexDigit(inside[++i]);
          ++digits;
        }
        if (digits == 0) {
          text += "\\x";
        } else {
          text += static_cast<char>(byte);
        }
        break;
      }
      case '"':
      case '\\':
        text += c;
        break;
      // Unknown escapes keep their backslash, so "\q" reads back as "\q".
      default:
        text += '\\';
        text += c;
    }
  }
  return text;
}

std::string ValueOf(std::string_view written) {
  // A value is unquoted only when it both starts and ends with a quote; a lone '"' stays as it is.
  if (written.size() >= 2 && written.front() == '"' && written.back() == '"') {
    return Unquoted(written.substr(1, written.size() - 2));
  }
  return std::string(written);
}

std::string LineProblem(std::size_t line, const std::string& what) {
  return "第" + std::to_string(line) + "行" + what;
}

}  // namespace

std::string IniValueText(std::string_view value) {
  // A value is written bare only when reading it back unquoted gives it unchanged: valid UTF-8, no
  // outer blanks that Trimmed would drop, no quote at both ends that ValueOf would strip, and no
  // control bytes.
  const bool bare = IsValidUtf8(value) && Trimmed(value) == value &&
                    !(value.size() >= 2 && value.front() == '"' && value.back() == '"') &&
                    std::none_of(value.begin(), value.end(), [](char c) {
                      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                    });
  if (bare) return std::string(value);
  std::string text = "\"";
  const auto* p = reinterpret_cast<const unsigned char*>(value.data());
  const auto* const end = p + value.size();
  while (p < end) {
    const std::size_t sequence = Utf8SequenceAt(p, end);
    if (*p == '"' || *p == '\\') {
      text += '\\';
      text += static_cast<char>(*p);
    } else if (*p == '\t') {
      text += "\\t";
    } else if (*p == '\n') {
      text += "\\n";
    } else if (*p == '\r') {
      text += "\\r";
    } else if (sequence == 0 || *p < 0x20 || *p == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", *p);
      text += escape;
    } else {
      text.append(reinterpret_cast<const char*>(p), sequence);
      p += sequence;
      continue;
    }
    ++p;
  }
  return text + "\"";
}

std::optional<IniText> IniText::Parse(std::string_view bytes, std::string& problem) {
  // A UTF-8 byte-order mark is dropped and does not count as a line.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  IniText ini;
  std::string section;
  std::size_t number = 0;
  while (!bytes.empty()) {
    ++number;
    const std::size_t end = bytes.find('\n');
    std::string_view raw = bytes.substr(0, end);
    // The last line may lack a newline; a text ending in '\n' adds no empty line after it.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (raw.ends_with('\r')) {
      raw.remove_suffix(1);
      // One CRLF line is enough to make Text() write every line with CRLF.
      ini.crlf_ = true;
    }
    if (!IsValidUtf8(raw)) {
      problem = LineProblem(number, "不是UTF-8文本");
      return std::nullopt;
    }
    Line line{std::string(raw), section, {}, {}, false};
    const std::string_view text = Trimmed(raw);
    if (text.empty() || text.starts_with(';') || text.starts_with('#')) {
      // a blank line or a comment
    } else if (text.starts_with('[') && text.ends_with(']')) {
      section = std::string(Trimmed(text.substr(1, text.size() - 2)));
      line.section = section;
      line.header = true;
    } else if (const std::size_t equals = text.find('=');
               equals != std::string_view::npos && !Trimmed(text.substr(0, equals)).empty()) {
      line.key = std::string(Trimmed(text.substr(0, equals)));
      line.value = ValueOf(Trimmed(text.substr(equals + 1)));
      // The check runs before the line is added, so a key seen once before in the same section
      // fails with that key named; a repeated section header is accepted.
      if (ini.IndexOf(section, line.key) < ini.lines_.size()) {
        problem = LineProblem(number, "：" + line.key + " 重复出现");
        return std::nullopt;
      }
    } else {
      // A line such as "=x", whose key is empty, also ends up here.
      problem = LineProblem(number, "无法识别（应为 [组名]、名称=值 或以 ; 开头的说明）");
      return std::nullopt;
    }
    ini.lines_.push_back(std::move(line));
  }
  return ini;
}

std::size_t IniText::IndexOf(std::string_view section, std::string_view key) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (!lines_[i].key.empty() && lines_[i].section == section && lines_[i].key == key) return i;
  }
  // lines_.size() means not found.
  return lines_.size();
}

std::optional<IniText::Value> IniText::Get(std::string_view section, std::string_view key) const {
  const std::size_t at = IndexOf(section, key);
  if (at == lines_.size()) return std::nullopt;
  // Since Parse keeps every line, at + 1 is the key's 1-based line in the parsed text, as long as
  // no line has been inserted above it.
  return Value{lines_[at].value, static_cast<int>(at) + 1};
}

std::vector<std::string> IniText::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  for (const Line& line : lines_) {
    if (!line.key.empty() && line.section == section) keys.push_back(line.key);
  }
  return keys;
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string raw = std::string(key) + "=" + IniValueText(value);
  if (const std::size_t at = IndexOf(section, key); at < lines_.size()) {
    // The rewritten line is rebuilt from the key and value, so its former spacing is lost.
    lines_[at].raw = raw;
    lines_[at].value = std::string(value);
    return;
  }
  Line added{raw, std::string(section), std::string(key), std::string(value), false};
  // After the section's last key, or its header; a new section goes at the end.
  auto at = lines_.end();
  for (auto it = lines_.begin(); it != lines_.end(); ++it) {
    if (it->section == section && (it->header || !it->key.empty())) at = it + 1;
  }
  // A section whose only matching line is its header, or whose last key is the final line, gives
  // end() here as well; the header check keeps that from adding a second header.
  if (at == lines_.end() && std::none_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.header && line.section == section;
      })) {
    // A blank line separates the new section from text that does not already end in one.
    if (!lines_.empty() && !Trimmed(lines_.back().raw).empty()) lines_.push_back({});
    lines_.push_back({"[" + std::string(section) + "]", std::string(section), {}, {}, true});
    at = lines_.end();
  }
  lines_.insert(at, std::move(added));
}

void IniText::Clear(std::string_view section) {
  // Only key lines go: the section's header, comments and blank lines remain.
  std::erase_if(lines_,
                [&](const Line& line) { return !line.key.empty() && line.section == section; });
}

std::string IniText::Text() const {
  std::string text;
  // Every line, including the last, gets its line ending.
  for (const Line& line : lines_) text += line.raw + (crlf_ ? "\r\n" : "\n");
  return text;
}

}  // namespace qta
