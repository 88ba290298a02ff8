#pragma once

#include <string>
#include <vector>

namespace qta {

// The program's arguments after its name, paths among them as the program holds them in text
// (see native_path.h): `argv` itself on POSIX systems, the wide command line on Windows, whose
// `argv` holds only what the ANSI code page can.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace qta
