#pragma once

#include <QPixmap>
#include <QWidget>
#include <memory>
#include <vector>

#include "model/db/note_records.h"
#include "widgets/picture_decoder.h"
#include "widgets/wrapped_lines.h"

class PressTracker;

// One note of the grid, painted in the note's colour: its picture (the full
// width, 120 high, cropped to fill; decoded off the UI thread at that size,
// a calm band of the note's colour until it comes), then the bold title, or for a list note
// the title with one row per entry (a checkbox and the text, struck through
// when ticked) or "No items", then the content. Its height follows its
// width (heightForWidth), measured once per width. A tap emits tapped(); a
// long press or a right click emits menuRequested() at the point pressed.
// Shares the note with the grid; UI thread only.
class NoteCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPictureHeight = 120;

  explicit NoteCard(std::shared_ptr<Note> note, QWidget* parent = nullptr);

  // Shows another note, or the same note after a change.
  void setNote(std::shared_ptr<Note> note);
  const std::shared_ptr<Note>& note() const { return note_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

  // The picture as kept (device pixels): null while it decodes or when it
  // cannot be read (pictureFailed()).
  const QPixmap& picture() const { return picture_; }
  bool pictureFailed() const { return pictureFailed_; }

  // The texts the card shows, top to bottom (tests and the driver read them).
  QStringList shownTexts() const;

 signals:
  void tapped();
  void menuRequested(QPoint globalPosition);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Entry {
    QString text;
    bool checked = false;
    WrappedLines lines;
  };
  bool isList() const;
  // The title, or "No items" for a list without entries.
  QString heading() const;
  // The rows of the card's middle part.
  void readNote();
  // Measures the card's parts for `width`, once per width.
  void measure(int width) const;

  std::shared_ptr<Note> note_;
  QString title_;
  QString content_;
  // Measured once; a new width only breaks their lines again.
  WrappedLines headingLines_;
  WrappedLines contentLines_;
  std::vector<Entry> entries_;
  // Starts the decoding of the note's picture (or takes it from the cache).
  void showPicture();

  QPixmap picture_;
  bool hasPicture_ = false;
  bool pictureFailed_ = false;
  std::size_t pictureLength_ = 0;
  std::uint64_t pictureAsked_ = 0;
  PictureDecoder::Wanted pictureWanted_;
  PressTracker* press_{};

  mutable int measuredWidth_ = -1;
  mutable int height_ = 0;
};
