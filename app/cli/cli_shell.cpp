/*
 * Collects each message box text in order for Messages(), echoing it to standard error when asked
 * and ignoring the caption; charts are drawn as PNG.
 */
#include "app/cli/cli_shell.h"

#include <cstdio>

#include "chart/render/chart_renderer.h"
#include "system/console_text.h"

namespace qta::cli {

void CliShell::ShowMessage(const std::string& text, const std::string&) {
  messages_.push_back(text);
  if (echo_messages_) PrintText(stderr, "%s\n", text.c_str());
}

std::string CliShell::ChartPicture(const Chart& chart, int scale) { return ChartPng(chart, scale); }

}  // namespace qta::cli
