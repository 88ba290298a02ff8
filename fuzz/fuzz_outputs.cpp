// Writes what the viewer writes for arbitrary bytes taken as a record file, in memory, and reads
// it back: qta-cli dump's JSON (parsed, its texts and numbers compared with the viewer's) and
// qta-cli evaluate's JSON (parsed, its verdicts checked), the three charts as PNG pictures (decoded
// at the size drawn) and the report, plain and in the test-report form, as a .docx package (every
// part read back, its XML parsed, its pictures decoded). A crash, a sanitizer report, an escaped
// exception or an output that does not read back is a finding.
#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QXmlStreamReader>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/dump_json.h"
#include "app/cli/evaluation_json.h"
#include "app/cli/json_writer.h"
#include "app/cli/load_record.h"
#include "app/cli/offscreen_gui.h"
#include "chart/render/chart_renderer.h"
#include "evaluation/evaluation.h"
#include "fuzz/temporary_record.h"
#include "lab/report_fields.h"
#include "numbers/numbers.h"
#include "report/docx/docx_document.h"
#include "report/lab_report.h"
#include "report/report_content.h"
#include "system/utf8_check.h"
#include "tests/support/docx_reader.h"
#include "tests/support/test_png.h"
#include "viewer/viewer.h"

namespace {

void Require(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

// A number reads back as the value rounded to 15 significant digits (RealText) reads.
void RequireNumber(const QJsonValue& value, double expected, const std::string& what) {
  Require(std::isfinite(expected) ? value.toDouble() == qta::ReadReal(qta::RealText(expected))
                                  : value.isNull(),
          what);
}

// A text that was valid UTF-8 reads back unchanged; any other became valid UTF-8 on the way.
void RequireText(const QJsonValue& value, const std::string& expected, const std::string& what) {
  Require(value.isString(), what);
  if (qta::IsValidUtf8(expected)) {
    Require(value.toString() == QString::fromUtf8(expected.data(), expected.size()), what);
  }
}

void RequireLines(const QJsonValue& value, const std::vector<std::string>& lines,
                  const std::string& what) {
  const QJsonArray array = value.toArray();
  Require(array.size() == static_cast<qsizetype>(lines.size()), what + " count");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    RequireText(array[static_cast<qsizetype>(i)], lines[i], what + " " + std::to_string(i));
  }
}

void RequireSeries(const QJsonValue& value, const qta::Series& series) {
  const QJsonArray points = value.toArray();
  Require(points.size() == series.Count(), series.Name() + " count");
  for (int i = 0; i < series.Count(); ++i) {
    const QJsonArray point = points[i].toArray();
    const std::string what = series.Name() + " point " + std::to_string(i);
    RequireNumber(point[0], series.X(i), what + " x");
    RequireNumber(point[1], series.Y(i), what + " y");
    if (!series.Label(i).empty()) RequireText(point[2], std::string(series.Label(i)), what);
  }
}

// What `write` writes, in memory, parsed back: it must be one JSON object in valid UTF-8.
QJsonObject ParsedBack(const std::function<void(qta::cli::JsonWriter&)>& write,
                       const std::string& what) {
  std::string text;
  {
    qta::cli::JsonWriter json([&text](std::string_view piece) { text.append(piece); });
    write(json);
  }
  Require(qta::IsValidUtf8(text), what + " is no UTF-8");
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  Require(error.error == QJsonParseError::NoError && document.isObject(),
          what + " is no JSON object: " + error.errorString().toStdString());
  return document.object();
}

// qta-cli dump's JSON: its texts and numbers are the viewer's.
void CheckDump(const qta::cli::LoadedRecord& record) {
  const QJsonObject dump = ParsedBack(
      [&record](qta::cli::JsonWriter& json) { qta::cli::WriteDump(json, record); }, "the dump");
  const qta::Viewer& v = record.viewer();
  Require(dump["loaded"].toBool() == record.Loaded(), "loaded");
  RequireLines(dump["messages"], record.Messages(), "messages");
  RequireText(dump["caption"], v.Caption, "caption");
  RequireLines(dump["notes"], v.Memo_Notes.lines, "notes");
  RequireLines(dump["summary"], v.Memo.lines, "summary");
  Require(dump["stage_count"].toInteger() == v.Stage_Count, "stage_count");
  for (const qta::Chart* chart : {&v.Chart_Scan, &v.Chart_Work_0, &v.Chart_Check}) {
    const QJsonObject json = dump["charts"][QString::fromStdString(chart->name)].toObject();
    RequireNumber(json["bottom"][0], chart->bottom.Minimum(), chart->name + " bottom minimum");
    RequireNumber(json["bottom"][1], chart->bottom.Maximum(), chart->name + " bottom maximum");
    RequireText(json["bottom_title"], chart->bottom.title, chart->name + " bottom title");
    for (const qta::Series* series : chart->series) {
      RequireSeries(json["series"][QString::fromStdString(series->Name())], *series);
    }
  }
}

// qta-cli evaluate's JSON: every item is a verdict or null.
void CheckEvaluation(const qta::cli::LoadedRecord& record) {
  const qta::Evaluation evaluation = qta::EvaluateRecord(record.viewer());
  const QJsonObject json = ParsedBack(
      [&](qta::cli::JsonWriter& writer) { qta::cli::WriteEvaluation(writer, record, evaluation); },
      "the evaluation");
  Require(json["loaded"].toBool() == record.Loaded(), "evaluation loaded");
  Require(json["achieved"].toBool() == evaluation.achieved, "achieved");
  for (const char* item : {"a", "b", "c", "d", "e", "f"}) {
    const QJsonValue verdict = json["items"][item];
    Require(verdict.isBool() || verdict.isNull(), std::string("item ") + item);
  }
}

// The PNG pictures of qta-cli charts: each decodes to the size it was drawn at.
void CheckCharts(qta::Viewer& v) {
  for (const qta::Chart* chart : {&v.Chart_Scan, &v.Chart_Work_0, &v.Chart_Check}) {
    const std::string png = qta::ChartPng(*chart);
    const QImage image = QImage::fromData(QByteArray::fromStdString(png), "PNG");
    Require(image.size() == QSize(chart->width, chart->height), chart->name + " picture");
  }
}

// The report's .docx with the package kept in memory in place of a file.
class DocxInMemory : public qta::DocxDocument {
 public:
  using DocxDocument::DocxDocument;
  void Show() override { package = Package(); }

