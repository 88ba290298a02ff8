// What qta-cli says of itself: each command's synopsis and description, in one table. The usage
// line of a wrong call, `qta-cli COMMAND --help`, `qta-cli --help` and the manual page (made from
// `qta-cli --help` by help2man at build time) all come from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qta::cli {

// "usage: " and the command's synopsis, for standard error after a wrong call.
std::string UsageOf(std::string_view command);

// Every command's synopsis, for a call without a command.
std::string UsageOfAll();

// The whole help: synopses, what the program does, each command's section, the exit statuses,
// the files and examples.
std::string HelpText();

// One command's synopsis and description; nothing for an unknown command.
std::optional<std::string> HelpOf(std::string_view command);

}  // namespace qta::cli
