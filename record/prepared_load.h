#pragma once

#include <memory>
#include <optional>

#include "record/load_outcome.h"
#include "record/load_progress.h"

namespace qta {

struct Viewer;

// A record being read for the Open command apart from the viewer it is to be shown in: the
// reading runs on a viewer of its own, which starts as a copy of the viewer's fields that a load
// writes, so that it can run on another thread while the window keeps painting its reset look.
// Applied to the viewer, it leaves exactly what reading the record there would have left.
class PreparedLoad {
 public:
  // Takes what the reading starts from: the viewer's File_Name and the fields a load writes, and
  // the room of its curves, which the Open command's reset has just emptied (so that loading
  // again reuses the memory of the last load's points).
  explicit PreparedLoad(Viewer& viewer);
  PreparedLoad(PreparedLoad&&) noexcept;
  PreparedLoad& operator=(PreparedLoad&&) noexcept;
  ~PreparedLoad();

  // Reads the record, on any thread, once. A failure is kept for ApplyTo. Throws LoadCancelled
  // when the load was cancelled meanwhile; the prepared load is then only to be dropped.
  void Read();
  // How far the reading has come; another thread may read it and cancel the load.
  LoadProgress& Progress();

  // The failure that ended the reading, if one did; null before ApplyTo has handed it on.
  const LoadFailure* Failure() const;

  // Hands what the reading wrote to `viewer` and returns how the reading ended.
  LoadOutcome ApplyTo(Viewer& viewer);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qta
