#pragma once

namespace qta {

// Whether the system names a folder of the user's, where the settings and the PC's report-number
// counter are kept: on POSIX systems HOME (or XDG_CONFIG_HOME) set to an absolute path; Windows
// always names one. Without it they would land in a folder of the whole system (/.config).
bool UserFolderKnown();

inline constexpr char kNoUserFolder[] =
    "系统没有指定当前用户的文件夹（未设置 HOME），设置和报告编号计数无处保存";

}  // namespace qta
