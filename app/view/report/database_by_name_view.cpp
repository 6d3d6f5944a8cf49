/*
 * Fills the screen with one NameWidget, which brings its own app bar; the route arguments decide
 * only whether the title is replaced, since std::nullopt leaves the controller's title standing.
 */
#include "view/report/database_by_name_view.h"

#include <QVBoxLayout>

#include "state/navigator.h"
#include "view/report/name_widget.h"

DatabaseByNameView::DatabaseByNameView(QWidget* parent) : Screen(parent) {
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  std::optional<QString> title;
  if (Navigator::arguments().toMap().isEmpty()) {
    title = QStringLiteral("Daily Report");
  }
  names_ = new NameWidget(QStringLiteral("/DatabaseDetailsView"), title, this);
  layout->addWidget(names_);
}
