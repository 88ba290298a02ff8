/*
 * Makes report numbers from an operator pattern and hands them out through a shared counter file.
 * Tokens parses the pattern, and Expanded uses the tokens both for a number and, with the sequence
 * left as "{seq}", for the counter key of one pattern on one date. TakeReportNumber validates the
 * pattern, resolves the path, refuses a read-only counter, then takes the lock. Under it, the path
 * reads, parses, steps the sequence past numbers already used, and writes the whole counter back.
 * The lock is released when the QLockFile is destroyed on return, so a failure at any step leaves
 * the counter as it was.
 */
#include "report/report_number.h"

#include <QLockFile>
#include <QString>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "record/utf8_check.h"
#include "report/output_file.h"
#include "report/report_fields.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

constexpr char kCounterHeading[] = "# 检测报告编号计数（请勿手工修改）";
constexpr int kLockWaitMs = 10000;
// Nine digits, the widest {seq:9} can ask for.
constexpr std::int64_t kSequenceLimit = 999999999;

// One token of a pattern: a literal run of text, a date part or the sequence.
struct Token {
  enum class Kind { Text, Year4, Year2, Month, Day, Sequence } kind;
  std::string text;  // Text: the literal; otherwise the token as written
  int digits = 1;    // Sequence: the least number of digits
};

// The pattern's tokens, or nothing with `problem` set.
std::optional<std::vector<Token>> Tokens(std::string_view pattern, std::string& problem) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < pattern.size()) {
    // A '}' met here is one outside any brace pair.
    if (pattern[at] == '}') {
      problem = "报告编号格式中有多余的 }";
      return std::nullopt;
    }
    if (pattern[at] != '{') {
      // A literal run stops at the next brace of either kind.
      const std::size_t next = pattern.find_first_of("{}", at);
      const std::size_t end = next == std::string_view::npos ? pattern.size() : next;
      tokens.push_back({Token::Kind::Text, std::string(pattern.substr(at, end - at))});
      at = end;
      continue;
    }
    const std::size_t close = pattern.find('}', at);
    // name includes both braces. A second '{' inside, as in "{yy{MM}", means the first brace was
    // never closed.
    const std::string name(
        pattern.substr(at, close == std::string_view::npos ? std::string::npos : close - at + 1));
    if (close == std::string_view::npos || name.find('{', 1) != std::string::npos) {
      problem = "报告编号格式中的 { 没有对应的 }";
      return std::nullopt;
    }
    if (name == "{yyyy}") {
      tokens.push_back({Token::Kind::Year4, name});
    } else if (name == "{yy}") {
      tokens.push_back({Token::Kind::Year2, name});
    } else if (name == "{MM}") {
      tokens.push_back({Token::Kind::Month, name});
    } else if (name == "{dd}") {
      tokens.push_back({Token::Kind::Day, name});
    } else if (name == "{seq}") {
      tokens.push_back({Token::Kind::Sequence, name, 1});
    } else if (name.size() == 7 && name.starts_with("{seq:") && name[5] >= '1' && name[5] <= '9') {
      tokens.push_back({Token::Kind::Sequence, name, name[5] - '0'});
    } else {
      problem =
          "报告编号格式中有无法识别的 " + name + "（可用 {yyyy} {yy} {MM} {dd} {seq} {seq:N}）";
      return std::nullopt;
    }
    at = close + 1;
  }
  return tokens;
}

std::string Padded(std::int64_t value, int digits) {
  std::string text = std::to_string(value);
  // Only padding is done, never cutting: (7, 3) gives "007" and (1234, 2) stays "1234".
  if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

// The pattern with its date tokens replaced; the sequence as `sequence` makes it, or as "{seq}"
// when there is none (the counter's key).
std::string Expanded(std::string_view pattern, const std::tm& date,
                     std::optional<std::int64_t> sequence) {
  std::string problem;
  std::string text;
  // An unusable pattern gives no tokens and so an empty string. The problem text is dropped.
  for (const Token& token : Tokens(pattern, problem).value_or(std::vector<Token>{})) {
    switch (token.kind) {
      case Token::Kind::Text:
        text += token.text;
        break;
      case Token::Kind::Year4:
        // tm_year counts from 1900 and tm_mon from 0, so a tm_mon of 0 prints as "01". Year2 keeps
        // only the last two digits.
        text += Padded(date.tm_year + 1900, 4);
        break;
      case Token::Kind::Year2:
        text += Padded((date.tm_year + 1900) % 100, 2);
        break;
      case Token::Kind::Month:
        text += Padded(date.tm_mon + 1, 2);
        break;
      case Token::Kind::Day:
        text += Padded(date.tm_mday, 2);
        break;
      case Token::Kind::Sequence:
        // The literal "{seq}" makes the key the same for every sequence value, yet distinct for
        // each pattern and date.
        text += sequence ? Padded(*sequence, token.digits) : "{seq}";
        break;
    }
  }
  return text;
}

// What the counter file holds: the last sequence of each key, and every number given out.
struct Counter {
  std::map<std::string, std::int64_t> last;
  std::set<std::string> used;
};

std::optional<Counter> ParseCounter(const std::string& bytes, std::string& problem) {
  Counter counter;
  if (!IsValidUtf8(bytes)) {
    problem = "内容不是UTF-8文本";
    return std::nullopt;
  }
  std::istringstream lines(bytes);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Blank and '#' lines are skipped; this is how the heading CounterText writes passes.
    if (line.empty() || line.starts_with('#')) continue;
    std::vector<std::string> parts;
    std::istringstream fields(line);
    for (std::string part; std::getline(fields, part, '\t');) parts.push_back(part);
    std::int64_t sequence = -1;
    if (parts.size() == 3 && parts[0] == "last") {
      const std::string& digits = parts[2];
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), sequence);
      // from_chars must use the whole field, so "12a" or "-1" fails. A second "last" line with the
      // same key also fails, since emplace reports it was not inserted.
      if (error == std::errc() && end == digits.data() + digits.size() && sequence >= 0 &&
          counter.last.emplace(parts[1], sequence).second) {
        continue;
      }
    }
    // Duplicate or empty "used" entries are refused the same way. Anything else names its line
    // number and rejects the whole file.
    if (parts.size() == 2 && parts[0] == "used" && !parts[1].empty() &&
        counter.used.insert(parts[1]).second) {
      continue;
    }
    problem = "第" + std::to_string(number) + "行无法识别";
    return std::nullopt;
  }
  return counter;
}

