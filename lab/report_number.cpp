/*
 * Gives out report numbers built from a pattern and a counter file that is shared under a
 * QLockFile lock. Tokens parses a pattern, and Expanded fills it in for a date, a PC code and a
 * sequence. The pattern with "{seq}" left in names the series whose last sequence the counter
 * keeps. TakeReportNumber checks the pattern and the path, locks and reads the counter, and
 * confirms that the numbers this process took are still there. It then picks the next unused
 * number, writes the counter, and records the number in the process-wide RunNumbers.
 * ReturnReportNumber rolls back a series' last number, or else marks the number voided with a
 * reason.
 */
#include "lab/report_number.h"

#include <QLockFile>
#include <QString>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "lab/lab_settings.h"
#include "lab/report_fields.h"
#include "lab/settings_file.h"
#include "lab/user_folder.h"
#include "system/native_path.h"
#include "system/path_text.h"
#include "system/small_file.h"
#include "system/utf8_check.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

// Written as the first line of every counter. ParseCounter skips it as a '#' line.
constexpr char kCounterHeading[] = "# 检测报告编号计数（请勿手工修改）";
// The largest sequence, nine digits.
constexpr std::int64_t kSequenceLimit = 999999999;
// A counter keeps every number a lab gave out; this is more than a lab issues in a lifetime.
constexpr std::uintmax_t kCounterLimit = std::uintmax_t{64} << 20;
// How long a writer waits for the counter's lock. A lock left by a program that ended is taken
// over at once on its own PC and after QLockFile's stale time (30 s) from another PC.
constexpr auto kLockWait = std::chrono::seconds(60);

// One token of a pattern: a literal run of text, a date part, the PC's code or the sequence.
struct Token {
  // Each Kind except Text stands for one brace token.
  enum class Kind { Text, Year4, Year2, Month, Day, Pc, Sequence } kind;
  std::string text;  // Text: the literal; otherwise the token as written
  // Ranges 1 to 9, taken from {seq:N}, and 1 for plain {seq}.
  int digits = 1;    // Sequence: the least number of digits
};

// The pattern's tokens, or nothing with `problem` set.
std::optional<std::vector<Token>> Tokens(std::string_view pattern, std::string& problem) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < pattern.size()) {
    // A '}' outside a token is an error. Text runs stop at both braces, so every stray '}' reaches
    // this test.
    if (pattern[at] == '}') {
      problem = "报告编号格式中有多余的 }";
      return std::nullopt;
    }
    if (pattern[at] != '{') {
      const std::size_t next = pattern.find_first_of("{}", at);
      const std::size_t end = next == std::string_view::npos ? pattern.size() : next;
      tokens.push_back({Token::Kind::Text, std::string(pattern.substr(at, end - at))});
      at = end;
      continue;
    }
    // The name keeps its braces. Another '{' before the close counts as unmatched, so "{yy{MM}"
    // fails.
    const std::size_t close = pattern.find('}', at);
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
    } else if (name == "{pc}") {
      tokens.push_back({Token::Kind::Pc, name});
    } else if (name == "{seq}") {
      tokens.push_back({Token::Kind::Sequence, name, 1});
    } else if (name.size() == 7 && name.starts_with("{seq:") && name[5] >= '1' && name[5] <= '9') {
      tokens.push_back({Token::Kind::Sequence, name, name[5] - '0'});
    } else {
      problem = "报告编号格式中有无法识别的 " + name +
                "（可用 {yyyy} {yy} {MM} {dd} {pc} {seq} {seq:N}）";
      return std::nullopt;
    }
    at = close + 1;
  }
  return tokens;
}

