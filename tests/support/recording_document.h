#pragma once

#include <string>
#include <vector>

#include "fake_shell.h"
#include "report/document.h"

namespace qta::test {

// A document that records every operation as one line of text, e.g. "text 3 时效小结",
// "keep 6", "bold 9", "paste picture of Chart_Scan [...]" (the chart as ChartDescription names
// it) or "show".
class RecordingDocument : public Document {
 public:
  std::vector<std::string> operations;

  void AddParagraph() override { operations.push_back("add"); }
  void SetText(int n, const std::string& text) override { Record("text", n, text); }
  void SetFontName(int n, const std::string& name) override { Record("font", n, name); }
  void SetFontSize(int n, double points) override {
    Record("size", n, std::to_string(static_cast<int>(points)));
  }
  void SetAlignment(int n, Alignment alignment) override {
    Record("align", n, alignment == Alignment::Centred ? "centred" : "left");
  }
  void SetBold(int n) override { operations.push_back("bold " + std::to_string(n)); }
  void SetKeepWithNext(int n) override { operations.push_back("keep " + std::to_string(n)); }
  void PasteAtLastSentence(const Chart& chart) override {
    operations.push_back("paste " + ChartDescription(chart));
  }
  void Show() override { operations.push_back("show"); }

 private:
  void Record(const char* what, int n, const std::string& value) {
    operations.push_back(std::string(what) + " " + std::to_string(n) + " " + value);
  }
};

}  // namespace qta::test
