#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qta::test {

// What a shell command printed on standard output, or nothing when it could not run or exited
// with a status other than 0.
inline std::optional<std::string> CommandOutput(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

// Whether a program of that name is on the PATH.
inline bool HasProgram(const std::string& name) {
  return CommandOutput("command -v '" + name + "' >/dev/null 2>&1").has_value();
}

// The text of a PDF as pdftotext reads it, page by page; nothing without pdftotext.
inline std::optional<std::vector<std::string>> PdfTextPages(const std::filesystem::path& pdf) {
  const std::optional<std::string> text =
      CommandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' - 2>/dev/null");
  if (!text) return std::nullopt;
  std::vector<std::string> pages;
  std::istringstream in(*text);
  for (std::string page; std::getline(in, page, '\f');) pages.push_back(page);
  return pages;
}

}  // namespace qta::test
