#pragma once

#include <memory>
#include <string>

namespace qta {

// Opening a file with the program the desktop associates with its type, or a folder with the
// desktop's file manager. The window opens the reports, the help document and the folders of files
// saved through it; tests put a stand-in in its place, so that no program starts.
class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  // Hands the file or folder (its path as the file system's bytes) to the desktop's program for
  // its type; false when it is missing, is neither, or the desktop has no program for it.
  virtual bool Open(const std::string& path) = 0;
};

// The desktop's way of opening files on the system the program was built for.
std::unique_ptr<DesktopOpener> SystemDesktopOpener();

}  // namespace qta
