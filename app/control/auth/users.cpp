/*
 * Loads the colleague rows once at onInit and then searches them in memory. getData replaces data,
 * lowerNames_ and filtered together, and filterData rebuilds filtered from the other two. data and
 * lowerNames_ are parallel lists: entry i of one belongs to entry i of the other, so they must
 * change together.
 */
#include "users.h"

#include <QJsonArray>
#include <QJsonObject>
#include <tuple>
#include <utility>

#include "control/crud.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/users/user_row.h"
#include "state/async.h"
#include "state/off_ui_thread.h"
#include "state/services.h"
#include "state/session.h"

UsersView::UsersView()
    : usersData(Services::instance().get<Crud>(), Services::instance().get<MyService>()),
      search(std::make_unique<TextEditingController>()) {}

void UsersView::onInit() {
  detach(getData());
}

QCoro::Task<> UsersView::getData() {
  auto self = this->self<UsersView>();
  statusRequest = StatusRequest::loading;
  update();
  std::optional<RequestResult<ColleagueRows>> result;
  try {
    result = co_await usersData.getData();
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    // The rows could not be read.
  }
  // Still empty only when getData of usersData threw; a failure it returned carries its own status
  // instead.
  if (!result) {
    statusRequest = StatusRequest::fail;
  } else if (result->isFailure()) {
    statusRequest = result->failure();
  } else {
    statusRequest = StatusRequest::success;
    ColleagueRows read = std::move(*result).value();
    // The lists shown before (thousands of maps) are let go off the UI thread.
    auto formerRows = std::exchange(data, std::move(read.rows));
    auto formerNames = std::exchange(lowerNames_, std::move(read.lowerNames));
    // Must follow the exchange of data, whose new rows it copies. It shows them all, whatever text
    // the search last filtered by.
    auto formerShown = std::exchange(filtered, data);
    releaseOffUiThread(
        std::make_tuple(std::move(formerRows), std::move(formerNames), std::move(formerShown)));
  }
  update();
}

UsersView::~UsersView() {
  releaseOffUiThread(std::make_tuple(std::move(data), std::move(filtered), std::move(lowerNames_)));
}

void UsersView::filterData(const QString& text) {
  filtered.clear();
  if (text.isEmpty()) {
    filtered = data;
  } else {
    const QString needle = text.toLower();
    for (qsizetype i = 0; i < data.size(); ++i) {
      // The needle is in lower case like the names, so "AH" finds "Sahar". Rows without a name
      // appear only for the empty text.
      if (!lowerNames_[i].isEmpty() && lowerNames_[i].contains(needle)) {
        filtered.append(data[i]);
      }
    }
  }
  update();
}
