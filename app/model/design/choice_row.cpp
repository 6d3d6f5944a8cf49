#include "model/design/choice_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/kept_palette.h"

namespace {

QLabel* choiceLabel(const QString& text, const TextStyle& style, QColor color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(style.font);
  setKeptColors(label, {{QPalette::WindowText, color}});
  return label;
}

}  // namespace

QWidget* choiceRow(const QString& name,
                   const QString& detail,
                   const QString& leading,
                   bool selected) {
  const bool dark = Appearance::instance().isDark();
  const QColor background =
      selected ? QColor(0xEE, 0xEE, 0xEE) : (dark ? AppColor::darkCanvas : QColor(Qt::white));
  const QColor text = selected || !dark ? QColor(Qt::black) : QColor(Qt::white);
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("choiceRow"));
  // An Arabic name and the lines with it start at the right, as it is read.
  row->setLayoutDirection(name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  row->setAutoFillBackground(true);
  setKeptColors(row, {{QPalette::Window, background}});
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(14, 2, 8, 2);
  line->setSpacing(10);
  if (!leading.isEmpty()) {
    QLabel* title = choiceLabel(leading, fontStyle15(), text, row);
    title->setObjectName(QStringLiteral("choiceLeading"));
    line->addWidget(title);
  }
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  QLabel* nameLine = choiceLabel(name, fontStyle15Bold(), text, row);
  nameLine->setObjectName(QStringLiteral("choiceName"));
  column->addWidget(nameLine);
  QLabel* detailLine =
      choiceLabel(detail, fontStyle15Grey(),
                  selected ? QColor(0x61, 0x61, 0x61) : fontStyle15Grey().color, row);
  detailLine->setObjectName(QStringLiteral("choiceDetail"));
  column->addWidget(detailLine);
  line->addLayout(column, 1);
  return row;
}
