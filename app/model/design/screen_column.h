#pragma once

class QString;
class QVBoxLayout;
class QWidget;

// The frame of a feature screen and of its forms. Every widget is owned by
// its Qt parent.

// Lays `screen` out as a column under its app bar (`title`; the arrow goes
// back with `isBack`, else home); gives the column, which takes the body.
QVBoxLayout* screenColumn(QWidget* screen, const QString& title, bool isBack);

// The body of a form: a scroll area (added to `outer`) over one card, centred
// and at most 700 wide; gives the card's column, which takes the labels and
// fields in order.
QVBoxLayout* formCard(QWidget* screen, QVBoxLayout* outer);
