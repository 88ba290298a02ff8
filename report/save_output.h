#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qta {

struct Viewer;
struct SaveDialogOption;

inline constexpr char kReplaceFileQuestion[] = "文件已存在，是否替换？\n";
inline constexpr char kOutputIsRecord[] = "不能覆盖正在查看的记录文件：";
inline constexpr char kFileNotWritten[] = "文件写入失败：";

// The save dialog of an output with `filter` (in the record dialog's form) offering
// `default_name`: the path the operator chose, with the default's extension added when the name
// has none. Where the path is the record on view or no regular file (a folder, a device, a FIFO:
// told), or a file there exists and the operator does not want it replaced (asked), the dialog
// comes again, offering the name chosen. Nothing when the dialog was cancelled.
std::optional<std::filesystem::path> ChooseOutputPath(Viewer& viewer, const std::string& filter,
                                                      const std::string& default_name);
// The same with `option` beneath the dialog's file list, which takes the operator's choice.
std::optional<std::filesystem::path> ChooseOutputPath(Viewer& viewer, const std::string& filter,
                                                      const std::string& default_name,
                                                      SaveDialogOption& option);

// Writes the bytes as the file at `path` (through a temporary file, so that a failure leaves
// nothing behind) and tells the operator where it went, or of a failure. Returns whether the file
// was written.
bool SaveOutput(Viewer& viewer, const std::filesystem::path& path, std::string_view bytes);

}  // namespace qta
