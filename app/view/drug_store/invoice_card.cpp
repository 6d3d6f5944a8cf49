/*
 * Draws one invoice as a card: a title, eleven icon-and-text lines and an action area that shows
 * either the PDF progress or the buttons. The widgets are built once in the constructor, and
 * setInvoice() fills them with a new invoice and its action flags, so the same card can be given
 * different invoices. Each line skips the repainting and text changes it does not need, and the
 * card redoes its own icons only when the dark mode has changed. The height depends on the wrapped
 * texts and the page shown, so it is to be measured after setInvoice().
 */
#include "view/drug_store/invoice_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

#include "model/design/elevated_card.h"
#include "model/design/waiting_indicator.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/card_list.h"
#include "widgets/plain_text.h"

namespace {

constexpr int kInvoiceIconSize = 18;

// The fallback is UTF-8 text handed over with the code point; `solid` picks between the solid and
// the regular icon set.
FontGlyph invoiceGlyph(char32_t code, const char* fallback, bool solid = true) {
  const QString text = QString::fromUtf8(fallback);
  return solid ? AppIcons::solid(code, text) : AppIcons::regular(code, text);
}

// The icon and colour of a decision value.
std::pair<FontGlyph, std::optional<QColor>> decisionLook(const std::optional<QString>& value) {
  // A missing decision has no colour of its own, so setLine gives it the neutral one of the
  // current mode.
  if (!value) {
    return {invoiceGlyph(0xF059, "?"), std::nullopt};
  }
  if (*value == QLatin1String("Pending")) {
    return {invoiceGlyph(0xF252, "\u231B"), AppColor::alertRed};
  }
  if (*value == QLatin1String("Rejection")) {
    return {invoiceGlyph(0xF057, "\u2297"), AppColor::alertRed};
  }
  // Any other text counts as a positive decision, an empty one included; only a missing value,
  // "Pending" and "Rejection" are told apart before this.
  return {invoiceGlyph(0xF058, "\u2714"), AppColor::green};
}

// Puts each part of a comma-separated list on its own line: "A, B" becomes two lines. Only a comma
// followed by a space splits, so "A,B" stays whole, and a name that itself contains ", " is split
// too.
QString lines(const std::optional<QString>& text) {
  return text.value_or(QString()).replace(QStringLiteral(", "), QStringLiteral("\n"));
}

// A missing number gives an empty text, while a stored 0 is shown as "0".
QString numberText(const std::optional<qint64>& number) {
  return number ? QString::number(*number) : QString();
}

QPushButton* cardButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setCursor(Qt::PointingHandCursor);
  button->setIconSize(QSize(18, 18));
  button->setFont(fontStyle14Button().font);
  return button;
}

// The busy look of one control: a small waiting indicator of 20.
QWidget* smallWaiting(QWidget* parent) {
  auto* waiting = new WaitingIndicator(20, Qt::AlignCenter, parent);
  waiting->setFixedSize(36, 36);
  return waiting;
}

}  // namespace

InvoiceWidget::InvoiceWidget(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(10);
  icon_ = new QLabel(this);
  icon_->setObjectName(QStringLiteral("invoiceLineIcon"));
  icon_->setFixedSize(kInvoiceIconSize, kInvoiceIconSize);
  icon_->setAlignment(Qt::AlignCenter);
  row->addWidget(icon_, 0, Qt::AlignTop);
  text_ = new PlainLabel(this);
  text_->setObjectName(QStringLiteral("invoiceLineText"));
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Every line starts at the card's leading edge, an Arabic name too.
  text_->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
  // With the width ignored, a long text does not push the card wider; the label takes the width
  // left beside the icon and wraps in it.
  text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(text_, 1);
}

QColor InvoiceWidget::neutral(bool dark) {
  return dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x61, 0x61, 0x61);
}

