#pragma once

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantAnimation>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <utility>

class CardList;
class QLabel;
class QToolButton;

// One announcement on a rounded panel: its icon and title, the description
// on at most two lines, and the icon again, large and faint, behind the
// panel's right side. Texts are shown as plain text. Refilled for another
// row as the carousel's pages move.
class AnnouncementCard : public QWidget {
  Q_OBJECT

 public:
  explicit AnnouncementCard(const QVariantMap& row = {}, QWidget* parent = nullptr);

  void setRow(const QVariantMap& row);
  const QVariantMap& row() const { return row_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void restyle();

  QVariantMap row_;
  QString title_;
  QString description_;
  QLabel* titleLabel_{};
  QLabel* iconLabel_{};
  QLabel* descriptionLabel_{};
};

// The announcements as horizontal pages, one card a page, 120 high, with a
// row of expanding dots under them, or the page's number of how many when
// the dots would not fit. Only the pages in view have cards, however
// many rows there are. The page is kept when the rows are set again. A drag, a
// sideways wheel, the arrows or a dot change the page; a click on a card
// reports its row.
class AnnouncementCarousel : public QWidget {
  Q_OBJECT

 public:
  explicit AnnouncementCarousel(std::function<void(const QVariantMap&)> onTap,
                                QWidget* parent = nullptr);
  // The rows (thousands of maps, and often their last owner) are let go off the UI thread.
  ~AnnouncementCarousel() override;

  void setRows(const QList<QVariantMap>& rows);
  int count() const { return static_cast<int>(rows_.size()); }
  const QList<QVariantMap>& rows() const { return rows_; }
  int page() const { return page_; }
  void setPage(int page);
  // The cards that exist now (the pages in view), in page order.
  QList<AnnouncementCard*> cards() const;
  CardList* strip() const { return list_; }

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  QRectF dotRect(int index) const;
  void restyle();

  // A tap on the card in view.
  void tap();
  qreal dotWidening(int index) const;
  // The first and last dot drawn; none when they do not fit.
  std::pair<int, int> dotsInView() const;
  // Whether a dot for every page fits in the width; else the pages are told
  // by a line ("3 / 20000").
  bool dotsFit() const;
  QString pageLine() const;
  QRectF pageLineRect() const;
  QFont pageLineFont() const;

  std::function<void(const QVariantMap&)> onTap_;
  QList<QVariantMap> rows_;
  CardList* list_{};
  QToolButton* previous_{};
  QToolButton* next_{};
  int page_ = 0;
  qreal offset_ = 0;  // the page shown, fractional while sliding
  QVariantAnimation slide_;
  QPoint pressAt_;
  qreal pressOffset_ = 0;
  bool pressed_ = false;
  bool dragged_ = false;
};
