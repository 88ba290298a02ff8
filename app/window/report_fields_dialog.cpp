#include "app/window/report_fields_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "app/window/character_count.h"
#include "report/report_fields.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The table read-only, each cell in its first column.
QTableWidget* TableView(const Table& table, QWidget* parent) {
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
      column += cell.span;
    }
  }
  // One line a row: the columns share the width, the texts are short.
  view->setWordWrap(false);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
  int height = 2 * view->frameWidth();
  for (int r = 0; r < view->rowCount(); ++r) height += view->rowHeight(r);
  view->setFixedHeight(height);
  return view;
}

}  // namespace

ReportFieldsDialog::ReportFieldsDialog(const ReportFields& fields, const Table& process,
                                       QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ReportFieldsDialog"));
  setWindowTitle(QStringLiteral("检测报告信息"));
  auto* form = new QFormLayout;
  for (const FieldDefinition& field : FieldDefinitions()) {
    auto* edit = new QLineEdit(Q(fields.*field.member), this);
    edit->setObjectName(QString::fromLatin1(field.key));
    edit->setMinimumWidth(360);
    form->addRow(QString::fromUtf8(field.label) + "：", WithCharacterCount(edit, field.limit));
    edits_.push_back(edit);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("时效工艺参数（取自记录文件）："), this));
  layout->addWidget(TableView(process, this));
  layout->addWidget(buttons);
}

ReportFields ReportFieldsDialog::Fields() const {
  ReportFields fields;
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    fields.*FieldDefinitions()[i].member = edits_[i]->text().trimmed().toStdString();
  }
  return fields;
}

void ReportFieldsDialog::accept() {
  const std::vector<std::string> problems = FieldProblems(Fields());
  if (problems.empty()) {
    QDialog::accept();
  } else {
    QMessageBox::warning(this, Q(kMessageCaption), Q(ProblemsText("检测报告信息有误：", problems)));
  }
}

}  // namespace qta
