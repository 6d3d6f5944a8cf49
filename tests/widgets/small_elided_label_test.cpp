// A one-line label cut with an ellipsis at its width, measuring its text once.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <cmath>

#include "widgets/elided_label.h"

namespace {

// The label shows what cutting the text at its width gives, at the widths
// about the text's own (where a text that fits is left whole without being
// cut), for texts in both directions and with line breaks; its size hint is
// the whole line's width; a new font measures the text again.
TEST(ElidedLabel, ShowsTheTextCutAtItsWidthAsTheFontCutsIt) {
  const QString texts[] = {"Visit Dr. Ali Hassan at the Al-Ashar clinic",
                           "زيارة صيدليات العشار وتوزيع البروشورات", "Two\nlines", "", "W"};
  ElidedLabel label;
  label.show();  // a hidden label takes its size only as it shows
  for (const QString& text : texts) {
    label.setFullText(text);
    QString line = text;
    line.replace('\n', ' ');
    const qreal width = QFontMetricsF(label.font()).horizontalAdvance(line);
    for (const int room : {12, int(std::floor(width)) - 1, int(std::floor(width)),
                           int(std::ceil(width)), int(std::ceil(width)) + 1, 2000}) {
      label.resize(room, 30);  // at least its minimum width
      EXPECT_EQ(label.text(), label.fontMetrics().elidedText(line, Qt::ElideRight, label.width()))
          << text.toStdString() << " in " << label.width();
    }
    EXPECT_EQ(label.sizeHint().width(), QFontMetrics(label.font()).horizontalAdvance(line) + 4)
        << text.toStdString();
  }
  label.setFullText(texts[0]);
  const int room = label.sizeHint().width();
  label.resize(room, 30);
  EXPECT_EQ(label.text(), texts[0]);
  QFont larger = label.font();
  larger.setPixelSize(QFontInfo(label.font()).pixelSize() * 2);
  label.setFont(larger);
  EXPECT_TRUE(label.text().endsWith(QChar(0x2026))) << label.text().toStdString();
  EXPECT_GT(label.sizeHint().width(), room * 3 / 2);
}

}  // namespace