std::string CounterText(const Counter& counter) {
  std::string text = std::string(kCounterHeading) + "\n";
  // Map and set iterate in sorted order, so the file is rewritten sorted by key and by number, not
  // in the order numbers were issued.
  for (const auto& [key, sequence] : counter.last) {
    text += "last\t" + key + "\t" + std::to_string(sequence) + "\n";
  }
  for (const std::string& number : counter.used) text += "used\t" + number + "\n";
  return text;
}

bool ReadOnly(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // Only an existing file with its owner-write bit cleared counts; a status error or a missing
  // file counts as writable.
  return !error && fs::exists(status) &&
         (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// Reads the counter file whole into `bytes`; a missing file is an empty counter. Returns why it
// could not be read.
std::optional<std::string> ReadWhole(const fs::path& path, std::string& bytes) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A missing file leaves bytes empty, which parses as a counter with no entries. Other status
  // errors are reported.
  if (!fs::exists(status)) {
    if (error && error != std::errc::no_such_file_or_directory)
      return "无法访问：" + error.message();
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) return "不是普通文件";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "无法读取";
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  // Only bad() counts as failure; reaching end of file is the normal way the copy stops.
  if (in.bad()) return "无法读取";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> NumberPatternProblem(std::string_view pattern) {
  // The checks run in this order: empty, then the text checks (UTF-8, unprintable characters, 40
  // characters), then brace syntax, then file-name characters, then the sequence.
  if (pattern.empty()) return "报告编号格式为空";
  if (std::optional<std::string> problem =
          TextProblem("报告编号格式", pattern, kNumberPatternLimit)) {
    return problem;
  }
  std::string problem;
  const std::optional<std::vector<Token>> tokens = Tokens(pattern, problem);
  if (!tokens) return problem;
  bool sequence = false;
  for (const Token& token : *tokens) {
    sequence = sequence || token.kind == Token::Kind::Sequence;
    if (token.kind != Token::Kind::Text) continue;
    // Only literal runs are searched, since the tokens expand to digits alone.
    const std::size_t refused = token.text.find_first_of("/\\:*?\"<>|");
    if (refused != std::string::npos) {
      return "报告编号格式含有文件名中不能使用的字符 " + token.text.substr(refused, 1);
    }
  }
  if (!sequence) return "报告编号格式中没有序号 {seq}，编号会重复";
  return std::nullopt;
}

std::string ReportNumberOf(std::string_view pattern, const std::tm& date, std::int64_t sequence) {
  return Expanded(pattern, date, sequence);
}

TakenNumber TakeReportNumber(const fs::path& counter_path, std::string_view pattern,
                             const std::tm& date) {
  const auto failed = [&](const std::string& why) {
    return TakenNumber{{}, "报告编号计数文件" + counter_path.string() + why};
  };
  if (const std::optional<std::string> problem = NumberPatternProblem(pattern)) {
    return {{}, *problem};
  }
  std::error_code error;
  // Resolving the path first gives one lock name however the counter path was written.
  const fs::path counter = fs::weakly_canonical(counter_path, error);
  if (error) return failed("无法访问：" + error.message());
  if (counter.has_parent_path()) {
    fs::create_directories(counter.parent_path(), error);
    if (error) return failed("所在的文件夹无法建立：" + error.message());
  }
  // This check comes before locking, so a read-only counter only ever leads to its folder being
  // created.
  if (ReadOnly(counter)) return failed("是只读的");

  // The lock is "<counter>.lock". tryLock waits up to 10 seconds, and the lock covers the read,
  // the parse and the write.
  QLockFile lock(QString::fromStdString(counter.string() + ".lock"));
  if (!lock.tryLock(kLockWaitMs)) {
    return failed(lock.error() == QLockFile::LockFailedError ? "被占用，请稍后再试"
                                                             : "的锁文件无法建立");
  }
  std::string bytes;
  if (const std::optional<std::string> unreadable = ReadWhole(counter, bytes)) {
    return failed(*unreadable);
  }
  std::string problem;
  std::optional<Counter> kept = ParseCounter(bytes, problem);
  // A counter that does not parse is never overwritten.
  if (!kept) return failed("已损坏（" + problem + "），没有使用");

  const std::string key = Expanded(pattern, date, std::nullopt);
  // operator[] gives 0 for a key not yet seen, so its first number uses sequence 1.
  std::int64_t sequence = kept->last[key];
  std::string number;
  // Example: last is 4 and the number sequence 5 makes was already given out under another
  // pattern, so 6 is taken. Passing the limit fails before anything is written.
  do {
    if (++sequence > kSequenceLimit) return failed("中的序号已用完");
    number = Expanded(pattern, date, sequence);
  } while (kept->used.contains(number));
  kept->last[key] = sequence;
  kept->used.insert(number);
  // If the write fails, the number is not returned, so it is never used without being recorded.
  if (const std::optional<std::string> not_written =
          WriteFileAtomically(counter, CounterText(*kept))) {
    return failed("无法写入：" + *not_written);
  }
  return {number, {}};
}

}  // namespace qta
