/*
 * Shows a task in a dialog with a body of its own and returns without waiting for it to close. The
 * body is made by a callback handed to the dialog helper, and its button closes the dialog through
 * the route number that the helper returns.
 */
#include "view/note_task/task_dialogs.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "model/design/dialogs.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/navigator.h"
#include "widgets/plain_text.h"

namespace {

PlainLabel* taskDetailLine(const QString& text, const char* name, QWidget* parent) {
  auto* line = new PlainLabel(text, parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setWordWrap(true);
  line->setTextInteractionFlags(Qt::TextSelectableByMouse);
  fontStyle15().applyTo(line);
  return line;
}

}  // namespace

void showTaskDetails(const QString& name, const QString& notes, const QDateTime& start) {
  // The number is known only once dialogWithBody returns, but the callback that needs it is
  // created before that. Both share this int, so the button reads the final number when clicked; a
  // plain copy would stay at -1.
  auto route = std::make_shared<int>(-1);
  // The C locale keeps the digits the same whatever the user's language.
  const QString when = QLocale::c().toString(start, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  *route = dialogWithBody(DialogType::noHeader, name, QString(), [route, notes, when] {
    // Made without a parent and handed back to dialogWithBody. The lines and the button are its
    // children and go when it goes.
    auto* body = new QWidget;
    body->setMinimumWidth(320);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);
    column->addWidget(taskDetailLine(QStringLiteral("Notes: ") + notes, "taskNotes", body));
    column->addWidget(taskDetailLine(QStringLiteral("Start Time: ") + when, "taskStart", body));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), body);
    close->setObjectName(QStringLiteral("taskDetailsClose"));
    close->setCursor(Qt::PointingHandCursor);
    close->setFlat(true);
    const TextStyle style = fontStyle15Bold();
    close->setFont(style.font);
    close->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 8px;"
                                        " color: %1; padding: 6px 14px; }"
                                        "QPushButton:hover { background: rgba(241,204,179,0.35); }")
                             .arg(style.color.name()));
    QObject::connect(close, &QPushButton::clicked, body, [route] {
      // The navigator is looked up at the click, not remembered from the opening; if none holds
      // the route, the click does nothing.
      if (Navigator* navigator = Navigator::holding(*route)) {
        navigator->closeRoute(*route);
      }
    });
    row->addWidget(close);
    column->addLayout(row);
    return body;
  });
}
