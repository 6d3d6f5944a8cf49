/*
 * Builds the views for an item search without a match, one plain and one with a reload button. The
 * second has a SearchEcho, which finds the enclosing drop-down panel when the view is first shown
 * and then rewrites the label whenever the panel's model resets.
 */
#include "view/report/no_item_found.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "model/design/action_buttons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "widgets/drop_down_panel.h"

namespace {

QLabel* boldText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("noItemText"));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  fontStyle15Bold().applyTo(label);
  return label;
}

// Writes the search of the list it lies in into its label: the list keeps
// this view while its filter changes.
class SearchEcho : public QObject {
 public:
  // The view is the QObject parent, so the echo is deleted with it and needs no other owner.
  SearchEcho(QWidget* view, QLabel* label) : QObject(view), view_(view), label_(label) {
    view->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_ && event->type() == QEvent::Show) {
      follow();
    }
    // False lets the event go on to the view; the filter only watches.
    return false;
  }

 private:
  void follow() {
    // The view has no parent when it is built, so the search for the panel waits for a show. Once
    // found, the panel is remembered and the signal is connected only once, though follow() runs
    // again on each reset.
    if (!panel_) {
      for (QWidget* w = view_->parentWidget(); w && !panel_; w = w->parentWidget()) {
        panel_ = qobject_cast<DropDownPanel*>(w);
      }
      if (panel_) {
        connect(panel_->model(), &QAbstractItemModel::modelReset, this, &SearchEcho::follow);
      }
    }
    const QString search = panel_ ? panel_->model()->filter() : QString();
    // With the filter "abc" the label reads: No results found for "abc". Without a panel the
    // quotes stay empty.
    label_->setText(QStringLiteral("No results found for \"%1\".").arg(search));
  }

  QWidget* view_;
  QLabel* label_;
  QPointer<DropDownPanel> panel_;
};

}  // namespace

QWidget* noItemText() {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->addWidget(boldText(QStringLiteral("Item Not Found"), view));
  return view;
}

QWidget* noItemWithReload(std::function<void()> reload) {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(8, 12, 8, 12);
  column->setSpacing(10);
  QLabel* label = boldText(QStringLiteral("No results found for \"\"."), view);
  column->addWidget(label);
  new SearchEcho(view, label);
  auto* button = new CustomActionButton(QStringLiteral("Reload Items List"), std::move(reload),
                                        AppColor::peach, view);
  button->setObjectName(QStringLiteral("reloadItemsList"));
  column->addWidget(button, 0, Qt::AlignHCenter);
  return view;
}