// Sets text, icon and colour, doing the costly parts only on a change. Without a colour the
// neutral grey of the current mode is used, so a switch to or from dark mode changes the ink and
// repaints the line at the next call.
void InvoiceWidget::setLine(const QString& text,
                            const FontGlyph& icon,
                            std::optional<QColor> color) {
  const QColor ink = color.value_or(neutral(Appearance::instance().isDark()));
  // The glyph last drawn is kept as a property of the icon label. Before the first call the
  // property is missing and reads as 0, so a real glyph counts as changed and gets drawn.
  const bool same = ink == color_ && icon.code == icon_->property("glyph").toUInt();
  if (!same) {
    color_ = ink;
    icon_->setProperty("glyph", static_cast<uint>(icon.code));
    icon_->setPixmap(glyphPixmap(icon, ink, kInvoiceIconSize));
    const TextStyle style{fontStyle15().font, ink};
    style.applyTo(text_);
  }
  // Setting the same text again would drop a selection the user has made with the mouse.
  if (text_->text() != text) {
    text_->setText(text);
  }
  // The icon stands in the middle of the first line, which letters from a
  // taller fallback font (Arabic names) make higher than the icon.
  QTextLayout first(text.section(QLatin1Char('\n'), 0, 0), text_->font());
  // Lays out only the text up to the first line break, in the label's font, so the style has to be
  // applied before this point.
  first.beginLayout();
  QTextLine line = first.createLine();
  if (line.isValid()) {
    // The width is made so large that the text does not wrap; only the height of a single line is
    // wanted.
    line.setLineWidth(1e6);
  }
  const int lineHeight = line.isValid() ? static_cast<int>(std::ceil(line.height())) : 0;
  first.endLayout();
  icon_->setFixedHeight(std::max(kInvoiceIconSize, lineHeight));
}

QString InvoiceWidget::text() const {
  return text_->text();
}

