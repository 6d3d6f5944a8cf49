/*
 * Runs the doctor searches and the actions on their result rows. The quick and the advanced search
 * both pass an endpoint and its fields to one shared method, which remembers them so that a
 * finished edit can repeat the search. Each search takes a load number, and only the latest
 * publishes its table or failure. The advanced form is validated and saved first, and its texts
 * then travel to the results screen as route arguments.
 */
#include "control/survey/searchcon.h"

#include <QJsonValue>
#include <exception>

#include "control/crud_update.h"
#include "control/decoded_list.h"
#include "control/my_service.h"
#include "control/survey/survey_row_actions.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"

SearchCon::SearchCon()
    : drname(std::make_unique<TextEditingController>()),
      zone(std::make_unique<TextEditingController>()),
      speciality(std::make_unique<TextEditingController>()),
      pharmacy(std::make_unique<TextEditingController>()),
      formKey(std::make_unique<FormKey>(AutovalidateMode::disabled)),
      service(Services::instance().get<MyService>()) {}

void SearchCon::onInit() {
  // Read once for the row menu; quickSearchResponse reads the preference again at each search.
  userZone = service->prefs().textOf(QStringLiteral("zone"));
}

QCoro::Task<> SearchCon::quickSearchResponse(QString searchTerm) {
  return search(QStringLiteral("/API/survey/quick_search.php"),
                {{QStringLiteral("zone"), service->prefs().get(QStringLiteral("zone"))},
                 {QStringLiteral("searchTerm"), searchTerm}});
}

QCoro::Task<> SearchCon::advancedSearchResponse(QString zone,
                                                QString name,
                                                QString pharmacy,
                                                QString speciality) {
  return search(QStringLiteral("/API/survey/advance_search.php"),
                {{QStringLiteral("zone"), zone},
                 {QStringLiteral("name"), name},
                 {QStringLiteral("pharmacy"), pharmacy},
                 {QStringLiteral("speciality"), speciality}});
}

QCoro::Task<> SearchCon::search(QString endpoint, FormFields fields) {
  auto self = shared_from_this();
  // Stored before the wait, so repeatSearch uses the latest request even if its answer failed.
  lastEndpoint_ = endpoint;
  lastFields_ = fields;
  // If search A begins and then B, A finds itself overtaken at the isLatest test and changes
  // nothing, even when its answer arrives last.
  const int load = searches_.begin();
  isSearching = true;
  update();
  using Table = std::shared_ptr<const SearchResponseTable>;
  const std::function<Table(QList<SurveyModel>)> build =
      measuredTable<SurveyModel, SearchResponseTable>([](QList<SurveyModel> doctors) {
        return std::make_shared<SearchResponseTable>(std::move(doctors),
                                                     SurveyTableLook::searchResults());
      });
  Table found;
  std::optional<StatusRequest> failure;
  try {
    found = co_await CrudUpdate().fetchBuiltWithModelAndList<SurveyModel, Table>(
        endpoint, fields, &SurveyModel::fromJson, build);
  } catch (const RequestError& error) {
    // Another status, or a transport failure or an unreadable answer after
    // its snackbar: no list. Only the first means nothing was found.
    if (error.kind() && *error.kind() != StatusRequest::fail) {
      failure = error.kind();
    }
  }
  // An overtaken search must leave isSearching alone too, as the later search is still running or
  // has already cleared it.
  if (!searches_.isLatest(load)) {
    co_return;
  }
  searchFailure = failure;
  // `found` is null after a failure, so the previous table does not stay on beside it.
  searchResponseTable = std::move(found);
  isSearching = false;
  update();
}

QCoro::Task<> SearchCon::searchResponse() {
  auto self = shared_from_this();
  if (!formKey->validate()) {
    status = Buttonstatus::error;
    update();
    co_return;
  }
  formKey->save();
  openResults();
}

QCoro::Task<> SearchCon::deletSurvey(QString id) {
  // deleteDoctor takes the controller by reference across its wait, so this coroutine has to keep
  // it alive.
  auto self = shared_from_this();
  update();
  if (co_await SurveyRowActions::deleteDoctor(*this, id)) {
    update();
  }
  update();
}

void SearchCon::openResults() {
  // The results route receives the speciality under the key `spe`, unlike the request field for
  // the same text.
  detach(openRoute(QStringLiteral("/AdvanceSearchResponseView"),
                   QVariantMap{{QStringLiteral("zone"), zone->text()},
                               {QStringLiteral("name"), drname->text()},
                               {QStringLiteral("pharmacy"), pharmacy->text()},
                               {QStringLiteral("spe"), speciality->text()}}));
}

void SearchCon::chooseZone(const QVariant& chosen) {
  zone->setText(chosen.toString());
}

void SearchCon::textEntered(const QString& text) {
  lastEnteredText = text;
  update();
}

std::optional<QString> SearchCon::validateZone(const QVariant& chosen) const {
  if (!chosen.isValid() || chosen.isNull()) {
    return QStringLiteral("This Is Required");
  }
  return std::nullopt;
}

std::optional<QString> SearchCon::validateTexts(const QString&) const {
  // The optional only records that a text came from one of the fields; the text handed to this
  // validator is not looked at.
  if (!lastEnteredText) {
    return QStringLiteral("Please fill either Name, Pharmacy or Speciality");
  }
  return std::nullopt;
}

QStringList SearchCon::menuEntries(const SearchResponseTable& rows, int row) const {
  if (!SurveyRowActions::zoneCovers(userZone, rows.cellText(row, QStringLiteral("zone")))) {
    return {};
  }
  return {SurveyRowActions::kEdit, SurveyRowActions::kAnalysis, SurveyRowActions::kDelete};
}

void SearchCon::chooseEntry(const QString& value,
                            std::shared_ptr<const SurveyDataTable> rows,
                            int row) {
  // The entry is tested against the row once more, so a value that menuEntries does not offer for
  // it never runs.
  if (!rows || row < 0 || row >= rows->rowCount() || !menuEntries(*rows, row).contains(value)) {
    return;
  }
  // Both handlers hold `self`, so the controller lives for as long as the edit form or the dialog
  // may still call them.
  auto self = this->self<SearchCon>();
  SurveyRowActions::choose(self, value, std::move(rows), row,
                           {[self] { return self->repeatSearch(); },
                            [self](const QString& id) { detach(self->deletSurvey(id)); }});
}

QCoro::Task<> SearchCon::repeatSearch() {
  return search(lastEndpoint_, lastFields_);
}
