#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace qta {

// Why an Open command ended without a record: a kind, the record line concerned (counted from 0,
// -1 where none) and the facts behind it.
struct LoadFailure {
  enum class Kind {
    MissingMarker,       // a section marker is missing: detail is the marker, as "S1_S" or "C_E"
    MissingStageMarker,  // a stage's start marker is missing: detail is the marker, as "N2_S"
    TooManyStages,       // the header asks for more stages than the stage table holds
    StoreFull,           // the stages hold more values than Work_Data
    General,             // anything else (unreadable file, a line past the end, a refused axis
                         // range, a conversion of a text that is no number): detail says which
  };
  Kind kind = Kind::General;
  std::int64_t line = -1;
  std::string detail;
  // For a general failure: why, for the operator, in Chinese (without the line). The "= {}" lets
  // aggregate initialisers leave it out.
  std::string reason = {};
};

// The fixed text of the message for the failure.
std::string MessageText(const LoadFailure& failure);
// The message box the operator reads: the fixed text; for a general failure, whose fixed text
// names no cause, then the record's path (as PathText shows it) and the reason with its line,
// where known, each on a line of its own.
std::string OperatorMessage(const LoadFailure& failure, const std::string& path);
// Why the load failed, for whoever looks into it: the line where known, then the detail.
std::string ReasonText(const LoadFailure& failure);

// A failure travelling to the Open command's outer level.
class LoadError : public std::exception {
 public:
  explicit LoadError(LoadFailure failure)
      : failure_(std::move(failure)), reason_(ReasonText(failure_)) {}
  const LoadFailure& Failure() const { return failure_; }
  const char* what() const noexcept override { return reason_.c_str(); }

 private:
  LoadFailure failure_;
  std::string reason_;
};

}  // namespace qta
