#include "view/vacation/decision_tip.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "widgets/plain_text.h"

namespace {

constexpr int kDecisionTipMs = 1500;

QPointer<PlainLabel>& shownDecisionTip() {
  static QPointer<PlainLabel> tip;
  return tip;
}

}  // namespace

void showDecisionTip(const QString& text, QColor background, QColor ink, QPoint at) {
  if (shownDecisionTip()) {
    shownDecisionTip()->close();
  }
  auto* tip = new PlainLabel(text);
  tip->setObjectName(QStringLiteral("decisionTip"));
  tip->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  tip->setAttribute(Qt::WA_DeleteOnClose);
  tip->setAttribute(Qt::WA_ShowWithoutActivating);
  tip->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 4px;"
                                    " padding: 4px 8px; }")
                         .arg(background.name(), ink.name()));
  tip->adjustSize();
  tip->move(at + QPoint(-tip->width() / 2, -tip->height() - 12));
  tip->show();
  shownDecisionTip() = tip;
  QTimer::singleShot(kDecisionTipMs, tip, &QWidget::close);
}
