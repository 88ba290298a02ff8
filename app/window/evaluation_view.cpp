#include "app/window/evaluation_view.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <string>

#include "app/window/chart_widget.h"
#include "app/window/form_font.h"
#include "evaluation/comparison_chart.h"
#include "evaluation/evaluation_text.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr int kTextHeight = 13;
// The chart takes what the texts leave, down to its least size: it gives up height first, then
// the item table scrolls, so that the view fits a 1280 x 720 screen with its buttons in view.
constexpr QSize kChartMinimum(480, 150);
constexpr int kTableMinimumHeight = 90;
constexpr int kMinimumWidth = 760;
constexpr QSize kStartSize(960, 860);
constexpr QSize kRulesSize(660, 600);

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

QLabel* NewLabel(const char* name, const std::string& text, const QFont& font, QWidget* parent) {
  auto* label = new QLabel(Utf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// The item table in a scroll area that asks for the table's whole height at its width, and makes
// do with less when the view is short. The height asked for leaves room for the scroll bar, so
// that the bar, coming or going, never changes what is asked for.
class ItemTableArea : public QScrollArea {
 public:
  explicit ItemTableArea(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("Area_Items"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  }

  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    const int width = this->width() - frame - verticalScrollBar()->sizeHint().width();
    const int height = widget()->hasHeightForWidth() ? widget()->heightForWidth(width)
                                                     : widget()->sizeHint().height();
    return {QScrollArea::sizeHint().width(), height + frame};
  }
  QSize minimumSizeHint() const override {
    return {QScrollArea::minimumSizeHint().width(), kTableMinimumHeight};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) updateGeometry();
  }
};

// The outer size the window manager adds to a window: that of `window`'s frame, which is shown.
QSize FrameOf(const QWidget& window) { return window.frameGeometry().size() - window.size(); }

}  // namespace

EvaluationView::EvaluationView(Viewer& viewer, QWidget* parent)
    : QDialog(parent), viewer_(viewer), evaluation_(EvaluateRecord(viewer)) {
  setObjectName(QStringLiteral("Form_Evaluation"));
  setWindowTitle(Utf8(kEvaluationTitle));
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(FormFont(kTextHeight));
  comparison_ = std::make_unique<ComparisonChart>(viewer, evaluation_);

  auto* chart = new ChartWidget(comparison_->chart, no_readout_, "Chart_Evaluation", 0, this);
  chart->setMinimumSize(kChartMinimum);
  chart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  chart->ModelChanged();
  auto* table = new ItemTableArea(this);
  table->setWidget(BuildItemTable());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chart, 1);
  layout->addWidget(table);
  layout->addWidget(NewLabel("Label_Conclusion", ConclusionText(evaluation_),
                             FormFont(kTextHeight + 2, true), this));
  layout->addWidget(NewLabel("Label_Caution", kEvaluationCaution, FormFont(kTextHeight), this));
  layout->addWidget(BuildButtons());

  // The texts wrap: at its narrowest the view is as tall as its texts then need beside the
  // chart's and the table's least heights, so that no part covers another at any size.
  setMinimumSize(kMinimumWidth, layout->minimumHeightForWidth(kMinimumWidth));
  QSize start = kStartSize;
  if (parent != nullptr) {
    // Frame and all inside the screen's work area; Qt then centres it on the window.
    const QWidget& window = *parent->window();
    start = start.boundedTo(window.screen()->availableGeometry().size() - FrameOf(window));
  }
  resize(start.expandedTo(minimumSize()));
}

EvaluationView::~EvaluationView() = default;

// A grid of labels rather than a table widget: the layout gives every row the height its
// wrapped text needs at the view's width.
QWidget* EvaluationView::BuildItemTable() {
  auto* table = new QFrame(this);
  table->setObjectName(QStringLiteral("Table_Items"));
  table->setAutoFillBackground(true);
  table->setBackgroundRole(QPalette::Base);
  auto* grid = new QGridLayout(table);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(6);
  const QFont bold = FormFont(kTextHeight, true);
  const char* const headings[] = {"评定项目", "测定值（时效前 → 时效后）", "结果"};
  for (int column = 0; column < 3; ++column) {
    grid->addWidget(NewLabel("", headings[column], bold, table), 0, column);
  }
  const std::vector<ItemRow> rows = ItemRows(evaluation_);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const std::string cells[] = {rows[r].name, rows[r].measured, ResultMark(rows[r].result)};
    for (int column = 0; column < 3; ++column) {
      const std::string name = "Cell_" + std::to_string(r) + "_" + std::to_string(column);
      QLabel* cell = NewLabel(name.c_str(), cells[column], font(), table);
      cell->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      grid->addWidget(cell, r + 1, column);
    }
  }
  grid->setColumnStretch(1, 1);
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
