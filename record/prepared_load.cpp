/*
 * Runs the Open command's reading on a private viewer, so that it can proceed on another thread
 * while the viewer's own fields stay untouched. State copies the fields a load writes from the
 * viewer on view, swaps that viewer's curve storage in, and gives the private viewer a
 * DetachedShell whose every call throws std::logic_error. Read stores the summary, or turns each
 * known exception into a kept LoadFailure, letting only LoadCancelled through. ApplyTo moves the
 * fields back, swaps the curves back and hands over the outcome. HandLoadFields serves both
 * directions, so the copy in and the move out cover the same fields.
 */
#include "record/prepared_load.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "numbers/numbers.h"
#include "record/record_reading.h"
#include "record/record_text.h"
#include "viewer/shell.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// Why a line past the end was read, for the operator.
std::string LinesEndedText(std::size_t line_count) {
  return "读到此行时文件已结束（文件共" + std::to_string(line_count) + "行），记录不完整";
}

// The desktop of the viewer a record is read on: the reading asks nothing of it.
class DetachedShell : public Shell {
 public:
  // Every override ends in Refuse, which is noreturn, so those returning a value need no return
  // statement.
  std::optional<std::string> ShowOpenDialog(const std::string&) override { Refuse(); }
  void ShowMessage(const std::string&, const std::string&) override { Refuse(); }
  std::optional<std::string> ShowSaveDialog(const std::string&, const std::string&) override {
    Refuse();
  }
  bool Ask(const std::string&, const std::string&) override { Refuse(); }
  void FillWorkArea() override { Refuse(); }
  bool OpenWithDesktop(const std::string&) override { Refuse(); }
  std::string ChartPicture(const Chart&, int) override { Refuse(); }
  void SetBusyCursor(bool) override { Refuse(); }
  void CloseWindow() override { Refuse(); }

 private:
  [[noreturn]] static void Refuse() {
    throw std::logic_error("the reading of a record asked for the desktop");
  }
};

// Hands every field that the reading of a record writes from one viewer to the other, each by
// `hand(field of to, field of from)`; the curves are swapped apart.
template <typename From, typename Hand>
void HandLoadFields(Viewer& to, From& from, Hand hand) {
  // The order of these calls carries no meaning; each pair is handed on its own.
  hand(to.Check_Text, from.Check_Text);
  hand(to.Check_Ok, from.Check_Ok);
  hand(to.Stage_Count, from.Stage_Count);
  hand(to.Stage_Now, from.Stage_Now);
  hand(to.Stage_Span, from.Stage_Span);
  hand(to.Work_Data, from.Work_Data);
  hand(to.Work_Pos, from.Work_Pos);
  hand(to.Work_Value, from.Work_Value);
  hand(to.Chart_Scan.bottom, from.Chart_Scan.bottom);
  hand(to.Chart_Work_0.bottom, from.Chart_Work_0.bottom);
  hand(to.Chart_Check.bottom, from.Chart_Check.bottom);
  // Pointers to each label-like member let one loop hand both its text and its visibility for
  // either viewer.
  for (auto [to_label, from_label] : {std::pair{&to.Label_Sv, &from.Label_Sv},
                                      {&to.Label_Time, &from.Label_Time},
                                      {&to.Label_n, &from.Label_n},
                                      {&to.SpeedButton_Left, &from.SpeedButton_Left},
                                      {&to.SpeedButton_Reft, &from.SpeedButton_Reft}}) {
    hand(to_label->text, from_label->text);
    hand(to_label->visible, from_label->visible);
  }
  hand(to.Memo, from.Memo);
  hand(to.Memo_Notes, from.Memo_Notes);
  hand(to.Notes_Unlisted, from.Notes_Unlisted);
  hand(to.Lines_Ignored, from.Lines_Ignored);
  hand(to.Lines_Ignored_First, from.Lines_Ignored_First);
  hand(to.Image_Notes.visible, from.Image_Notes.visible);
}

// Swapping rather than assigning moves the point storage across: in State's constructor the
// reading gets the viewer's just-emptied curves, and ApplyTo swaps the filled ones back.
void SwapCurves(Viewer& to, Viewer& from) {
  to.Series1.SwapPoints(from.Series1);
  to.Series20.SwapPoints(from.Series20);
  to.Series3.SwapPoints(from.Series3);
  to.Series1_MK.SwapPoints(from.Series1_MK);
  to.Series3_MK.SwapPoints(from.Series3_MK);
}

}  // namespace

struct PreparedLoad::State {
  // shell is declared before reading, so it is constructed first and is whole when reading takes
  // it.
  explicit State(Viewer& on_view) : reading(shell) {
    reading.File_Name = on_view.File_Name;
    // The const view of on_view makes the lambda copy, never move, out of the viewer still on
    // view.
    HandLoadFields(reading, std::as_const(on_view), [](auto& to, const auto& from) { to = from; });
    SwapCurves(reading, on_view);
  }

  DetachedShell shell;
  Viewer reading;
  LoadProgress progress;
  LoadOutcome outcome;
};

PreparedLoad::PreparedLoad(Viewer& viewer) : state_(std::make_unique<State>(viewer)) {}
PreparedLoad::PreparedLoad(PreparedLoad&&) noexcept = default;
PreparedLoad& PreparedLoad::operator=(PreparedLoad&&) noexcept = default;
PreparedLoad::~PreparedLoad() = default;

LoadProgress& PreparedLoad::Progress() { return state_->progress; }

// The failures of every step travel here as exceptions; the one the operator is to be told of is
// kept.
void PreparedLoad::Read() {
  std::optional<LoadFailure>& failure = state_->outcome.failure;
  try {
    // The summary is set only when ReadRecord returns; on any failure it stays
    // default-constructed.
    state_->outcome.summary = ReadRecord(state_->reading, state_->progress);
  } catch (const LoadCancelled&) {
    // A cancellation is not a failure to report: it leaves Read so that the caller drops the load.
    throw;
  } catch (const LoadError& error) {
    failure = error.Failure();
  } catch (const LineRangeError& error) {
    // The line asked for past the end becomes the failure's line, and the line count goes into the
    // operator's reason.
    failure = LoadFailure{LoadFailure::Kind::General, static_cast<std::int64_t>(error.line),
                          error.what(), LinesEndedText(error.line_count)};
  } catch (const RecordReadError& error) {
    failure = LoadFailure{LoadFailure::Kind::General, -1, error.what(), error.reason};
  } catch (const ConversionError& error) {
    failure = LoadFailure{LoadFailure::Kind::General, -1, error.what(), error.reason};
  } catch (const std::bad_alloc&) {
    // An allocation failure carries no message of its own, so fixed texts stand for it.
    failure = LoadFailure{LoadFailure::Kind::General, -1, "out of memory", "内存不足"};
  } catch (const std::exception& error) {
    // Any other exception keeps only its what() text.
    failure = LoadFailure{LoadFailure::Kind::General, -1, error.what(), {}};
  }
}

const LoadFailure* PreparedLoad::Failure() const {
  const std::optional<LoadFailure>& failure = state_->outcome.failure;
  return failure ? &*failure : nullptr;
}

LoadOutcome PreparedLoad::ApplyTo(Viewer& viewer) {
  // The reading's fields are moved from here, so the prepared load is spent after this call.
  HandLoadFields(viewer, state_->reading, [](auto& to, auto& from) { to = std::move(from); });
  SwapCurves(viewer, state_->reading);
  // FinishLoad reads Failure before calling this, while the outcome is still held here.
  return std::move(state_->outcome);
}

}  // namespace qta
