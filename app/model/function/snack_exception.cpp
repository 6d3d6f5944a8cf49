/*
 * Builds the cards of the bottom and top snackbars and hands them to the overlay host. Each show
 * function fills a Snackbar with a build callback, a duration, a position and a margin, then
 * enqueues it; the widgets are made only when the host runs the callback with a parent and a close
 * function. snackException is a preset look passed to showSnackbar, while the top variant has its
 * own fixed layout. Both kinds share the painted card and the text label helper.
 */
#include "model/function/snack_exception.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "model/theme/apptextstyle.h"
#include "state/overlay.h"
#include "widgets/plain_text.h"

namespace {

constexpr int kBottomMs = 60000;
constexpr int kTopMs = 3000;
constexpr int kSnackIconSize = 30;

// A rounded card of one colour, which may be translucent over the screen.
class SnackCard : public QWidget {
 public:
  SnackCard(QColor color, QWidget* parent) : QWidget(parent), color_(color) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
  }

 private:
  QColor color_;
};

// The check mark in a circle, or the error mark, painted at 30 px.
class SnackIcon : public QWidget {
 public:
  SnackIcon(bool success, QWidget* parent) : QWidget(parent), success_(success) {
    setFixedSize(kSnackIconSize, kSnackIconSize);
    setObjectName(QStringLiteral("snackIcon"));
    // Kept as a dynamic property too, so that the state can be read from outside the class, where
    // success_ is private.
    setProperty("success", success);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 2.6 px pen reaches 1.3 px to each side of the outline, so an inset of 1.5 keeps the
    // whole stroke inside the 30 px widget.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const QColor color = success_ ? QColor(0x2E, 0x9E, 0x4F) : QColor(0xE5, 0x39, 0x35);
    QPen pen(color, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box);
    // The marks are placed as fractions of the side, so they move with kSnackIconSize; the pen
    // width, the inset and the dot's radius are in pixels and do not.
    const double s = kSnackIconSize;
    if (success_) {
      QPainterPath check;
      check.moveTo(s * 0.28, s * 0.52);
      check.lineTo(s * 0.44, s * 0.67);
      check.lineTo(s * 0.72, s * 0.36);
      painter.drawPath(check);
    } else {
      // The stem runs from y = 8.1 to 17.1 and its round cap adds 1.3, ending at 18.4; the dot
      // below starts at 21.6 - 1.9 = 19.7, which leaves a gap between them.
      painter.drawLine(QPointF(s * 0.5, s * 0.27), QPointF(s * 0.5, s * 0.57));
      painter.setBrush(color);
      // Without a pen the dot keeps its radius of 1.9; the outline would add another 1.3.
      painter.setPen(Qt::NoPen);
      painter.drawEllipse(QPointF(s * 0.5, s * 0.72), 1.9, 1.9);
    }
  }

 private:
  bool success_;
};

QLabel* textLabel(const QString& text,
                  QFont font,
                  const char* name,
                  QWidget* parent,
                  QColor ink = Qt::black) {
  auto* label = new PlainLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setWordWrap(true);
  label->setFont(font);
  // Changes a copy of the label's palette, so the other colour roles stay as they were.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ink);
  label->setPalette(palette);
  return label;
}

QWidget* buildBottom(QWidget* parent,
                     const std::function<void()>& close,
                     const QString& title,
                     const QString& message,
                     const SnackLook& look) {
  auto* card = new SnackCard(look.background, parent);
  card->setObjectName(QStringLiteral("snackException"));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(14, 10, 10, 10);
  row->setSpacing(12);
  // With no mark, no widget is added, and the texts start at the left margin.
  if (look.mark != SnackLook::Mark::none) {
    row->addWidget(new SnackIcon(look.mark == SnackLook::Mark::success, card), 0, Qt::AlignVCenter);
  }
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(textLabel(title, fontStyle15Bold().font, "snackTitle", card, look.text));
  texts->addWidget(textLabel(message, fontStyle15().font, "snackMessage", card, look.text));
  // The stretch of 1 gives the texts all the spare width, so the mark and the button keep to the
  // edges.
  row->addLayout(texts, 1);
  if (look.okButton) {
    auto* ok = new QPushButton(QStringLiteral("OK"), card);
    ok->setObjectName(QStringLiteral("snackOk"));
    ok->setFlat(true);
    ok->setCursor(Qt::PointingHandCursor);
    TextStyle okStyle = fontStyle15Bold();
    okStyle.color = look.text;
    okStyle.applyTo(ok);
    // The card is the connection's context, so the callback is dropped once the card is destroyed.
    QObject::connect(ok, &QPushButton::clicked, card, close);
    row->addWidget(ok, 0, Qt::AlignVCenter);
  }
  return card;
}

QWidget* buildTop(QWidget* parent, const QString& title, const QString& message) {
  auto* card = new SnackCard(QColor(0xE0, 0xE0, 0xE0, 235), parent);
  card->setObjectName(QStringLiteral("topSnackbar"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 10, 16, 10);
  column->setSpacing(2);
  QFont bold = fontStyle15().font;
  bold.setWeight(QFont::Bold);
  QFont light = fontStyle15().font;
  light.setWeight(QFont::Light);
  column->addWidget(textLabel(title, bold, "snackTitle", card));
  column->addWidget(textLabel(message, light, "snackMessage", card));
  return card;
}

}  // namespace

void snackException(const QString& message, const QString& title, bool success) {
  showSnackbar(title, message,
               {QColor(0xF1, 0xCC, 0xB3, 128), Qt::black,
                success ? SnackLook::Mark::success : SnackLook::Mark::error, true, kBottomMs});
}

void showSnackbar(const QString& title, const QString& message, const SnackLook& look) {
  OverlayHost::Snackbar snackbar;
  // Captures copies, since the callback may run after this function has returned and the caller's
  // strings are gone.
  snackbar.build = [message, title, look](QWidget* parent, std::function<void()> close) {
    return buildBottom(parent, close, title, message, look);
  };
  snackbar.durationMs = look.durationMs;
  snackbar.position = OverlayHost::Position::Bottom;
  snackbar.margin = 10;
  OverlayHost::instance().enqueue(std::move(snackbar));
}

void showTopSnackbar(const QString& title, const QString& message) {
  OverlayHost::Snackbar snackbar;
  // The close function is ignored: this card has no button, so nothing in it can end the snackbar
  // before its duration does.
  snackbar.build = [title, message](QWidget* parent, std::function<void()>) {
    return buildTop(parent, title, message);
  };
  snackbar.durationMs = kTopMs;
  snackbar.position = OverlayHost::Position::Top;
  snackbar.margin = 10;
  OverlayHost::instance().enqueue(std::move(snackbar));
}
