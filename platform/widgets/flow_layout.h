#pragma once

#include <QLayout>
#include <QList>

// Lays fixed-size tiles out in rows that wrap at the available width, each
// row centred, `horizontalSpacing` between the tiles of a row and
// `verticalSpacing` between rows. A tile takes its size hint (a fixed size
// where one is set); hidden tiles take no room. Tiles run from the right in a
// right-to-left widget. Owns its layout items, as every QLayout does.
class FlowLayout : public QLayout {
  Q_OBJECT

 public:
  explicit FlowLayout(QWidget* parent = nullptr,
                      int horizontalSpacing = 8,
                      int verticalSpacing = 8);
  ~FlowLayout() override;

  int horizontalSpacing() const { return hSpacing_; }
  int verticalSpacing() const { return vSpacing_; }
  // Sets both spacings.
  void setSpacing(int spacing) override;
  int spacing() const override { return hSpacing_; }
  void setHorizontalSpacing(int spacing);
  void setVerticalSpacing(int spacing);

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the tiles in `rect` (unless `measureOnly`); returns the height used.
  int arrange(const QRect& rect, bool measureOnly) const;
  // The largest size of a shown tile, margins added.
  QSize largestTile(QSize (QLayoutItem::*size)() const) const;

  QList<QLayoutItem*> items_{};
  int hSpacing_ = 8;
  int vSpacing_ = 8;
};
