#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class CustomDropMenu;
class FormKey;
class QVBoxLayout;
class QWidget;

// The pieces that the MSL screens share. Every widget is owned by its Qt
// parent.

// Lays `screen` out as a column under its app bar (`title`; the arrow goes
// back with `isBack`, else home); gives the column, which takes the body.
QVBoxLayout* mslScreenColumn(QWidget* screen, const QString& title, bool isBack);

// The body of the MSL forms: a scroll area (added to `outer`) over one card,
// centred and at most 700 wide; gives the card's column, which takes the
// labels and fields in order.
QVBoxLayout* mslFormCard(QWidget* screen, QVBoxLayout* outer);

// A drop-down's selection from the text of its choice: none for an empty text.
QVariant chosenItem(const QString& text);

// A single choice of `items` that hands each choice to `onChosen`; with
// nothing chosen its check says `message`.
struct MslChoice {
  QStringList items;
  QString hint;
  QString message;
  QString selected;  // empty: nothing chosen
  std::function<void(const QString&)> onChosen;
  const char* name = "";
};
CustomDropMenu* mslChoiceMenu(MslChoice choice, FormKey* form, QWidget* parent);
