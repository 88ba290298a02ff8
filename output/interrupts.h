#pragma once

namespace qta {

class OutputFolder;

// What Ctrl-C, a request to terminate or a closed terminal does to a program that writes files:
// the temporary files it is writing are removed before it ends as the signal says, and the names
// of a set being placed (WriteFilesAtomically) are placed first, so that an interrupt leaves
// neither a temporary file nor half a set behind. Installed once at a program's start; with
// `first`, the first interrupt only runs `first` (a batch then stops after the records running)
// and a second one ends the program so.
void RemoveTemporariesOnInterrupt(void (*first)() = nullptr);

// While it lives, this process's temporary files in the folder are removed on an interrupt.
class WritingInto {
 public:
  explicit WritingInto(const OutputFolder& folder);
  ~WritingInto();
  WritingInto(const WritingInto&) = delete;
  WritingInto& operator=(const WritingInto&) = delete;

 private:
  int slot_;
};

// While it lives, files are taking their names, and an interrupt waits until the last such scope
// has ended (a few renames). Where the program is ending already, the scope is never entered.
class PlacingNames {
 public:
  PlacingNames();
  ~PlacingNames();
  PlacingNames(const PlacingNames&) = delete;
  PlacingNames& operator=(const PlacingNames&) = delete;
};

// The system's side (interrupts_posix.cpp, interrupts_windows.cpp): `handler` runs on each
// interrupt; EndByInterrupt ends the process as the interrupt `signal` would have.
void CatchInterruptSignals(void (*handler)(int));
[[noreturn]] void EndByInterrupt(int signal);

}  // namespace qta
