#pragma once

#include <QList>
#include <QPointer>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CardList;
class CheckInvoiceCon;
class CustomDropMenu;
class CustomTextFormField;
class InvoiceCard;
class QLabel;
class QStackedWidget;

// "Check Invoice" ("/CheckInvoiceView"), one scrolling column: the picture,
// "Search By", the drug store and "Invoice No." or "Invoice ID", the message
// line, the cards of the matches and "Check". Only the cards in and around the
// view exist, however many rows match. Registers its CheckInvoiceCon.
class CheckInvoiceView : public Screen {
  Q_OBJECT

 public:
  explicit CheckInvoiceView(QWidget* parent = nullptr);
  // The fields go before the controller they point into.
  ~CheckInvoiceView() override;

  void refresh() override;

  std::shared_ptr<CheckInvoiceCon> controller() const { return controller_; }
  // The cards that exist now, in the order of their rows.
  QList<InvoiceCard*> cards() const;
  CardList* list() const { return list_; }
  // The card of the match at `row`, scrolled into view; null past the end.
  InvoiceCard* cardAt(int row);
  ButtonDownload* checkButton() const { return check_; }

 private:
  QWidget* form();
  QWidget* byNumberPage();
  QWidget* byIdPage();
  QWidget* buildCard(QWidget* parent);
  void fillCard(InvoiceCard* card, int row) const;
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
  CardList* list_{};
  InvoiceCard* measure_{};
  ButtonDownload* check_{};
  int rowsGap_ = 0;
  int formVersion_ = -1;
};
