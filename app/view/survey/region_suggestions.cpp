/*
 * Offers region names while the user types. RegionSuggestField stacks a text field and a waiting
 * indicator, feeds a string list model to a completer, and copies a picked name into the caller's
 * text before it emits chosen. The completer shows its matches in RegionSuggestionPopup, a list
 * that reserves a strip at its top for a heading and enlarges itself by that strip when the
 * completer sizes it. The popup gets its anchor and its row delegate from outside, the delegate
 * only after the completer has taken the popup.
 */
#include "view/survey/region_suggestions.h"

#include <QCompleter>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include "model/auth/user_rules.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/waiting_indicator.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/text_editing_controller.h"

namespace {

constexpr int kHeadingHeight = 34;
constexpr int kRowPadding = 10;

// Each name in fontStyle15Bold with a line under it, but the last.
class DividedRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The base class draws the name from a copy of the option, narrowed by 10 pixels on both sides.
  // The line is placed from the untouched option, on the bottom pixel row, and save and restore
  // keep its grey pen out of later painting.
  void paint(QPainter* painter,
             const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem look(option);
    look.font = fontStyle15Bold().font;
    look.palette.setColor(QPalette::Text, fontStyle15Bold().color);
    look.palette.setColor(QPalette::HighlightedText, Qt::black);
    look.rect.adjust(kRowPadding, 0, -kRowPadding, 0);
    QStyledItemDelegate::paint(painter, look, index);
    if (index.row() + 1 < index.model()->rowCount()) {
      painter->save();
      painter->setPen(QPen(AppColor::grey, 1));
      painter->drawLine(option.rect.left() + kRowPadding, option.rect.bottom(),
                        option.rect.right() - kRowPadding, option.rect.bottom());
      painter->restore();
    }
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The height depends on the font alone, plus 10 pixels above and below: a font height of 18
    // gives rows of 38. Equal rows are what setUniformItemSizes in the popup relies on.
    size.setHeight(QFontMetrics(fontStyle15Bold().font).height() + 2 * kRowPadding);
    return size;
  }
};

}  // namespace

RegionSuggestionPopup::RegionSuggestionPopup(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("regionSuggestions"));
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Keeps the top 34 pixels out of the viewport, so the rows scroll below the heading, which is a
  // child of the list itself.
  setViewportMargins(0, kHeadingHeight, 0, 0);
  heading_ = new QLabel(QStringLiteral("Do you mean?"), this);
  heading_->setObjectName(QStringLiteral("suggestionHeading"));
  heading_->setTextFormat(Qt::PlainText);
  heading_->setContentsMargins(kRowPadding, 0, kRowPadding, 0);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void RegionSuggestionPopup::setAnchor(QWidget* field) {
  anchor_ = field;
}

void RegionSuggestionPopup::restyle() {
  const AppTheme& theme = AppTheme::current();
  const TextStyle text = fontStyle15Bold();
  text.applyTo(heading_);
  // The application's style sheet colours item views: this list's own wins.
  setStyleSheet(QStringLiteral("QListView#regionSuggestions { background: %1; color: %2;"
                               " border: 1px solid %3; selection-background-color: %4;"
                               " selection-color: black; }"
                               "QLabel#suggestionHeading { background: %1; }")
                    .arg(theme.canvas.name(), text.color.name(), AppColor::grey.name(),
                         AppColor::peach.name()));
}

void RegionSuggestionPopup::divideRows() {
  // A view does not own its delegate, so the popup is passed as the parent that deletes it.
  setItemDelegate(new DividedRows(this));
}

void RegionSuggestionPopup::showEvent(QShowEvent* event) {
  restyle();
  QListView::showEvent(event);
}

void RegionSuggestionPopup::resizeEvent(QResizeEvent* event) {
  // The completer sizes the popup for its rows only: the heading is added on
  // top of the height it sets.
  if (height() != grownTo_) {
    grownTo_ = height() + kHeadingHeight;
    // Placed above the field (no room below): grow upwards, off the field.
    const bool above = anchor_ && geometry().bottom() < anchor_->mapToGlobal(QPoint(0, 0)).y();
    // Moving up by the heading keeps the bottom edge in place. A list at y 300 with height 120
    // ends at 419, above a field at 420; it moves to y 266 with height 154 and still ends at 419.
    setGeometry(x(), above ? y() - kHeadingHeight : y(), width(), grownTo_);
    return;
  }
  QListView::resizeEvent(event);
  const int frame = frameWidth();
  heading_->setGeometry(frame, frame, width() - 2 * frame, kHeadingHeight);
}

RegionSuggestField::RegionSuggestField(TextEditingController* region,
                                       const QString& hint,
                                       FormKey* form,
                                       QWidget* parent)
    : QWidget(parent), region_(region) {
  setObjectName(QStringLiteral("regionField"));
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  waiting_ = new WaitingIndicator(20, Qt::AlignCenter, this);
  waiting_->setObjectName(QStringLiteral("regionLoading"));

  CustomTextFormFieldArgs args;
  args.controller = region;
  args.hintText = hint;
  args.maxLines = 1;
  args.validator = [](const QString& value) { return validRequired(value); };
  args.form = form;
  field_ = new CustomTextFormField(args, this);
  field_->lineEdit()->setObjectName(QStringLiteral("region"));

  model_ = new QStringListModel(this);
  completer_ = new QCompleter(model_, this);
  completer_->setFilterMode(Qt::MatchContains);
  completer_->setCaseSensitivity(Qt::CaseSensitive);
  // Tells the completer not to count on sorted names, since setSuggestions passes them on in
  // whatever order they come.
  completer_->setModelSorting(QCompleter::UnsortedModel);
  completer_->setCompletionMode(QCompleter::PopupCompletion);
  completer_->setMaxVisibleItems(6);
  // Made without a parent because setPopup hands the list over to the completer.
  auto* popup = new RegionSuggestionPopup;
  popup->setAnchor(field_);
  completer_->setPopup(popup);
  popup->divideRows();  // the completer puts its own delegate on the list
  field_->lineEdit()->setCompleter(completer_);
  connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
          [this](const QString& name) {
            // The text belongs to the caller and may be gone by now, which the QPointer shows as
            // null. It is set before the signal, so a listener to chosen already reads the new
            // name.
            if (region_) {
              region_->setText(name);
            }
            emit chosen(name);
          });

  stack_->addWidget(field_);
  stack_->addWidget(waiting_);
  setMinimumHeight(field_->sizeHint().height());
}

void RegionSuggestField::setLoading(bool loading) {
  stack_->setCurrentWidget(loading ? static_cast<QWidget*>(waiting_) : field_);
}

void RegionSuggestField::setSuggestions(const QStringList& regions) {
  // setStringList resets the model, which would disturb an open list of matches. The edit form
  // calls this at each refresh, so an equal list is left alone.
  if (model_->stringList() != regions) {
    model_->setStringList(regions);
  }
}
