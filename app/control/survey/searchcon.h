#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "control/decoded_list.h"
#include "control/form_encoder.h"
#include "control/status_request.h"
#include "control/survey/survey_data_table.h"
#include "model/design/button_download.h"
#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The doctor search: the advanced form (the home shell's Search tab and
// "/AdvanceSearchView"), the quick and the advanced results and the row
// actions of their grid. One instance serves whichever of these screens is
// built while it is registered (by the first of them, removed with that
// one's route). Only the latest search is shown: the answer of a search that
// a later one overtook is dropped. UI thread only.
class SearchCon : public Controller {
  Q_OBJECT

 public:
  SearchCon();

  // Reads userZone.
  void onInit() override;

  // Searches the user's zones (the preference `zone` as it stands) for
  // `searchTerm` in names and pharmacies.
  QCoro::Task<> quickSearchResponse(QString searchTerm);
  // Searches `zone` for the texts, each within its own column.
  QCoro::Task<> advancedSearchResponse(QString zone,
                                       QString name,
                                       QString pharmacy,
                                       QString speciality);
  // The advanced form's "Search": when the form is valid, opens the results
  // of its texts; otherwise `status` becomes error and the form redraws.
  QCoro::Task<> searchResponse();
  // Deletes the doctor; on "success" says so. The results stay as they are.
  QCoro::Task<> deletSurvey(QString id);

  // The advanced form.
  void chooseZone(const QVariant& zone);
  // A text typed into one of the three text fields.
  void textEntered(const QString& text);
  std::optional<QString> validateZone(const QVariant& zone) const;
  // Fails until something was typed into one of the three text fields.
  std::optional<QString> validateTexts(const QString& text) const;

  // The values of the menu entries for `row`: all three when the user's zones
  // cover the row's zone, none otherwise.
  QStringList menuEntries(const SearchResponseTable& rows, int row) const;
  // Runs the menu entry `value` on the row it was opened over; after an edit
  // that returns "done" the last search runs again.
  void chooseEntry(const QString& value, std::shared_ptr<const SearchResponseTable> rows, int row);

  std::unique_ptr<TextEditingController> drname;      // "Name"
  std::unique_ptr<TextEditingController> zone;        // the chosen zone
  std::unique_ptr<TextEditingController> speciality;  // "Speciality"
  std::unique_ptr<TextEditingController> pharmacy;    // "Pharmacy name"
  std::unique_ptr<FormKey> formKey;
  std::shared_ptr<MyService> service;
  Buttonstatus status = Buttonstatus::success;
  QString userZone;
  std::optional<QString> lastEnteredText;

  // The rows of the last search that finished with a list; null when it
  // ended without one (another status, a failure, a row that cannot be read).
  std::shared_ptr<const SearchResponseTable> searchResponseTable;
  // Why the last search found no list when it was not the backend's answer
  // (a transport failure, an answer that cannot be read): its status view is
  // shown in place of "no results". Empty otherwise.
  std::optional<StatusRequest> searchFailure;
  bool isSearching = false;

 private:
  QCoro::Task<> search(QString endpoint, FormFields fields);
  // Opens the results of the advanced form's texts.
  void openResults();
  // The last search again, after an edit.
  QCoro::Task<> repeatSearch();

  LatestLoad searches_;
  QString lastEndpoint_;
  FormFields lastFields_;
};
