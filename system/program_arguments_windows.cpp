/*
 * Splits the wide command line with CommandLineToArgvW, skips the program's name, and turns each
 * argument into UTF-8 text through PathString.
 */
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include "system/native_path.h"
#include "system/program_arguments.h"

namespace qta {

std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  // A failed split yields no arguments.
  for (int i = 1; wide != nullptr && i < count; ++i) {
    arguments.push_back(PathString(std::filesystem::path(wide[i])));
  }
  LocalFree(wide);
  return arguments;
}

}  // namespace qta
