/*
 * A Document that turns each call into one line of text appended to `operations`, so a test can
 * compare the whole ordered sequence of calls made by the code under test. Calls that name a
 * paragraph and carry a value go through Record and read "what n value". SetBold, SetKeepWithNext
 * and SetPageBreakBefore record only the paragraph number. AddParagraph and Show record a bare
 * word.
 */
#pragma once

#include <string>
#include <vector>

#include "fake_shell.h"
#include "report/document.h"

namespace qta::test {

// A document that records every operation as one line of text, e.g. "text 3 时效小结",
// "keep 6", "bold 9", "paste picture of Chart_Scan [...]" (the chart as ChartDescription names
// it), "style 4 heading1", "table 委托单位|甲厂 / ..." (cells by "|", rows by " / "),
// "frame 检测中心 | 地址：… / 电话：… | 报告编号：… | logo none" or "show".
class RecordingDocument : public Document {
 public:
  std::vector<std::string> operations;

  void AddParagraph() override { operations.push_back("add"); }
  void SetText(int n, const std::string& text) override { Record("text", n, text); }
  void SetFontName(int n, const std::string& name) override { Record("font", n, name); }
  void SetFontSize(int n, double points) override {
    // The size is truncated toward zero by the cast, so 10.5 points records as "size n 10" and
    // 10.9 as "size n 10" too.
    Record("size", n, std::to_string(static_cast<int>(points)));
  }
  void SetAlignment(int n, Alignment alignment) override {
    // Every alignment other than Centred records as "left".
    Record("align", n, alignment == Alignment::Centred ? "centred" : "left");
  }
  void SetBold(int n) override { operations.push_back("bold " + std::to_string(n)); }
  void SetKeepWithNext(int n) override { operations.push_back("keep " + std::to_string(n)); }
  void PasteAtLastSentence(const Chart& chart) override {
    operations.push_back("paste " + ChartDescription(chart));
  }
  void SetStyle(int n, ParagraphStyle style) override {
    // The name is looked up by the style's integer value, so this list's order is taken to follow
    // the enumerators of ParagraphStyle.
    static const char* const kNames[] = {"normal", "title", "heading1", "heading2", "caption"};
    Record("style", n, kNames[static_cast<int>(style)]);
  }
  void SetPageBreakBefore(int n) override { operations.push_back("break " + std::to_string(n)); }
  void AddTable(const Table& table) override {
    std::string text = "table";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      // The first row gets a leading space and each later row " / ". For example, rows {a, b} and
      // {c} give "table a|b / c", and a table with no rows records just "table".
      text += r == 0 ? " " : " / ";
      for (std::size_t c = 0; c < table.rows[r].cells.size(); ++c) {
        text += (c == 0 ? "" : "|") + table.rows[r].cells[c].text;
      }
    }
    operations.push_back(text);
  }
  void SetPageFrame(const PageFrame& frame) override {
    std::string contact;
    // The separator is added only once `contact` holds text, so the first line gets no leading " /
    // ".
    for (const std::string& line : frame.contact) contact += (contact.empty() ? "" : " / ") + line;
    operations.push_back("frame " + frame.lab_name + " | " + contact + " | " + frame.report_number +
                         " | logo " +
                         (frame.logo_png.empty() ? "none" : std::to_string(frame.logo_png.size())));
  }
  void Show() override { operations.push_back("show"); }

 private:
  // This is the shared "what n value" form used by the calls that carry a value.
  void Record(const char* what, int n, const std::string& value) {
    operations.push_back(std::string(what) + " " + std::to_string(n) + " " + value);
  }
};

}  // namespace qta::test
