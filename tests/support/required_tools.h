#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/command_output.h"

namespace qta::test {

// The readers the tests check the outputs with are installed by scripts/install-deps.sh; a test
// that finds one missing fails with its Debian package named, so that it cannot pass unseen.

inline ::testing::AssertionResult Missing(const std::string& what, const std::string& package) {
  return ::testing::AssertionFailure() << what << " is missing: install the Debian package "
                                       << package << " (bash scripts/install-deps.sh)";
}

// The program is on the PATH.
inline ::testing::AssertionResult Installed(const std::string& program,
                                            const std::string& package) {
  if (HasProgram(program)) return ::testing::AssertionSuccess();
  return Missing(program, package);
}

// Debian's Python imports the module.
inline ::testing::AssertionResult PythonHas(const std::string& module, const std::string& package) {
  if (CommandOutput("/usr/bin/python3 -c 'import " + module + "' 2>/dev/null")) {
    return ::testing::AssertionSuccess();
  }
  return Missing("Python's module " + module, package);
}

}  // namespace qta::test
