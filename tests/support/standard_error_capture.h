/*
 * Points the process's standard error descriptor at a temporary file from construction until Text
 * or destruction, then puts the saved descriptor back. Text reads back everything captured.
 */
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace qta::test {

// What a piece of code writes on standard error.
class StandardErrorCapture {
 public:
  StandardErrorCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    // Flushed first, so output buffered before the capture still goes to the real standard error.
    std::fflush(stderr);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~StandardErrorCapture() {
    Restore();
    std::fclose(file_);
  }
  std::string Text() {
    Restore();
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  void Restore() {
    // A second call does nothing, so Text followed by the destructor restores only once.
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }

  std::FILE* file_;
  int saved_;
};

}  // namespace qta::test
