#pragma once

#include <QStackedWidget>
#include <memory>

class DurgStoreFormCon;
class QLabel;
class QPushButton;

// The invoice pictures of the form: a waiting indicator while they are made
// into the PDF; otherwise the wide button "Upload Image" (peach), or "Click
// to Change Image" (red) once a PDF is attached, and under it "No image
// selected." or the PDF's name with a delete button and "Check File".
class InvoiceImageBlock : public QStackedWidget {
  Q_OBJECT

 public:
  InvoiceImageBlock(std::shared_ptr<DurgStoreFormCon> controller, QWidget* parent = nullptr);

  void refresh();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showName();
  void restylePick(bool attached);

  std::shared_ptr<DurgStoreFormCon> controller_;
  QWidget* waiting_{};
  QWidget* content_{};
  QPushButton* pick_{};
  QLabel* none_{};
  QWidget* attached_{};
  QLabel* name_{};
  QString fileName_;
};
