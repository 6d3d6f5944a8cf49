#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class CustomDropMenu;
class FormKey;
class QStackedWidget;
class QWidget;

// The user chooser of the MSL forms over the user cache, and the waiting
// texts of their choices. Every widget is owned by its Qt parent.

// A line of the MSL forms while a list downloads: a small waiting indicator
// above `text`, a label named `name` (restyle it with restyleLoadingTexts()
// after a theme switch).
QWidget* mslLoadingBlock(const QString& text, const char* name, QWidget* parent);
// Gives the loading texts under `root` the bold style in effect.
void restyleLoadingTexts(QWidget* root);

// Shows page `index` of `stack`, which is then as tall as that page alone
// (the waiting text would otherwise stretch the chooser).
void showMslPage(QStackedWidget* stack, int index);

struct MslUserChoice {
  std::function<QCoro::Task<QVariantList>(QString)> users;  // with the search text
  std::function<void(const QVariantMap&)> onChosen;
  std::function<std::optional<QString>(const QVariant&)> validator;
  std::function<bool()> reloaded;  // the list was downloaded again on this screen
  std::function<void()> reload;    // downloads it again
  QString hint;
  FormKey* form = nullptr;
  QVariant selected{};              // the entry chosen at the start, none by default
  QWidget* prefixButton = nullptr;  // a button at the start of the field, taken over
};

// A searchable choice of users, each listed with the name in bold and the
// zone below it (the shared choice row), the current one on light grey,
// shown by its name; when none matches it says "User not
// found" with the button "Reload user lsit" (closes the list, runs
// `reload`), or "User Not Found" once reloaded. Gives the chooser's place:
// the chooser at index 0, the text "Please wait while loading user list" at
// index 1; `menu` receives the chooser.
QStackedWidget* mslUserChooser(MslUserChoice choice, QWidget* parent, CustomDropMenu** menu);