std::string Padded(std::int64_t value, int digits) {
  std::string text = std::to_string(value);
  // Pads but never truncates: Padded(12345, 4) stays "12345", and Padded(8, 2) gives the "08" of
  // {yy} for 2008.
  if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

// The pattern with its date and PC tokens replaced; the sequence as `sequence` makes it, or as
// "{seq}" when there is none (the counter's series).
std::string Expanded(std::string_view pattern, const std::tm& date, std::string_view pc_code,
                     std::optional<std::int64_t> sequence) {
  std::string problem;
  std::string text;
  // An invalid pattern expands to empty text. TakeReportNumber checks the pattern with
  // NumberPatternProblem before it expands it.
  for (const Token& token : Tokens(pattern, problem).value_or(std::vector<Token>{})) {
    switch (token.kind) {
      case Token::Kind::Text:
        text += token.text;
        break;
      case Token::Kind::Year4:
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
      case Token::Kind::Pc:
        text += pc_code;
        break;
      case Token::Kind::Sequence:
        // Without a sequence every sequence token becomes "{seq}" whatever its digits, so
        // "A{seq:4}" has the series "A{seq}".
        text += sequence ? Padded(*sequence, token.digits) : "{seq}";
        break;
    }
  }
  return text;
}

// What the counter file holds: the last sequence of each series, every number given out, and
// the numbers voided with their reasons.
struct Counter {
  // Maps each series to the last sequence given out in it.
  std::map<std::string, std::int64_t> last;
  // Holds every number given out, voided ones included.
  std::set<std::string> used;
  // Holds only numbers that are in `used`, each with its reason.
  std::map<std::string, std::string> voided;
};

std::optional<Counter> ParseCounter(const std::string& bytes, std::string& problem) {
  Counter counter;
  if (!IsValidUtf8(bytes)) {
    problem = "内容不是UTF-8文本";
    return std::nullopt;
  }
  std::istringstream lines(bytes);
  std::string line;
  // `number` counts every line, comments and blank lines included, so a message points at the real
  // line.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty() || line.starts_with('#')) continue;
    std::vector<std::string> parts;
    std::istringstream fields(line);
    for (std::string part; std::getline(fields, part, '\t');) parts.push_back(part);
    std::int64_t sequence = -1;
    // A duplicated series or used number, a negative or non-numeric sequence, or a void line for a
    // number not yet used all fall through to the error below.
    if (parts.size() == 3 && parts[0] == "last") {
      const std::string& digits = parts[2];
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), sequence);
      if (error == std::errc() && end == digits.data() + digits.size() && sequence >= 0 &&
          counter.last.emplace(parts[1], sequence).second) {
        continue;
      }
    }
    if (parts.size() == 2 && parts[0] == "used" && !parts[1].empty() &&
        counter.used.insert(parts[1]).second) {
      continue;
    }
    // A void line needs its number already in `used`, which is why CounterText writes the used
    // lines before the void lines.
    if (parts.size() == 3 && parts[0] == "void" && counter.used.contains(parts[1]) &&
        counter.voided.emplace(parts[1], parts[2]).second) {
      continue;
    }
    problem = "第" + std::to_string(number) + "行无法识别";
    return std::nullopt;
  }
  return counter;
}

// Maps and sets iterate in sorted order, so the text is sorted by key, not by the order numbers
// were given out.
std::string CounterText(const Counter& counter) {
  std::string text = std::string(kCounterHeading) + "\n";
  for (const auto& [series, sequence] : counter.last) {
    text += "last\t" + series + "\t" + std::to_string(sequence) + "\n";
  }
  for (const std::string& number : counter.used) text += "used\t" + number + "\n";
  for (const auto& [number, reason] : counter.voided) {
    text += "void\t" + number + "\t" + reason + "\n";
  }
  return text;
}

