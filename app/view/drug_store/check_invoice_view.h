#pragma once

#include <QList>
#include <QPointer>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CheckInvoiceCon;
class CustomDropMenu;
class CustomTextFormField;
class InvoiceCard;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

// "Check Invoice" ("/CheckInvoiceView"), one scrolling column: the picture,
// "Search By", the drug store and "Invoice No." or "Invoice ID", the message
// line, the cards of the matches and "Check". Registers its CheckInvoiceCon.
class CheckInvoiceView : public Screen {
  Q_OBJECT

 public:
  explicit CheckInvoiceView(QWidget* parent = nullptr);
  // The fields go before the controller they point into.
  ~CheckInvoiceView() override;

  void refresh() override;

  std::shared_ptr<CheckInvoiceCon> controller() const { return controller_; }
  QList<InvoiceCard*> cards() const;
  ButtonDownload* checkButton() const { return check_; }

 private:
  QWidget* byNumberPage();
  QWidget* byIdPage();
  void syncCards();
  void showProgress(double fraction);

  std::shared_ptr<CheckInvoiceCon> controller_;
  QPointer<QWidget> content_;
  QLabel* picture_{};
  CustomDropMenu* searchBy_{};
  QStackedWidget* fields_{};
  QWidget* byNumber_{};
  QWidget* byId_{};
  CustomDropMenu* drugStore_{};
  QLabel* messageIcon_{};
  QLabel* message_{};
  QVBoxLayout* cardsColumn_{};
  QList<QPointer<InvoiceCard>> cards_;
  ButtonDownload* check_{};
  int formVersion_ = -1;
};
