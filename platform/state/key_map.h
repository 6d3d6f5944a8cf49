#pragma once

#include <functional>

class Navigator;
class QKeyEvent;
class QWidget;

// The application's keyboard map, in place of the toolkit's own bindings:
// Space is the one key that activates the focused control; Enter and Return
// activate nothing (a text field still receives them as editing keys), arrow
// keys do not move focus between buttons, Tab and Shift+Tab move the focus,
// and Esc is the platform back action, as the mouse's back button is. While a
// pop-up of a form is shown (holdKeysWhileShown), Esc closes only the pop-up,
// wherever the focus is, and Tab stays inside it; the form under it is left
// only by an Esc with nothing open.
//
// A dialog route holds the keyboard: while one is the top route (of the root
// navigator, or of a navigator nested in its top screen), Tab and Shift+Tab
// cycle through the dialog's own controls, and no key reaches a control
// behind it: nothing there can be activated or edited.
//
// Called for every key press that reaches a widget of the routed application;
// true when the map has consumed it. UI thread only.
bool applyKeyMap(QWidget* receiver, QKeyEvent* event, Navigator* navigator);

// Whether `widget` lies behind the dialog that holds the keyboard (its
// shortcuts, button mnemonics included, must not fire either).
bool isBehindDialog(const QWidget* widget, Navigator* navigator);

// A pop-up of a form (a drop-down's list, a field's suggestions) holds Esc,
// the mouse's back button and Tab while it is shown: Esc and back run `close`
// and nothing else, wherever the focus is; Tab and Shift+Tab move the focus
// only among `home` (the field it serves; may be null) and the pop-up's own
// controls. The hold ends when the pop-up is hidden or deleted; holding again
// puts it on top. `close` is run only while the pop-up lives. UI thread only.
void holdKeysWhileShown(QWidget* popup, QWidget* home, std::function<void()> close);

// Whether `widget` lies in a shown pop-up that holds the keys (it lies over
// the window, outside the routed application, yet hears the keyboard map).
bool isInShownPopup(const QWidget* widget);

// Closes the newest shown pop-up that holds the keys; false when none is shown.
bool closeShownPopup();

// The mouse's back button pressed in the application: it closes a shown
// pop-up, or else is the platform back action.
void applyBackButton(Navigator* navigator);
