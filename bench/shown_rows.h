#pragma once

// For the benchmarks of a screen that shows the rows of an answer or a box: whether it shows
// one, so that a screen left with a placeholder, a failure or an empty list fails its benchmark
// instead of timing nothing. UI thread only.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <string>

#include "goal_line.h"
#include "widgets/wrapped_text.h"

namespace bench {

// The texts `screen` shows: those of its visible labels, wrapped texts, buttons and fields, and
// the rows in view of its item views (lists, grids, drop-down lists). A card that paints its
// texts itself is read by its caller.
inline QStringList shownTexts(const QWidget* screen) {
  QStringList texts;
  if (!screen || !screen->isVisible()) {
    return texts;
  }
  for (const QWidget* widget : screen->findChildren<const QWidget*>()) {
    if (!widget->isVisible()) {
      continue;
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      texts << label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      texts << button->text();
    } else if (const auto* wrapped = qobject_cast<const WrappedText*>(widget)) {
      texts << wrapped->text();
    } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
      texts << field->text();
    } else if (const auto* text = qobject_cast<const QTextEdit*>(widget)) {
      texts << text->toPlainText();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
      texts << plain->toPlainText();
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
      const QAbstractItemModel* model = view->model();
      const QRect shown = view->viewport()->rect();
      for (int row = 0; model && row < model->rowCount(); ++row) {
        bool inView = false;
        for (int column = 0; column < model->columnCount(); ++column) {
          const QModelIndex index = model->index(row, column);
          if (view->visualRect(index).intersects(shown)) {
            inView = true;
            texts << index.data().toString();
          }
        }
        // Rows come in order: once past the view, the rest are too.
        if (!inView && view->visualRect(model->index(row, 0)).top() > shown.bottom()) {
          break;
        }
      }
    }
  }
  return texts;
}

// Whether one of `texts` (what a screen shows) holds `rowText`, a text of a row of its answer.
inline bool showsText(const QStringList& texts, const QString& rowText) {
  if (rowText.isEmpty()) {
    return false;  // every text holds it
  }
  for (const QString& text : texts) {
    if (text.contains(rowText)) {
      return true;
    }
  }
  return false;
}

// Prints the goal line of a screen `name` that showed (`shown`) or did not show `rowText`, a
// text of a row of its answer; gives `shown`.
inline bool printRowShown(const std::string& name, bool shown, const QString& rowText) {
  return printGoal(name + ": shows a row of its answer", shown ? "yes" : "no",
                   "\"" + rowText.toStdString() + "\"", shown);
}

}  // namespace bench
