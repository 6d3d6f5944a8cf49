/*
 * Builds one entry of a drop-down's list as a small widget tree. The colour set is chosen first,
 * from the chosen state and the theme in effect, then handed to the ground and to the labels, so
 * ink and ground come from the same reading of the theme. Nothing here listens for a theme change:
 * after a switch the list has to build its rows again.
 */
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
  // Without this QLabel guesses the format, and a name with angle brackets in it could be read as
  // markup instead of being shown as written.
  label->setTextFormat(Qt::PlainText);
  label->setFont(style.font);
  setKeptColors(label, {{QPalette::WindowText, color}});
  return label;
}

}  // namespace

ChoiceColors choiceColors(bool selected) {
  const bool dark = Appearance::instance().isDark();
  if (!selected) {
    // The transparent ground is a placeholder: with `fills` false, fillChoiceGround does not apply
    // it.
    return {.fills = false,
            .ground = Qt::transparent,
            .text = dark ? QColor(Qt::white) : QColor(Qt::black),
            .detail = fontStyle15Grey().color};
  }
  if (dark) {
    return {.fills = true,
            .ground = QColor(0x4A, 0x4A, 0x4A),
            .text = QColor(Qt::white),
            .detail = QColor(0xBD, 0xBD, 0xBD)};
  }
  return {.fills = true,
          .ground = QColor(0xEE, 0xEE, 0xEE),
          .text = QColor(Qt::black),
          .detail = QColor(0x61, 0x61, 0x61)};
}

void fillChoiceGround(QWidget* row, const ChoiceColors& colors) {
  // Set in both cases, so a row that stops being chosen no longer paints its ground, although its
  // palette may still hold the earlier colour.
  row->setAutoFillBackground(colors.fills);
  if (colors.fills) {
    setKeptColors(row, {{QPalette::Window, colors.ground}});
  }
}

QWidget* choiceRow(const QString& name,
                   const QString& detail,
                   const QString& leading,
                   bool selected) {
  const ChoiceColors colors = choiceColors(selected);
  const QColor text = colors.text;
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("choiceRow"));
  // An Arabic name and the lines with it start at the right, as it is read.
  row->setLayoutDirection(name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  fillChoiceGround(row, colors);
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
  QLabel* detailLine = choiceLabel(detail, fontStyle15Grey(), colors.detail, row);
  detailLine->setObjectName(QStringLiteral("choiceDetail"));
  column->addWidget(detailLine);
  // The stretch of 1 gives the two lines the width that the leading label leaves over.
  line->addLayout(column, 1);
  return row;
}