InvoiceCard::InvoiceCard(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("invoiceCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(22, 16, 22, 14);
  column->setSpacing(4);
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  titleIcon_ = new QLabel(this);
  titleIcon_->setFixedSize(24, 24);
  head->addWidget(titleIcon_, 0, Qt::AlignTop);
  title_ = new PlainLabel(this);
  title_->setObjectName(QStringLiteral("invoiceTitle"));
  title_->setWordWrap(true);
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  head->addWidget(title_, 1);
  column->addLayout(head);
  column->addSpacing(4);
  // setInvoice() addresses these lines by index, 0 to 10, so the count here and the indexes there
  // have to change together.
  for (int i = 0; i < 11; ++i) {
    auto* line = new InvoiceWidget(this);
    lines_ << line;
    column->addWidget(line);
  }
  column->addSpacing(6);
  column->addWidget(buildActions(), 0, Qt::AlignRight);
}

// Builds a stack of two pages, the PDF progress and the buttons. In the button page each decision
// has its waiting indicator directly above its button in the same column, so that setInvoice() can
// swap one for the other in place.
QWidget* InvoiceCard::buildActions() {
  actionArea_ = new QStackedWidget(this);
  actionArea_->setObjectName(QStringLiteral("invoiceActions"));

  busy_ = new QWidget(actionArea_);
  busy_->setObjectName(QStringLiteral("invoicePdfBusy"));
  auto* busyColumn = new QVBoxLayout(busy_);
  busyColumn->setContentsMargins(0, 0, 0, 0);
  busyColumn->addWidget(new WaitingIndicator(36, Qt::AlignCenter, busy_), 0, Qt::AlignHCenter);
  percent_ = new QLabel(busy_);
  percent_->setObjectName(QStringLiteral("invoicePdfProgress"));
  percent_->setAlignment(Qt::AlignCenter);
  busyColumn->addWidget(percent_);
  actionArea_->addWidget(busy_);

  buttons_ = new QWidget(actionArea_);
  auto* row = new QHBoxLayout(buttons_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(24);
  decisions_ = new QWidget(buttons_);
  auto* decisionColumn = new QVBoxLayout(decisions_);
  decisionColumn->setContentsMargins(0, 0, 0, 0);
  decisionColumn->setSpacing(4);
  approveBusy_ = smallWaiting(decisions_);
  approveBusy_->setObjectName(QStringLiteral("approveBusy"));
  decisionColumn->addWidget(approveBusy_, 0, Qt::AlignHCenter);
  approve_ = cardButton(QStringLiteral("Approve"), "approveInvoice", decisions_);
  decisionColumn->addWidget(approve_);
  rejectBusy_ = smallWaiting(decisions_);
  rejectBusy_->setObjectName(QStringLiteral("rejectBusy"));
  decisionColumn->addWidget(rejectBusy_, 0, Qt::AlignHCenter);
  reject_ = cardButton(QStringLiteral("Reject"), "rejectInvoice", decisions_);
  decisionColumn->addWidget(reject_);
  row->addWidget(decisions_);
  viewPdf_ = cardButton(QStringLiteral("View PDF"), "viewPdf", buttons_);
  setButtonLook(approve_, button_look::flat);
  setButtonLook(reject_, button_look::flat);
  setButtonLook(viewPdf_, button_look::pill);
  row->addWidget(viewPdf_, 0, Qt::AlignVCenter);
  actionArea_->addWidget(buttons_);

  connect(viewPdf_, &QPushButton::clicked, this, &InvoiceCard::viewPdfPressed);
  connect(approve_, &QPushButton::clicked, this, &InvoiceCard::approvePressed);
  connect(reject_, &QPushButton::clicked, this, &InvoiceCard::rejectPressed);
  return actionArea_;
}

// Refills the card completely, so nothing of the previous invoice may be left behind: lines that
// end up hidden get their text as well. The object name becomes the key of the invoice, replacing
// the one set in the constructor.
void InvoiceCard::setInvoice(const InvoicesModel& invoice, const InvoiceCardActions& actions) {
  invoice_ = invoice;
  actions_ = actions;
  setObjectName(invoice.cardKey());
  const bool dark = Appearance::instance().isDark();
  // Drawing glyphs and applying styles is needed only when the mode differs from the one last
  // painted. The eleven lines are not part of this, as each of them compares its own ink.
  if (paintedDark_ != static_cast<int>(dark)) {
    paintedDark_ = static_cast<int>(dark);
    const QColor ink = AppTheme::current().onSurface;
    titleIcon_->setPixmap(glyphPixmap(invoiceGlyph(0xF486, "\u2695"), ink, 24));
    TextStyle titleStyle{fontStyle18bold().font, ink};
    titleStyle.applyTo(title_);
    TextStyle{fontStyle15Bold().font, ink}.applyTo(percent_);
    approve_->setIcon(glyphIcon(invoiceGlyph(0xF058, "\u2714"), AppColor::green, 18));
    reject_->setIcon(glyphIcon(invoiceGlyph(0xF057, "\u2297"), AppColor::alertRed, 18));
    viewPdf_->setIcon(glyphIcon(invoiceGlyph(0xF03E, "\u25A3", false), Qt::black, 18));
  }
  if (title_->text() != invoice.invoicePharmacy.value_or(QString())) {
    title_->setText(invoice.invoicePharmacy.value_or(QString()));
  }
  lines_[0]->setLine(numberText(invoice.invoiceId), invoiceGlyph(0xF292, "#"));
  lines_[1]->setLine(lines(invoice.invoiceDrugstoreName), invoiceGlyph(0xF54E, "\u2302"));
  lines_[2]->setLine(lines(invoice.invoiceItems), invoiceGlyph(0xF03A, "\u2630"));
  lines_[3]->setLine(numberText(invoice.invoiceGeneralBounce), invoiceGlyph(0xF295, "%"));
  lines_[4]->setLine(invoice.invoiceTimestamp.value_or(QString()),
                     invoiceGlyph(0xF133, "\u25A6", false));
  // Notes are hidden when missing or empty, whereas the date range below is hidden only when
  // missing.
  const bool notes = invoice.invoiceNotes && !invoice.invoiceNotes->isEmpty();
  lines_[5]->setVisible(notes);
  lines_[5]->setLine(invoice.invoiceNotes.value_or(QString()),
                     invoiceGlyph(0xF249, "\u270E", false));
  lines_[6]->setVisible(invoice.invoiceDateRange.has_value());
  lines_[6]->setLine(invoice.invoiceDateRange.value_or(QString()),
                     invoiceGlyph(0xF133, "\u25A6", false));
  lines_[7]->setLine(invoice.invoiceBy.value_or(QString()), invoiceGlyph(0xF007, "\u25CF"));
  const auto [firstIcon, firstColour] = decisionLook(invoice.invoiceApprove1);
  lines_[8]->setLine(invoice.invoiceApprove1.value_or(QString()), firstIcon, firstColour);
  const auto [secondIcon, secondColour] = decisionLook(invoice.invoiceApprove2);
  lines_[9]->setLine(invoice.invoiceApprove2.value_or(QString()), secondIcon, secondColour);
  lines_[10]->setLine(QStringLiteral("In Progress"), invoiceGlyph(0xF828, "\u25B0"));

  // The stack decides first: with pdfBusy the decision buttons are out of sight whatever the other
  // flags say.
  actionArea_->setCurrentWidget(actions.pdfBusy ? busy_ : buttons_);
  setProgress(actions.progress);
  decisions_->setVisible(actions.decisions);
  // A decision shows its button or its indicator, not both. With approveShown and approveBusy set
  // the indicator stands in; with approveShown alone the button does; without approveShown neither
  // appears.
  approveBusy_->setVisible(actions.approveShown && actions.approveBusy);
  approve_->setVisible(actions.approveShown && !actions.approveBusy);
  rejectBusy_->setVisible(actions.rejectBusy);
  reject_->setVisible(actions.rejectShown && !actions.rejectBusy);
  // The stack takes the height of the page it shows.
  for (QWidget* page : {busy_, buttons_}) {
    // A stacked layout sizes itself for the largest page unless a page's policy is Ignored.
    // Ignoring the height of the page behind keeps a short progress page from taking the height of
    // the buttons; the width still allows for both. This has to follow setCurrentWidget() and come
    // before adjustSize().
    page->setSizePolicy(QSizePolicy::Preferred, page == actionArea_->currentWidget()
                                                    ? QSizePolicy::Preferred
                                                    : QSizePolicy::Ignored);
  }
  actionArea_->adjustSize();
}

// The texts wrap, so a narrower card is a taller one. The result is for the invoice last set and
// goes stale with the next setInvoice().
int InvoiceCard::measuredHeight(int width) {
  return measuredHeightForWidth(this, width);
}

// Updates only the percentage, so a running download need not refill the whole card. The label
// sits on the busy page and is seen only while that page is shown.
void InvoiceCard::setProgress(double fraction) {
  actions_.progress = fraction;
  percent_->setText(percentText(fraction));
}

// Takes a fraction, not a percentage: 0.456 gives "46%" and 1.0 gives "100%". The value is not
// clamped, so 1.2 would read "120%".
QString InvoiceCard::percentText(double fraction) {
  return QString::number(static_cast<int>(std::lround(fraction * 100))) + QLatin1Char('%');
}

// Gives the title first and then the lines that are not hidden, from top to bottom. With colours a
// line reads like "42 @ #e0e0e0", the neutral ink in dark mode; the title carries no colour.
QStringList InvoiceCard::lineTexts(bool withColours) const {
  QStringList texts{title_->text()};
  for (const InvoiceWidget* line : lines_) {
    if (line->isHidden()) {
      continue;
    }
    texts << (withColours ? line->text() + QStringLiteral(" @ ") + line->color().name()
                          : line->text());
  }
  return texts;
}

// The card is drawn smaller than the widget, which leaves a margin for the shadow rings: a widget
// of 400 by 300 gets a card of 384 by 288 starting at (8, 5). The layout margins in the
// constructor are larger than these insets, so the content stays inside the card. The fill is read
// at each paint and so follows the theme.
void InvoiceCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintElevatedCard(painter, *this,
                    {.card = QRectF(rect()).adjusted(8, 5, -8, -7),
                     .radius = 10,
                     .rings = 4,
                     .firstAlpha = 34,
                     .alphaStep = 7,
                     .fill = AppTheme::current().cardColor});
}