// A reason as one field of a counter line: no tabs, no line ends.
std::string OneField(std::string_view reason) {
  std::string field(reason);
  std::replace_if(
      field.begin(), field.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  // A tab or line end would split the counter line. An empty reason would leave "void\tN\t", which
  // parses as two parts and is refused, so a fixed text stands in its place.
  return field.empty() ? "未写出" : field;
}

bool ReadOnly(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // Looks only at the owner's write bit. A missing file or a status error gives false.
  return !error && fs::exists(status) &&
         (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// The numbers this process took from each counter and kept, oldest first.
struct RunNumbers {
  // Guards `taken`. `lost` is atomic, so ReportCounterLost reads it without the mutex.
  std::mutex mutex;
  // Keyed by the canonical counter path, with numbers in the order taken.
  std::map<fs::path, std::vector<std::string>> taken;
  // Set by LostNumbers and never cleared for the rest of the run.
  std::atomic<bool> lost{false};
};

RunNumbers& Run() {
  // A function-local static, so there is one per process, made on first use.
  static RunNumbers run;
  return run;
}

// The counter under its lock, read, or why it cannot be used.
class LockedCounter {
 public:
  explicit LockedCounter(const fs::path& path)
      : path_(path), lock_(QString::fromStdString(PathString(path) + ".lock")) {}

  std::optional<std::string> Lock() {
    // Short waits with a random part, so that many writers at once take turns instead of
    // backing off ever longer.
    std::minstd_rand random(std::random_device{}());
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    // tryLock(0) never waits. Any error other than a held lock fails at once, and otherwise the
    // loop sleeps 2 to 19 ms. The returned texts are suffixes placed after Named(path).
    while (!lock_.tryLock(0)) {
      if (lock_.error() != QLockFile::LockFailedError) return "的锁文件无法建立";
      if (std::chrono::steady_clock::now() > deadline) return "被占用，请稍后再试";
      std::this_thread::sleep_for(std::chrono::milliseconds(2 + random() % 18));
    }
    return std::nullopt;
  }

  // Reads the counter; a missing one is empty.
  std::optional<std::string> Read(Counter& counter) const {
    std::string bytes;
    std::error_code error;
    // A missing counter parses as empty bytes, which gives an empty Counter. A file that exists
    // but cannot be read fails.
    if (fs::exists(fs::symlink_status(path_, error))) {
      if (std::optional<std::string> problem = ReadSmallFile(path_, kCounterLimit, bytes)) {
        return *problem;
      }
    }
    std::string problem;
    std::optional<Counter> kept = ParseCounter(bytes, problem);
    if (!kept) return "已损坏（" + problem + "），没有使用";
    counter = std::move(*kept);
    return std::nullopt;
  }

  std::optional<std::string> Write(const Counter& counter) const {
    // Writes the whole counter text anew each time.
    if (std::optional<std::string> problem = WriteSettingsFile(path_, CounterText(counter))) {
      return "无法写入：" + *problem;
    }
    return std::nullopt;
  }

 private:
  fs::path path_;
  // QLockFile unlocks when destroyed, so the lock is held until the LockedCounter leaves scope at
  // the end of a take or a return.
  QLockFile lock_;
};

TakenNumber NoNumber(std::string why) {
  TakenNumber none;
  none.failure = std::move(why);
  return none;
}

std::string Named(const fs::path& counter) {
  return "报告编号计数文件" + PathText(PathString(counter));
}

// Why the counter no longer holds the numbers this process took from it, or nothing.
std::optional<std::string> LostNumbers(const fs::path& path, const Counter& counter) {
  RunNumbers& run = Run();
  const std::lock_guard lock(run.mutex);
  const auto taken = run.taken.find(path);
  if (taken == run.taken.end() || taken->second.empty()) return std::nullopt;
  // Only the oldest and newest numbers kept are looked for. An emptied counter lacks the oldest,
  // and an older copy lacks the newest.
  for (const std::string* number : {&taken->second.front(), &taken->second.back()}) {
    if (!counter.used.contains(*number)) {
      // Once set, every later take from this counter fails here too, since the same numbers stay
      // missing.
      run.lost.store(true);
      return "在本次运行中被删除或换成了旧的内容（其中没有本次已用的编号" + *number +
             "），为免编号重复，已停止编号";
    }
  }
  return std::nullopt;
}

void Remember(const fs::path& path, const std::string& number) {
  RunNumbers& run = Run();
  const std::lock_guard lock(run.mutex);
  run.taken[path].push_back(number);
}

void Forget(const fs::path& path, const std::string& number) {
  RunNumbers& run = Run();
  const std::lock_guard lock(run.mutex);
  // Removes every equal entry. operator[] makes an empty list if the path has none.
  std::erase(run.taken[path], number);
}

}  // namespace

std::optional<std::string> NumberPatternProblem(std::string_view pattern,
                                                std::string_view pc_code) {
  // Checks run in order: empty, then the text itself, then parsing, then each token, and the first
  // failure is returned.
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
    // {pc} is refused while no PC code is set.
    if (token.kind == Token::Kind::Pc && pc_code.empty()) {
      return "报告编号格式中有 {pc}，但没有设置本机代号";
    }
    if (token.kind != Token::Kind::Text) continue;
    // Only literal text is checked for these characters. Date parts are digits and the PC code is
    // letters and digits (PcCodeProblem).
    const std::size_t refused = token.text.find_first_of("/\\:*?\"<>|");
    if (refused != std::string::npos) {
      return "报告编号格式含有文件名中不能使用的字符 " + token.text.substr(refused, 1);
    }
  }
  // Without a sequence token every number in a series would be the same.
  if (!sequence) return "报告编号格式中没有序号 {seq}，编号会重复";
  return std::nullopt;
}

std::optional<std::string> PcCodeProblem(std::string_view code) {
  // An empty code passes here. A pattern using {pc} with an empty code is refused by
  // NumberPatternProblem.
  const bool usable =
      code.size() <= static_cast<std::size_t>(kPcCodeLimit) &&
      std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      });
  if (usable) return std::nullopt;
  return "「本机代号」只能是1至" + std::to_string(kPcCodeLimit) + "个英文字母或数字";
}

std::string ReportNumberOf(std::string_view pattern, const std::tm& date, std::int64_t sequence,
                           std::string_view pc_code) {
  // Does no checking, so an invalid pattern gives empty text.
  return Expanded(pattern, date, pc_code, sequence);
}

