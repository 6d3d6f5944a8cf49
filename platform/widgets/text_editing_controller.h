#pragma once

#include <QObject>
#include <QString>

// The text of one input field, held by a screen's controller and shared with
// the field that shows it. A controller owns it (std::unique_ptr or a plain
// member); fields only observe it. UI thread only.
class TextEditingController : public QObject {
  Q_OBJECT

 public:
  explicit TextEditingController(QString text = {}, QObject* parent = nullptr)
      : QObject(parent), text_(std::move(text)) {}

  const QString& text() const { return text_; }
  void setText(const QString& text) {
    if (text == text_) {
      return;
    }
    text_ = text;
    emit textChanged(text_);
  }
  void clear() { setText(QString()); }

 signals:
  void textChanged(const QString& text);

 private:
  QString text_{};
};
