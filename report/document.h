#pragma once

#include <stdexcept>
#include <string>

namespace qta {

struct Chart;

enum class Alignment { Left = 0, Centred = 1 };

// The error of a report document: it was not written (with the reason), or it was written and no
// program could open it.
class DocumentError : public std::runtime_error {
 public:
  enum class Kind { NotWritten, NotOpened };

  DocumentError(Kind kind, std::string path, std::string reason)
      : std::runtime_error(path + ": " + reason),
        kind(kind),
        path(std::move(path)),
        reason(std::move(reason)) {}

  Kind kind;
  std::string path;
  std::string reason;
};

// The report document: exactly the operations the report uses. Paragraphs are counted from 1.
// An operation on a paragraph that does not exist, or a picture that cannot be set, throws
// DocumentError.
class Document {
 public:
  virtual ~Document() = default;

  // Appends one empty paragraph at the end.
  virtual void AddParagraph() = 0;
  // Replaces the whole content of paragraph n (a picture included) by the text.
  virtual void SetText(int n, const std::string& text) = 0;
  virtual void SetFontName(int n, const std::string& name) = 0;
  virtual void SetFontSize(int n, double points) = 0;
  virtual void SetAlignment(int n, Alignment alignment) = 0;
  // Sets paragraph n in bold type.
  virtual void SetBold(int n) = 0;
  // Keeps paragraph n whole and on the same page as the next one: a heading is not left alone at
  // the foot of a page.
  virtual void SetKeepWithNext(int n) = 0;
  // Puts the picture of the chart as it stands now (at its size, without the pointer's readout)
  // in place of the document's last sentence: the spacer text of the last paragraph. Each format
  // draws it in its own way, sharp on paper.
  virtual void PasteAtLastSentence(const Chart& chart) = 0;
  // Hands the finished document to the operator.
  virtual void Show() = 0;
};

}  // namespace qta
