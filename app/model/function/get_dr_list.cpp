#include "model/function/get_dr_list.h"

#include <qcoro/qcorosignal.h>

#include <QJsonObject>
#include <QObject>
#include <exception>
#include <iterator>
#include <stdexcept>

#include "control/crud_error.h"
#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "state/async.h"
#include "state/session.h"
#include "vesko/vesko.h"

namespace {

// One download of the list, awaited by everyone of its session who asked
// while it ran.
class Download : public QObject {
  Q_OBJECT

 public:
  explicit Download(int number) : number(number), session(Session::current()) {}

  void finish(std::exception_ptr failure) {
    error = std::move(failure);
    done = true;
    emit finished();
  }

  const int number;
  // A download of a former user writes nothing and is joined by nobody else.
  const quint64 session;
  bool done = false;
  std::exception_ptr error;

 signals:
  void finished();
};

// The latest download, and how many have been started.
std::shared_ptr<Download> latest;
int started = 0;

using Doctors = std::vector<std::shared_ptr<DrnameForTest>>;

Doctors asDoctors(QList<std::shared_ptr<DrnameForTest>> read) {
  return Doctors(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
}

QCoro::Task<> downloadOnce() {
  const quint64 session = Session::current();
  auto box = vesko::Vesko().box<DrnameForTest>("MyBox");
  // Emptied first: until a whole answer is stored, no old or partial list
  // passes for the current one.
  box->clear();
  const Preferences& prefs = myService().prefs();
  const FormFields fields{{QStringLiteral("myzone"), prefs.get(QStringLiteral("zone"))},
                          {QStringLiteral("dbName"), prefs.get(QStringLiteral("company"))}};
  const QString endpoint = QStringLiteral("/API/report/drname.php");
  // The rows become records off the UI thread; only their one write is left to it.
  const FromJson<std::shared_ptr<DrnameForTest>> doctor = &doctorOfRow;
  const std::function<Doctors(QList<std::shared_ptr<DrnameForTest>>)> keep = &asDoctors;
  // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression twice.
  QCoro::Task<RequestResult<Doctors>> fetching =
      CrudUpdate().newfetchBuiltOffUiThread<std::shared_ptr<DrnameForTest>, Doctors>(
          endpoint, fields, doctor, keep);
  RequestResult<Doctors> read = co_await std::move(fetching);
  Session::require(session);
  if (read.isFailure()) {
    if (read.failure() == StatusRequest::fail) {
      co_return;  // another status: the box stays empty
    }
    CrudUpdate::showFailure(read.failure());
    throw RequestError(QStringLiteral("The doctor list could not be downloaded"), read.failure());
  }
  Doctors doctors = std::move(read).value();
  if (!doctors.empty()) {
    vesko::Vesko().box<DrnameForTest>("MyBox")->addAll(std::move(doctors));
  }
}

QCoro::Task<> run(std::shared_ptr<Download> download) {
  std::exception_ptr error;
  try {
    co_await downloadOnce();
  } catch (...) {
    error = std::current_exception();
  }
  download->finish(error);
}

std::shared_ptr<Download> startDownload() {
  latest = std::make_shared<Download>(++started);
  detach(run(latest));
  return latest;
}

QCoro::Task<> awaitDownload(std::shared_ptr<Download> download) {
  if (!download->done) {
    co_await qCoro(download.get(), &Download::finished);
  }
  if (download->error) {
    std::rethrow_exception(download->error);
  }
}

// Running, and for the signed-in user: a former user's download, still
// waiting for its answer, is no list of the current one.
bool isRunning(const std::shared_ptr<Download>& download) {
  return download && !download->done && Session::isCurrent(download->session);
}

}  // namespace

std::shared_ptr<DrnameForTest> doctorOfRow(const JsonObjectView& row) {
  return std::make_shared<DrnameForTest>(DoctorFields::fromRow(row, DoctorFields::IdRule::scalar));
}

std::vector<std::shared_ptr<DrnameForTest>> doctorsOfRows(const QJsonArray& rows) {
  std::vector<std::shared_ptr<DrnameForTest>> doctors;
  doctors.reserve(static_cast<std::size_t>(rows.size()));
  for (const QJsonValue& row : rows) {
    doctors.push_back(
        std::make_shared<DrnameForTest>(DoctorFields::fromRow(row, DoctorFields::IdRule::scalar)));
  }
  return doctors;
}

void storeDoctorRows(vesko::BoxImpl<DrnameForTest>& box, const QJsonArray& rows) {
  box.clear();
  // Every row is read before anything is written.
  auto doctors = doctorsOfRows(rows);
  if (!doctors.empty()) {
    box.addAll(std::move(doctors));
  }
}

bool doctorDownloadRunning() {
  return latest && !latest->done;
}

QCoro::Task<> fetchDrAndStoreInVesko() {
  std::shared_ptr<Download> download = isRunning(latest) ? latest : startDownload();
  co_await awaitDownload(std::move(download));
}

QCoro::Task<> fetchDrAndStoreInVeskoAfterChange() {
  // Downloads numbered above this one started after the change.
  const int asked = started;
  while (isRunning(latest) && latest->number <= asked) {
    try {
      co_await awaitDownload(latest);
    } catch (...) {
      if (isSessionEnded(std::current_exception())) {
        throw;
      }
      // Its failure is its own callers'; this one downloads anew.
    }
  }
  std::shared_ptr<Download> download = isRunning(latest) ? latest : startDownload();
  co_await awaitDownload(std::move(download));
}

#include "get_dr_list.moc"
