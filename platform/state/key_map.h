#pragma once

class Navigator;
class QKeyEvent;
class QWidget;

// The application's keyboard map, in place of the toolkit's own bindings:
// Space is the one key that activates the focused control; Enter and Return
// activate nothing (a text field still receives them as editing keys), arrow
// keys do not move focus between buttons, Tab and Shift+Tab move the focus,
// and Esc is the platform back action, as the mouse's back button is. An open
// pop-up (a drop-down's list, a field's suggestions) hears Esc before the map
// and closes; the form under it is left only by an Esc with nothing open.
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
