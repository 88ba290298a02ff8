#pragma once

#include <memory>
#include <string>

namespace qta {

// Opening a file with the program the desktop associates with its type. The window opens the
// reports and the help document through it; tests put a stand-in in its place, so that no program
// starts.
class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  // Hands the file (its path as the file system's bytes) to the desktop's program for its type;
  // false when the file is missing or the desktop has no program for it.
  virtual bool Open(const std::string& path) = 0;
};

// The desktop's way of opening files on the system the program was built for.
std::unique_ptr<DesktopOpener> SystemDesktopOpener();

}  // namespace qta
