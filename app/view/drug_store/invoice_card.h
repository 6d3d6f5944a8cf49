#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <optional>

#include "model/class/invoices_model.h"
#include "widgets/font_icon.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class WaitingIndicator;

// One line of an invoice card: its icon, then its text (wrapping), both in
// the line's colour; without a colour the neutral one of the theme in effect
// (grey 300 dark, grey 700 light). The text is plain text. Owned by its parent.
class InvoiceWidget : public QWidget {
  Q_OBJECT

 public:
  explicit InvoiceWidget(QWidget* parent = nullptr);

  void setLine(const QString& text, const FontGlyph& icon, std::optional<QColor> color = {});
  QString text() const;
  QColor color() const { return color_; }
  // The neutral colour of the lines in that theme.
  static QColor neutral(bool dark);

 private:
  QLabel* icon_{};
  QLabel* text_{};
  QColor color_;
};

// What a card's action area shows.
struct InvoiceCardActions {
  // The PDF is being fetched or opened: the waiting indicator and the
  // progress in place of the buttons.
  bool pdfBusy = false;
  double progress = 0.0;
  // The list's column of decisions beside "View PDF"; the check screen has
  // only "View PDF".
  bool decisions = false;
  bool approveShown = false;
  bool approveBusy = false;
  bool rejectShown = false;
  bool rejectBusy = false;

  bool operator==(const InvoiceCardActions&) const = default;
};

// The card of an invoice, on the check screen and in the invoice list: the
// pharmacy as title, the identifier, the drug stores and the items one a
// line, the bounce, the time, the notes (when not empty), the period (when
// present), the uploader, both decisions in their colours, "In Progress", and
// the action area at the right. Refilled for another invoice as a list
// scrolls; the buttons emit the signals below. Named by the invoice's card
// key. Owned by its parent.
class InvoiceCard : public QFrame {
  Q_OBJECT

 public:
  explicit InvoiceCard(QWidget* parent = nullptr);

  void setInvoice(const InvoicesModel& invoice, const InvoiceCardActions& actions);
  // The height the card takes at `width` as it stands now, also while it was
  // never shown (when the layouts have not caught up with its last change).
  int measuredHeight(int width);
  // Only the percentage under the waiting indicator.
  void setProgress(double fraction);
  const InvoicesModel& invoice() const { return invoice_; }
  const InvoiceCardActions& actions() const { return actions_; }

  // The shown lines, title first: "text" each, or "text @ #rrggbb" with colours.
  QStringList lineTexts(bool withColours = false) const;

  // "12%" for 0.12.
  static QString percentText(double fraction);

 signals:
  void viewPdfPressed();
  void approvePressed();
  void rejectPressed();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildActions();

  InvoicesModel invoice_;
  InvoiceCardActions actions_;
  QLabel* titleIcon_{};
  QLabel* title_{};
  QList<InvoiceWidget*> lines_;
  QStackedWidget* actionArea_{};
  QWidget* busy_{};
  QLabel* percent_{};
  QWidget* buttons_{};
  QWidget* decisions_{};
  QWidget* approveBusy_{};
  QPushButton* approve_{};
  QWidget* rejectBusy_{};
  QPushButton* reject_{};
  QPushButton* viewPdf_{};
  int paintedDark_ = -1;
};