  std::string package;
};

// The report with its evaluation section as a .docx package, plain or in the test-report form
// (the record's own fields, a logo, a given number): a readable zip whose XML parts parse and whose
// pictures decode, one picture for each chart placed in the document.
void CheckReport(qta::cli::LoadedRecord& record, bool test_report) {
  DocxInMemory document("report.docx", record.shell(), qta::WhenTaken::Refuse);
  qta::Viewer& v = record.viewer();
  v.Report_Evaluation = true;
  if (test_report) {
    const qta::ReportForm form{{}, qta::CompletedFields({}, v), qta::test::TestPng(8, 4)};
    qta::WriteTestReportContent(v, document, form, "T-1", std::tm{});
    document.Show();
  } else {
    qta::WriteReport(v, document);
  }
  const auto entries = qta::test::ReadZipBytes(document.package);
  Require(entries.has_value(), "the report is no zip archive");
  int pictures = 0;
  for (const qta::test::ZipEntry& entry : *entries) {
    const QByteArray content = QByteArray::fromStdString(entry.content);
    if (entry.name.ends_with(".png")) {
      Require(!QImage::fromData(content, "PNG").isNull(), entry.name);
      if (entry.name.starts_with("word/media/image")) ++pictures;
      continue;
    }
    QXmlStreamReader xml(content);
    while (!xml.atEnd()) xml.readNext();
    Require(!xml.hasError(), entry.name + ": " + xml.errorString().toStdString());
  }
  const std::optional<std::string> body = qta::test::EntryContent(*entries, "word/document.xml");
  Require(body.has_value(), "word/document.xml");
  Require(qta::test::Occurrences(*body, "<wp:inline") == pictures, "pictures placed and stored");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const qta::cli::OffscreenGui gui;
  qta::cli::LoadedRecord record(qta::fuzz::RecordFileOf(data, size));
  CheckDump(record);
  CheckEvaluation(record);
  if (!record.Loaded()) return 0;
  // Pictures from 1 x 1 pixel up to 320 x 200, so that the odd small sizes are drawn too.
  for (qta::Chart* chart :
       {&record.viewer().Chart_Scan, &record.viewer().Chart_Work_0, &record.viewer().Chart_Check}) {
    chart->width = 1 + static_cast<int>(size % 320);
    chart->height = 1 + static_cast<int>(size / 320 % 200);
  }
  CheckCharts(record.viewer());
  CheckReport(record, false);
  CheckReport(record, true);
  return 0;
}