TakenNumber TakeReportNumber(const fs::path& counter_path, std::string_view pattern,
                             const std::tm& date, std::string_view pc_code) {
  // An empty counter path means there is no user folder.
  if (counter_path.empty()) return NoNumber(kNoUserFolder);
  const auto failed = [&](const std::string& why) { return NoNumber(Named(counter_path) + why); };
  if (const std::optional<std::string> problem = NumberPatternProblem(pattern, pc_code)) {
    return NoNumber(*problem);
  }
  std::error_code error;
  // Made absolute, then weakly canonical, so one counter reached by different paths gets one lock
  // file and one RunNumbers entry.
  const fs::path path = fs::weakly_canonical(fs::absolute(counter_path, error), error);
  if (error) return failed("无法访问：" + FileOpenProblemText(error));
  // Only the PC's own counter gets its folder made: a shared folder that is not connected must
  // not be replaced by a local one, whose numbers the other PCs would give out again.
  if (NativePath(PathString(counter_path)) == PcCounterPath()) {
    fs::create_directories(path.parent_path(), error);
    if (error) return failed("所在的文件夹无法建立：" + FileOpenProblemText(error));
  } else if (std::optional<std::string> problem = SharedCounterProblem(path)) {
    return failed(*problem);
  }
  // Refused before locking, so nothing is written or left half-done.
  if (ReadOnly(path)) return failed("是只读的");

  // From here the lock is held until the function returns.
  LockedCounter counter(path);
  if (std::optional<std::string> busy = counter.Lock()) return failed(*busy);
  Counter kept;
  if (std::optional<std::string> problem = counter.Read(kept)) return failed(*problem);
  if (std::optional<std::string> lost = LostNumbers(path, kept)) return failed(*lost);

  TakenNumber taken;
  taken.counter = path;
  taken.series = Expanded(pattern, date, pc_code, std::nullopt);
  // operator[] gives 0 for a new series, so its first sequence is 1. The loop skips numbers
  // already used: with last 41 and "…42" already in used, the number given out is 43.
  taken.sequence = kept.last[taken.series];
  do {
    // Passing 999999999 fails with the counter left unwritten.
    if (++taken.sequence > kSequenceLimit) return failed("中的序号已用完");
    taken.number = Expanded(pattern, date, pc_code, taken.sequence);
  } while (kept.used.contains(taken.number));
  kept.last[taken.series] = taken.sequence;
  kept.used.insert(taken.number);
  // Written before Remember, so a failed write leaves nothing recorded as taken.
  if (std::optional<std::string> not_written = counter.Write(kept)) return failed(*not_written);
  Remember(path, taken.number);
  return taken;
}

std::optional<std::string> ReturnReportNumber(const TakenNumber& taken, std::string_view reason) {
  // A failed take has an empty number and nothing to return.
  if (taken.number.empty()) return std::nullopt;
  LockedCounter counter(taken.counter);
  const auto failed = [&](const std::string& why) {
    return "报告编号" + taken.number + "未能退回" + Named(taken.counter) + why;
  };
  if (std::optional<std::string> busy = counter.Lock()) return failed(*busy);
  Counter kept;
  if (std::optional<std::string> problem = counter.Read(kept)) return failed(*problem);
  // A counter without the number is not this process's to repair; the next take tells it.
  if (!kept.used.contains(taken.number) || kept.voided.contains(taken.number)) return std::nullopt;
  // The series' newest number is rolled back so it is given out again next. Any older number stays
  // in used and is voided instead, so it is never given again. For example, took 7, then another
  // took 8: returning 7 voids it.
  const bool last_of_series = kept.last[taken.series] == taken.sequence;
  if (last_of_series) {
    kept.last[taken.series] = taken.sequence - 1;
    kept.used.erase(taken.number);
  } else {
    kept.voided[taken.number] = OneField(reason);
  }
  if (std::optional<std::string> not_written = counter.Write(kept)) return failed(*not_written);
  // Forgotten only when the number was erased from used. A voided number stays in used, so
  // LostNumbers still finds it.
  if (last_of_series) Forget(taken.counter, taken.number);
  return std::nullopt;
}

bool ReportCounterLost() { return Run().lost.load(); }

std::optional<std::string> SharedCounterProblem(const fs::path& counter) {
  std::error_code error;
  const fs::path path = fs::absolute(counter, error);
  const FileKind kind = KindAt(path, error);
  // Anything already at the path is answered with NotRegularFileText for its kind.
  if (kind != FileKind::Missing) return NotRegularFileText(kind);
  if (error != std::errc::no_such_file_or_directory) return FileOpenProblemText(error);
  // The folder is never made here. A missing folder is reported, not replaced with a local one.
  if (!fs::is_directory(path.parent_path(), error)) {
    return "所在的文件夹" + PathText(PathString(path.parent_path())) +
           "不存在（共享文件夹没有连接？）";
  }
  return std::nullopt;
}

}  // namespace qta
