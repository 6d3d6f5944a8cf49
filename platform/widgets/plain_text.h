#pragma once

#include <QLabel>
#include <QString>

// Texts from the backend or a user are never markup. Qt guesses rich text from
// a text's look, so a notification title such as
// "<h1 style=color:red>...</h1><img src=file:///...>" would be drawn as a fake
// notice and make the program read a local file. Every shared piece shows its
// texts through these. UI thread only.

// A label that always shows its text as plain text.
class PlainLabel : public QLabel {
  Q_OBJECT

 public:
  explicit PlainLabel(QWidget* parent = nullptr);
  explicit PlainLabel(const QString& text, QWidget* parent = nullptr);
};

// A tooltip that shows `text` literally, line breaks kept; empty for an empty
// text (no tooltip).
QString plainToolTip(const QString& text);
