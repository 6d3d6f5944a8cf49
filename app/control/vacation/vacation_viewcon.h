#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>
#include <optional>

#include "control/decoded_list.h"
#include "control/status_request.h"
#include "control/vacation/vacation_data_table.h"
#include "state/controller.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The leave list ("/vacationview") and its two-level decisions: a
// representative's own requests (role "0"), the requests of a leader's zones
// (role "1"), the whole company's for H.R. and managers. Registered by its
// screen and removed with its route; UI thread only.
class VacationViewcon : public Controller {
  Q_OBJECT

 public:
  VacationViewcon();
  ~VacationViewcon() override;

  // Reads the role, the identifier and the zones, then starts the load.
  void onInit() override;

  // Loads the list of the user's role into a new table; a failure kind, or an
  // answer that cannot be read (fail), becomes the status.
  QCoro::Task<> getData();

  // Whether a tap on a row offers the decisions: every role but "0".
  bool decides() const { return userRule != QLatin1String("0"); }

  // The decisions on `row` of `rows` (the table the tap was made on). The
  // level is the first for role "1", the final one otherwise; the decider is
  // the preference `username`.
  void approve(std::shared_ptr<const VacationDataTable> rows, int row);
  void refuse(std::shared_ptr<const VacationDataTable> rows, int row, const QString& reason);

  // "Submit" of the refusal dialog: the reason without surrounding blanks, or
  // nothing when it is empty (and then the snackbar "Error" says so). The
  // field is cleared either way.
  std::optional<QString> takeReason();

  // Sends one decision and reports it: on "success" the requester hears of it,
  // the list reloads and "Success" says so; another status reloads and shows
  // "Attention !!"; without an answer the grid shows again as it was. Gives
  // whether the backend accepted it.
  QCoro::Task<bool> actionFunction(QString actionOn,
                                   QString actionDo,
                                   QString vacationID,
                                   QString requesterId,
                                   QString message);

  // Opens the leave form and reloads when it closed with "done".
  QCoro::Task<> addVacation();

  std::shared_ptr<const VacationDataTable> dataTable;
  std::shared_ptr<MyService> service;
  QString userRule;
  QString userZone;
  QString userID;
  StatusRequest statusRequest = StatusRequest::loading;
  std::unique_ptr<TextEditingController> reasonController;

 private:
  struct Request {
    QString requesterId;
    QString name;
    QString days;
    QString id;
  };
  static std::optional<Request> requestAt(const VacationDataTable* rows, int row);
  QString deciderName() const;
  QCoro::Task<> approveRequest(Request request);
  QCoro::Task<> refuseRequest(Request request, QString reason);

  LatestLoad loads_;
};
