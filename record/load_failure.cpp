/*
 * Builds the texts of a failed load. MessageText gives the fixed Chinese message of each kind.
 * OperatorMessage adds the path and reason only for general failures. ReasonText gives the English
 * line that LoadError's what() returns.
 */
#include "record/load_failure.h"

#include "system/path_text.h"

namespace qta {

std::string MessageText(const LoadFailure& failure) {
  switch (failure.kind) {
    case LoadFailure::Kind::MissingMarker:
      return "数据文件错误[" + failure.detail + "]，请检查该文件数据及格式。";
    case LoadFailure::Kind::MissingStageMarker:
      // The stage marker's detail is inserted as it stands, without brackets.
      return "数据文件错误" + failure.detail + "，请检查该文件数据及格式。";
    case LoadFailure::Kind::TooManyStages:
      return "时效阶数超出范围（最多5阶），请检查该文件数据及格式。";
    case LoadFailure::Kind::StoreFull:
      return "时效数据超出容量（最多8500个），请检查该文件数据及格式。";
    case LoadFailure::Kind::General:
      break;
  }
  return "打开文件错误，请核对文件及文件名或路径......";
}

std::string OperatorMessage(const LoadFailure& failure, const std::string& path) {
  if (failure.kind != LoadFailure::Kind::General) return MessageText(failure);
  std::string text = MessageText(failure) + "\n文件：" + PathText(path) + "\n原因：";
  if (failure.line >= 0) text += "第" + std::to_string(failure.line) + "行：";
  // With no reason, the detail is shown in parentheses as an unknown error.
  return text + (failure.reason.empty() ? "未知错误（" + failure.detail + "）" : failure.reason);
}

std::string ReasonText(const LoadFailure& failure) {
  std::string text;
  if (failure.line >= 0) text = "line " + std::to_string(failure.line) + ": ";
  switch (failure.kind) {
    case LoadFailure::Kind::MissingMarker:
    case LoadFailure::Kind::MissingStageMarker:
      return text + "marker " + failure.detail + " not found";
    case LoadFailure::Kind::TooManyStages:
      return text + "more than 5 stages";
    case LoadFailure::Kind::StoreFull:
      return text + "more than 8500 stage values";
    case LoadFailure::Kind::General:
      break;
  }
  return text + failure.detail;
}

}  // namespace qta
