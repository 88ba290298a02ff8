#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace qta {

// Why a file could not be read or a folder searched, from the system's error: "no such file",
// "permission denied", "a loop of links", ...; and the same for the operator, in Chinese.
std::string FileProblemText(const std::error_code& error);
std::string FileProblemChinese(const std::error_code& error);

// Why what is of `type` is not read as a record ("not a regular file but a FIFO"); nothing for a
// regular file. And the same for the operator, in Chinese.
std::optional<std::string> NotRegularText(std::filesystem::file_type type);
std::optional<std::string> NotRegularChinese(std::filesystem::file_type type);

}  // namespace qta
