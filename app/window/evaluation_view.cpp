#include "app/window/evaluation_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/window/chart_widget.h"
#include "app/window/form_font.h"
#include "evaluation/comparison_chart.h"
#include "evaluation/evaluation_text.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr int kTextHeight = 13;
constexpr QSize kChartSize(720, 380);
constexpr QSize kRulesSize(600, 460);

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

QLabel* NewLabel(const char* name, const std::string& text, const QFont& font, QWidget* parent) {
  auto* label = new QLabel(Utf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QTableWidgetItem* NewCell(const std::string& text) {
  auto* cell = new QTableWidgetItem(Utf8(text));
  cell->setFlags(Qt::ItemIsEnabled);
  cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return cell;
}

}  // namespace

EvaluationView::EvaluationView(Viewer& viewer, QWidget* parent)
    : QDialog(parent), viewer_(viewer), evaluation_(EvaluateRecord(viewer)) {
  setObjectName(QStringLiteral("Form_Evaluation"));
  setWindowTitle(Utf8(kEvaluationTitle));
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(FormFont(kTextHeight));
  comparison_ = std::make_unique<ComparisonChart>(viewer, evaluation_);

  auto* chart = new ChartWidget(comparison_->chart, no_readout_, "Chart_Evaluation", 0, this);
  chart->setMinimumSize(kChartSize);
  chart->ModelChanged();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chart, 1);
  layout->addWidget(BuildItemTable());
  layout->addWidget(NewLabel("Label_Conclusion", ConclusionText(evaluation_),
                             FormFont(kTextHeight + 2, true), this));
  layout->addWidget(NewLabel("Label_Caution", kEvaluationCaution, FormFont(kTextHeight), this));
  layout->addWidget(BuildButtons());
}

EvaluationView::~EvaluationView() = default;

QWidget* EvaluationView::BuildItemTable() {
  const std::vector<ItemRow> rows = ItemRows(evaluation_);
  auto* table = new QTableWidget(static_cast<int>(rows.size()), 3, this);
  table->setObjectName(QStringLiteral("Table_Items"));
  table->setHorizontalHeaderLabels({QStringLiteral("评定项目（JB/T 5926-2005 5.1）"),
                                    QStringLiteral("测定值（时效前 → 时效后）"),
                                    QStringLiteral("结果")});
  table->verticalHeader()->hide();
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  table->setWordWrap(true);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    table->setItem(r, 0, NewCell(rows[r].name));
    table->setItem(r, 1, NewCell(rows[r].measured));
    table->setItem(r, 2, NewCell(ResultMark(rows[r].result)));
  }
  QHeaderView* header = table->horizontalHeader();
  header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(1, QHeaderView::Stretch);
  header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  table->resizeRowsToContents();
  // Tall enough for every row: the table does not scroll.
  int height = header->sizeHint().height() + 2 * table->frameWidth();
  for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
  table->setMinimumHeight(height);
  table->setMaximumHeight(height);
  return table;
}

QWidget* EvaluationView::BuildButtons() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  auto* rules = new QPushButton(QStringLiteral("评定规则…"), bar);
  rules->setObjectName(QStringLiteral("Button_Rules"));
  rules->setToolTip(QStringLiteral("查看各项的测定规则和阈值"));
  auto* report = new QCheckBox(QStringLiteral("写入报告"), bar);
  report->setObjectName(QStringLiteral("CheckBox_Report"));
  report->setToolTip(QStringLiteral("Word 报告的最后加上本评定"));
  report->setChecked(viewer_.Report_Evaluation);
  auto* close = new QPushButton(QStringLiteral("关闭"), bar);
  close->setObjectName(QStringLiteral("Button_Close"));
  row->addWidget(rules);
  row->addStretch(1);
  row->addWidget(report);
  row->addWidget(close);
  connect(rules, &QPushButton::clicked, this, &EvaluationView::ShowRules);
  connect(report, &QCheckBox::toggled, this,
          [this](bool checked) { viewer_.Report_Evaluation = checked; });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  return bar;
}

void EvaluationView::ShowRules() {
  if (rules_ == nullptr) {
    rules_ = new QDialog(this);
    rules_->setObjectName(QStringLiteral("Dialog_Rules"));
    rules_->setWindowTitle(QStringLiteral("评定规则"));
    rules_->resize(kRulesSize);
    auto* text = new QTextBrowser(rules_);
    text->setObjectName(QStringLiteral("Text_Rules"));
    QStringList paragraphs;
    for (const std::string& paragraph : EvaluationRules()) paragraphs << Utf8(paragraph);
    text->setPlainText(paragraphs.join(QStringLiteral("\n\n")));
    auto* layout = new QVBoxLayout(rules_);
    layout->addWidget(text);
  }
  rules_->show();
  rules_->raise();
}

}  // namespace qta
