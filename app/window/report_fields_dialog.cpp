/*
 * The dialog is built from FieldDefinitions: one editor per definition, each with a hidden red
 * label for the record's value, then the read-only process table, a line naming missing fields,
 * and the buttons. edits_ and record_values_ are filled in definition order, so an index into
 * FieldDefinitions() indexes both. Every text change reruns Check, which rebuilds the fields,
 * shows mismatches and enables OK. accept adds the FieldProblems check before closing.
 */
#include "app/window/report_fields_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "app/window/character_count.h"
#include "lab/report_fields.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The table read-only, each cell in its first column.
QTableWidget* TableView(const Table& table, QWidget* parent) {
  // The column count comes from column_weights and the row count from rows.
  auto* view = new QTableWidget(static_cast<int>(table.rows.size()),
                                static_cast<int>(table.column_weights.size()), parent);
  view->setObjectName(QStringLiteral("process"));
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    int column = 0;
    for (const TableCell& cell : table.rows[r].cells) {
      auto* item = new QTableWidgetItem(Q(cell.text));
      item->setTextAlignment(cell.alignment == Alignment::Centred
                                 ? Qt::AlignCenter
                                 : Qt::AlignVCenter | Qt::AlignLeft);
      view->setItem(static_cast<int>(r), column, item);
      if (cell.span > 1) view->setSpan(static_cast<int>(r), column, 1, cell.span);
      // Spans move the next cell along: spans of 2 then 1 put items at columns 0 and 2, the first
      // covering columns 0 and 1.
      column += cell.span;
    }
  }
  // One line a row: the columns share the width, the texts are short.
  view->setWordWrap(false);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows are fixed at one text line plus 8 pixels.
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
  // Summing the rows and the frame on both edges fixes the height at exactly what every row needs;
  // both headers are hidden, so nothing else takes space.
  int height = 2 * view->frameWidth();
  for (int r = 0; r < view->rowCount(); ++r) height += view->rowHeight(r);
  view->setFixedHeight(height);
  return view;
}

// Only the two editor kinds the constructor makes reach here; anything that is not a QLineEdit is
// read as a QPlainTextEdit.
QString TextOf(const QWidget* edit) {
  if (const auto* line = qobject_cast<const QLineEdit*>(edit)) return line->text();
  return static_cast<const QPlainTextEdit*>(edit)->toPlainText();
}

}  // namespace

ReportFieldsDialog::ReportFieldsDialog(const ReportFields& fields, const ReportFields& record,
                                       const Table& process, QWidget* parent)
    : QDialog(parent), record_(record) {
  setObjectName(QStringLiteral("ReportFieldsDialog"));
  setWindowTitle(QStringLiteral("检测报告信息"));
  auto* form = new QFormLayout;
  for (const FieldDefinition& field : FieldDefinitions()) {
    QWidget* edit = nullptr;
    if (field.lines) {
      // The pointer to member picks which ReportFields string fills this editor.
      auto* text = new QPlainTextEdit(Q(fields.*field.member), this);
      // The editor is four lines tall plus 12 pixels of margin.
      text->setFixedHeight(4 * text->fontMetrics().lineSpacing() + 12);
      connect(text, &QPlainTextEdit::textChanged, this, &ReportFieldsDialog::Check);
      edit = text;
    } else {
      auto* line = new QLineEdit(Q(fields.*field.member), this);
      connect(line, &QLineEdit::textChanged, this, &ReportFieldsDialog::Check);
      edit = line;
    }
    // The field's key names the editor, and with "_record" added, its label.
    edit->setObjectName(QString::fromLatin1(field.key));
    edit->setMinimumWidth(360);
    auto* beside = new QLabel(this);
    beside->setObjectName(QString::fromLatin1(field.key) + QStringLiteral("_record"));
    beside->setStyleSheet(QStringLiteral("color: #B00000"));
    beside->hide();
    auto* row = new QHBoxLayout;
    // Stretch 1 gives the wrapped editor the row's spare width; the label takes only its own.
    row->addWidget(WithCharacterCount(edit, field.limit), 1);
    row->addWidget(beside);
    // Required fields get a full-width asterisk before the colon.
    form->addRow(QString::fromUtf8(field.label) + (field.required ? "＊：" : "："), row);
    edits_.push_back(edit);
    record_values_.push_back(beside);
  }
  missing_ = new QLabel(this);
  missing_->setObjectName(QStringLiteral("missing"));
  missing_->setStyleSheet(QStringLiteral("color: #B00000"));
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("时效工艺参数（取自记录文件）："), this));
  layout->addWidget(TableView(process, this));
  layout->addWidget(missing_);
  layout->addWidget(buttons_);
  // Checking once here makes the OK button and labels match the starting values before the dialog
  // shows.
  Check();
}

ReportFields ReportFieldsDialog::Fields() const {
  ReportFields fields;
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    // Each value is trimmed, so "  abc " is stored as "abc" and an all-space entry comes out
    // empty.
    fields.*FieldDefinitions()[i].member = TextOf(edits_[i]).trimmed().toStdString();
  }
  return fields;
}

void ReportFieldsDialog::Check() {
  const ReportFields fields = Fields();
  // All labels are hidden first, so a field that now agrees loses its label.
  for (QLabel* beside : record_values_) beside->hide();
  for (const RecordMismatch& mismatch : RecordMismatches(fields, record_)) {
    // mismatch.field points into the storage FieldDefinitions() returns; subtracting data() gives
    // its index, so the third definition gives 2.
    const auto at = static_cast<std::size_t>(mismatch.field - FieldDefinitions().data());
    record_values_[at]->setText(QStringLiteral("记录文件：") + Q(mismatch.record));
    record_values_[at]->show();
  }
  const std::vector<std::string> missing = MissingFields(fields);
  missing_->setText(missing.empty() ? QString() : Q(MissingFieldsText(missing)));
  missing_->setVisible(!missing.empty());
  QPushButton* ok = buttons_->button(QDialogButtonBox::Ok);
  ok->setEnabled(missing.empty());
  // The tooltip repeats the missing-fields text, and is empty when nothing is missing.
  ok->setToolTip(missing_->text());
}

void ReportFieldsDialog::accept() {
  const ReportFields fields = Fields();
  // This is checked again because accept() can be reached without clicking the button.
  if (!MissingFields(fields).empty()) return;
  const std::vector<std::string> problems = FieldProblems(fields);
  if (problems.empty()) {
    QDialog::accept();
  } else {
    // The dialog stays open for the operator to correct the fields and try again.
    QMessageBox::warning(this, Q(kMessageCaption), Q(ProblemsText("检测报告信息有误：", problems)));
  }
}

}  // namespace qta
