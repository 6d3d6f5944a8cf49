// The doctor cache of the report form: one download at a time, all or
// nothing in the box, and the look-up over it.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QToolButton>

#include "control/auth/sign_out.h"
#include "model/function/get_dr_list.h"
#include "report_fixture.h"
#include "state/session.h"
#include "test_limits.h"
#include "vesko/file_system.h"
#include "widgets/date_picker.h"
#include "window_clicks.h"

namespace {

// The third pharmacy holds "ALI" in capitals, so a search for "ali" must find that doctor by
// pharmacy as well as the first by name.
QJsonArray threeDoctors() {
  return {doctorRow(1, "Dr. Ali Hassan", "Al-Shifa Pharmacy"),
          doctorRow(2, "Dr. Noor Jabbar", "Al-Noor Pharmacy"),
          doctorRow(3, "Dr. Yasmin Fadhel", "Zubair ALI Pharmacy")};
}

// The platform's files, whose writes fail while `failing` is set.
class FailingFiles : public vesko::FileSystem {
 public:
  bool failing = false;

  // Opening still works while `failing` is set. The handle gets the flag by reference, so a change
  // also reaches files that are already open.
  std::unique_ptr<vesko::FileHandle> open(const std::string& path, vesko::OpenMode mode) override {
    return std::make_unique<Handle>(native_->open(path, mode), failing);
  }
  bool fileExists(const std::string& p) override { return native_->fileExists(p); }
  bool directoryExists(const std::string& p) override { return native_->directoryExists(p); }
  void createDirectories(const std::string& p) override { native_->createDirectories(p); }
  bool removeFile(const std::string& p) override { return native_->removeFile(p); }
  void rename(const std::string& a, const std::string& b) override { native_->rename(a, b); }
  void flushDirectory(const std::string& p) override { native_->flushDirectory(p); }
  std::unique_ptr<vesko::FileLock> lockExclusive(const std::string& p) override {
    return native_->lockExclusive(p);
  }

 private:
  // Passes calls on to the real handle, except that a write may be refused. It refers to the flag
  // of the FailingFiles that made it and must not outlive that object.
  class Handle : public vesko::FileHandle {
   public:
    Handle(std::unique_ptr<vesko::FileHandle> inner, const bool& failing)
        : inner_(std::move(inner)), failing_(failing) {}
    std::size_t readAt(std::uint64_t o, void* b, std::size_t n) override {
      return inner_->readAt(o, b, n);
    }
    std::size_t writeAt(std::uint64_t o, const void* d, std::size_t n) override {
      // Checked before the inner write, so a refused write puts no bytes in the file.
      if (failing_) {
        throw vesko::FileSystemError("the disk is full", "", 28);
      }
      return inner_->writeAt(o, d, n);
    }
    std::uint64_t length() override { return inner_->length(); }
    void truncate(std::uint64_t l) override { inner_->truncate(l); }
    void flush() override { inner_->flush(); }

   private:
    std::unique_ptr<vesko::FileHandle> inner_;
    const bool& failing_;
  };
  std::shared_ptr<vesko::FileSystem> native_ = vesko::FileSystem::native();
};

class DoctorCacheTest : public ReportTest {
 protected:
  // A look-up through the controller, as the field asks it; its failure
  // is passed on.
  QStringList lookUp(const QString& text) {
    QStringList found;
    // Waits for the controller's task to end and keeps the order of its result, so callers can
    // compare whole lists.
    for (const auto& d : awaitTask(con()->getDataLoca(text))) {
      found << storedText(d->surveyName());
    }
    return found;
  }
};

TEST_F(DoctorCacheTest, TwoLookUpsWhileTheBoxIsEmptyShareOneDownload) {
  // The delay of 200 ms keeps the first download open long enough for the second look-up to start
  // during it.
  backend_.answer(kDrname,
                  {.body = QJsonDocument(success(threeDoctors())).toJson(), .delayMs = 200});
  openForm();
  // Shared ownership, because the detached coroutines may still run after a failed ASSERT has left
  // the test body.
  auto first = std::make_shared<QStringList>();
  auto second = std::make_shared<QStringList>();
  // The lambda captures nothing and takes its arguments by value. Parameters are copied into the
  // coroutine's frame, while captures would live in the lambda object, which may be gone when the
  // coroutine resumes.
  const auto collect = [](std::shared_ptr<DailyReporFormtCon> c, QString text,
                          std::shared_ptr<QStringList> into) -> QCoro::Task<> {
    for (const auto& d : co_await c->getDataLoca(text)) {
      into->append(storedText(d->surveyName()));
    }
  };
  auto owner = Services::instance().get<DailyReporFormtCon>();
  detach(collect(owner, "dr", first));
  // The second look-up must not start before the backend has the first request, or there would be
  // no running download for it to join.
  ASSERT_TRUE(waitForRequests(kDrname));
  detach(collect(owner, "dr", second));
  ASSERT_TRUE(first->isEmpty()) << "the second look-up starts while the download runs";
  // The query "dr" matches the names of the three doctors, so a look-up that got the whole
  // download has three results.
  ASSERT_TRUE(runUntil([&] { return first->size() == 3 && second->size() == 3; }));
  EXPECT_EQ(backend_.requestsTo(kDrname).size(), 1);
  EXPECT_EQ(doctorBox()->length(), 3u) << "each doctor once";
}

TEST_F(DoctorCacheTest, EveryFailureLeavesTheBoxEmptyAndTheNextLookUpAsks) {
  // `throws` tells whether the failure reaches the caller. An answer with another status or
  // without doctors ends quietly, but it leaves the box just as empty.
  struct Case {
    const char* name;
    std::function<void(FakeBackend&)> answer;
    bool throws;
  };
  const Case cases[] = {
      {"server error", [](FakeBackend& b) { b.answerStatus(kDrname, 500); }, true},
      {"dropped connection", [](FakeBackend& b) { b.drop(kDrname); }, true},
      {"time-out",
       [](FakeBackend& b) {
         // Applies to this case alone: generousLimits() at the top of the loop sets the limits
         // back for the next one.
         shortLimits();
         b.stall(kDrname);
       },
       true},
      {"another status",
       [](FakeBackend& b) {
         b.answerJson(kDrname, QJsonObject{{"status", "fail"}});
       },
       false},
      {"a row that cannot be read",
       [](FakeBackend& b) {
         // Three good rows come before the bad one. Were rows stored as they are read, those three
         // would stay in the box.
         QJsonArray rows = threeDoctors();
         rows.append(QJsonObject{{"survey_id", 9}, {"survey_name", QJsonArray{"a"}}});
         b.answerJson(kDrname, success(rows));
       },
       true},
      {"a row that is not a map",
       [](FakeBackend& b) {
         QJsonArray rows = threeDoctors();
         rows.append(5);
         b.answerJson(kDrname, success(rows));
       },
       true},
      {"success without doctors", [](FakeBackend& b) { b.answerJson(kDrname, success({})); },
       false},
  };
  openForm();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    backend_.clearRequests();
    // Undoes the short limits that the time-out case leaves behind.
    generousLimits();
    // The box starts out filled, so finding it empty afterwards proves that the failed reload
    // cleared it.
    cacheDoctors(threeDoctors());
    each.answer(backend_);
    // A reload empties the box first and keeps it empty.
    if (each.throws) {
      EXPECT_ANY_THROW(awaitTask(con()->fetchDrData()));
    } else {
      EXPECT_NO_THROW(awaitTask(con()->fetchDrData()));
    }
    EXPECT_TRUE(doctorBox()->isEmpty());
    // The loading flag must fall on failure too, not just after a good download.
    EXPECT_FALSE(con()->doctorsLoading());
    // Qt sends a request again once when its connection drops.
    const auto asked = backend_.requestsTo(kDrname).size();
    if (each.throws) {
      EXPECT_ANY_THROW(lookUp("dr"));
    } else {
      EXPECT_TRUE(lookUp("dr").isEmpty());
    }
    // Greater than, not exactly one more, since a dropped connection can bring a repeated request.
    EXPECT_GT(backend_.requestsTo(kDrname).size(), asked) << "the look-up asked again";
    EXPECT_TRUE(doctorBox()->isEmpty());
  }
}

TEST_F(DoctorCacheTest, AStoreErrorLeavesTheBoxEmpty) {
  // The box is deleted and the store set up again, so that the box opened below works on the
  // failing files.
  vesko::Vesko().deleteBoxFromDisk("MyBox");
  auto files = std::make_shared<FailingFiles>();
  vesko::Vesko().init(QDir(home_.path()).filePath("Documents").toStdString(), nullptr, files);
  vesko::Vesko().openBox<DrnameForTest>("MyBox");
  backend_.answerJson(kDrname, success(threeDoctors()));
  openForm();
  // Set after the box and the form are open, so the failure strikes the storing of the download
  // and not the set-up.
  files->failing = true;
  EXPECT_ANY_THROW(lookUp("dr"));
  EXPECT_TRUE(doctorBox()->isEmpty());
  files->failing = false;
  // The same answer is stored once writes work again. The earlier failure left nothing that passes
  // for a filled cache, hence the second request counted below.
  EXPECT_EQ(lookUp("noor"), QStringList{"Dr. Noor Jabbar"});
  EXPECT_EQ(backend_.requestsTo(kDrname).size(), 2);
}

// Three callers but two requests. The call after a change may not join the running download, whose
// answer may have been made before the new doctor was added; a later plain call may join the
// second one.
TEST_F(DoctorCacheTest, ADownloadAfterANewDoctorStartsWhenTheRunningOneHasEnded) {
  backend_.answer(kDrname,
                  {.body = QJsonDocument(success(threeDoctors())).toJson(), .delayMs = 150});
  auto ended = std::make_shared<int>(0);
  // Counts a task as ended when it finishes without an error. The task is moved into the
  // coroutine, which then owns it while waiting.
  const auto count = [](QCoro::Task<> task, std::shared_ptr<int> done) -> QCoro::Task<> {
    co_await std::move(task);
    ++*done;
  };
  detach(count(fetchDrAndStoreInVesko(), ended));
  ASSERT_TRUE(waitForRequests(kDrname, 1));
  detach(count(fetchDrAndStoreInVeskoAfterChange(), ended));
  // Shorter than the 150 ms the answer takes, so the first download is still running when the
  // requests are counted.
  runFor(50);
  EXPECT_EQ(backend_.requestsTo(kDrname).size(), 1) << "waits for the running download";
  ASSERT_TRUE(waitForRequests(kDrname, 2));
  detach(count(fetchDrAndStoreInVesko(), ended));  // joins the new one
  ASSERT_TRUE(runUntil([&] { return *ended == 3; }));
  EXPECT_EQ(backend_.requestsTo(kDrname).size(), 2);
  EXPECT_EQ(doctorBox()->length(), 3u);
}

// Leaves the optional empty while the task runs, then sets true if it ended with the session's own
// error and false for success or another error. It catches whatever is thrown, because no one
// waits for this coroutine.
QCoro::Task<> noteHowItEnds(QCoro::Task<> task, std::shared_ptr<std::optional<bool>> bySignOut) {
  try {
    co_await std::move(task);
    *bySignOut = false;
  } catch (...) {
    *bySignOut = isSessionEnded(std::current_exception());
  }
}

TEST_F(DoctorCacheTest, ADownloadAnsweredAfterSignOutWritesNothingAndTheNextUserAsksAnew) {
  // The answers are queued in order. The former user's request gets the three doctors after 400
  // ms, and the next user's request gets one other doctor without that delay, so the older answer
  // is due last.
  backend_.enqueue(kDrname,
                   {.body = QJsonDocument(success(threeDoctors())).toJson(), .delayMs = 400});
  backend_.enqueue(kDrname, {.body = QJsonDocument(success(QJsonArray{doctorRow(
                                                       7, "Dr. Sami Talib", "Al-Amal Pharmacy")}))
                                         .toJson()});
  auto former = std::make_shared<std::optional<bool>>();
  // The returned task is dropped. The coroutine has already started and goes on by itself, and its
  // outcome is read from `former`.
  noteHowItEnds(fetchDrAndStoreInVesko(), former);
  ASSERT_TRUE(waitForRequests(kDrname));
  // Must come while the first request is unanswered, which the wait above and the long delay make
  // sure of.
  endAccountSession(myService(), {"MyBox", "item"});

  // The next user's values are set after the session has ended and before the download, which
  // takes its database name from them.
  prefs().setString("id", "7");
  prefs().setString("company", "talvor");
  prefs().setString("zone", kBasra);
  awaitTask(fetchDrAndStoreInVesko());
  const auto requests = backend_.requestsTo(kDrname);
  ASSERT_EQ(requests.size(), 2) << "the next user's look-up joins no former download";
  // The second request carries the new company, so it was built from the next user's values.
  EXPECT_EQ(requests.last().formFields().first(), (QPair<QString, QString>{"dbName", "talvor"}));

  ASSERT_TRUE(runUntil([&] { return former->has_value(); }));
  EXPECT_TRUE(**former) << "the former download ends as its session did";
  // The former download may end before its answer is due. Waiting until the backend is idle, and a
  // little longer, gives a late write the chance to show in the box before it is read.
  runUntil([&] { return !backend_.busy(); });
  runFor(50);
  QStringList cached;
  for (const auto& d : doctorBox()->values()) {
    cached << storedText(d->surveyName());
  }
  EXPECT_EQ(cached, QStringList{"Dr. Sami Talib"});
}

TEST_F(DoctorCacheTest, LookUpMatchesNameOrPharmacyWithoutRegardToCase) {
  QJsonArray doctors = threeDoctors();
  // Accented Latin letters and an Arabic pharmacy show how text beyond ASCII is matched. Case is
  // ignored but accents count: "ÉLISE" finds this doctor and "elise" does not.
  doctors.append(doctorRow(4, "Dr. Élise Ñúñez", "صيدلية الرافدين"));
  cacheDoctors(doctors);
  openForm();
  struct Case {
    QString query;
    QStringList found;
  };
  // An empty query matches the whole cache, in the order the doctors were stored.
  const Case cases[] = {
      {"ali", {"Dr. Ali Hassan", "Dr. Yasmin Fadhel"}},  // the third by its pharmacy
      {"NOOR", {"Dr. Noor Jabbar"}},
      {"shifa", {"Dr. Ali Hassan"}},
      {"zzz", {}},
      {"ÉLISE", {"Dr. Élise Ñúñez"}},  // beyond ASCII
      {"ñúñ", {"Dr. Élise Ñúñez"}},
      {"elise", {}},
      {"الرافدين", {"Dr. Élise Ñúñez"}},
      {"", {"Dr. Ali Hassan", "Dr. Noor Jabbar", "Dr. Yasmin Fadhel", "Dr. Élise Ñúñez"}},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(lookUp(each.query), each.found) << each.query.toStdString();
  }
  EXPECT_TRUE(backend_.requestsTo(kDrname).isEmpty()) << "a filled cache asks nothing";
}

TEST_F(DoctorCacheTest, NothingFoundOffersAReloadThenTheNewDoctorForm) {
  // The answer never holds "zzz", so a reload cannot help. That leads from the first offer, to
  // reload, to the second, to add a doctor.
  backend_.answerJson(kDrname, success(threeDoctors()));
  openForm();
  typeDoctor("zzz");
  EXPECT_EQ(emptyViewText(), "No results found for \"zzz\"");
  auto* reload = emptyViewButton("reloadDoctors");
  ASSERT_TRUE(reload);
  reload->click();
  // The first request came from typing into a form with an empty box, the second from the reload
  // button.
  ASSERT_TRUE(waitForRequests(kDrname, 2));
  ASSERT_TRUE(runUntil([&] { return !con()->doctorsLoading(); }));
  // With the flag down, the next search without a result offers the new doctor form in place of
  // another reload.
  EXPECT_FALSE(con()->offerReload);

  typeDoctor("zzz");
  EXPECT_EQ(emptyViewText(), "No results found. Please add new doctors below.");
  auto* add = emptyViewButton("addNewDoctor");
  ASSERT_TRUE(add);
  add->click();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/surveyinsertview"; }));
  // Back from the form: nothing was added, nothing is downloaded.
  navigator_->back();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/dailyreportform"; }));
  // Time for an unwanted download to reach the backend before the requests are counted.
  runFor(100);
  EXPECT_EQ(backend_.requestsTo(kDrname).size(), 2);
  typeDoctor("zzz");
  add = emptyViewButton("addNewDoctor");
  ASSERT_TRUE(add);
  add->click();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/surveyinsertview"; }));
  // Closing with "done" reports an added doctor. That result, unlike the plain way back above,
  // starts the third download and clears the search text.
  navigator_->closeRoute(navigator_->topRouteId(), QStringLiteral("done"));
  ASSERT_TRUE(waitForRequests(kDrname, 3)) << "the list is downloaded with the new doctor";
  EXPECT_EQ(con()->doctorSearch.text(), "");
}

TEST_F(DoctorCacheTest, PickingASuggestionChoosesTheDoctorAndCancelClearsTheChoice) {
  cacheDoctors(threeDoctors());
  openForm();
  typeDoctor("noor");
  ASSERT_EQ(suggestionTitles(), QStringList{"Dr. Noor Jabbar"});
  EXPECT_EQ(form()->doctorLookUp()->typeAhead()->popup()->model()->rowAt(0).subtitle,
            "Al-Noor Pharmacy");
  // The index counts the suggestions shown, not the cached doctors: "noor" leaves one row, so 0 is
  // the second doctor, with the id 2.
  form()->doctorLookUp()->typeAhead()->pick(0);
  EXPECT_EQ(con()->chosenDoctor(), "Dr. Noor Jabbar");
  EXPECT_EQ(con()->doctorSearch.text(), "Dr. Noor Jabbar");
  EXPECT_EQ(con()->doctorId, "2");
  EXPECT_EQ(form()->doctorLookUp()->typeAhead()->lineEdit()->text(), "Dr. Noor Jabbar");
  auto* details = form()->findChild<QPushButton*>("showDoctorDetails");
  EXPECT_TRUE(details->isVisible());
  EXPECT_TRUE(form()->doctorLookUp()->clearButton()->isVisible());

  details->click();
  EXPECT_EQ(dialogTexts(),
            "Dr. Noor Jabbar | Class: A\nSpeciality: Cardiology\nPharmacy: Al-Noor Pharmacy\n"
            "Zone: البصرة\nRegion: Al-Ashar");
  // The details dialog is closed first, so the form is on top again when the choice is cleared.
  navigator_->closeRoute(navigator_->topRouteId());

  form()->doctorLookUp()->clearButton()->click();
  EXPECT_EQ(con()->chosenDoctor(), "");
  EXPECT_EQ(con()->doctorSearch.text(), "");
  EXPECT_FALSE(details->isVisible());
  EXPECT_FALSE(form()->doctorLookUp()->clearButton()->isVisible());
  EXPECT_EQ(con()->doctorId, "2") << "the other doctor fields stay";
}

// "Show Dr's Details" came with the doctor and pushed every later field 35 px
// down, so the next click landed between fields: it has its room from the start.
TEST_F(DoctorCacheTest, ChoosingADoctorMovesNoFieldBelowIt) {
  cacheDoctors(threeDoctors());
  openForm();
  QLineEdit* date = form()->findChild<QLineEdit*>("fieldDate");
  ASSERT_TRUE(date);
  // Waits until the field is on screen, since a place measured before the layout is done would be
  // worthless for the comparison.
  ASSERT_TRUE(runUntil([&] { return date->isVisible(); }));
  QWidget* window = date->window();
  // Measured against the window and not the parent, so a shift of a surrounding container is
  // noticed as well.
  const auto placeOf = [window](QWidget* widget) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
  };
  const QRect before = placeOf(date);
  auto* details = form()->findChild<QPushButton*>("showDoctorDetails");
  ASSERT_FALSE(details->isVisible());

  TypeAheadField* field = form()->doctorLookUp()->typeAhead();
  // Real clicks and keys instead of pick(), because the matter here is where a click lands.
  clickInWindow(field->lineEdit());
  QTest::keyClicks(field->lineEdit(), "noor");
  // The popup may be open before it has its results. The click needs a row to aim at, so the state
  // is awaited too.
  ASSERT_TRUE(runUntil([&] {
    return field->isPopupOpen() && field->popup()->state() == TypeAheadPopup::State::rows;
  }));
  QListView* rows = field->popup()->listView();
  // visualRect() is in the viewport's coordinates, so the click goes to the viewport and not to
  // the list itself.
  clickInWindow(rows->viewport(), rows->visualRect(rows->model()->index(0, 0)).center());
  ASSERT_TRUE(runUntil([&] { return con()->chosenDoctor() == "Dr. Noor Jabbar"; }));
  ASSERT_TRUE(runUntil([&] { return details->isVisible(); }));
  // Lets a pending layout run, so a late shift cannot slip past the comparison.
  runFor(50);
  EXPECT_EQ(placeOf(date), before);
  EXPECT_FALSE(placeOf(details).intersects(placeOf(date)));
  EXPECT_FALSE(placeOf(details).intersects(placeOf(field->lineEdit())));

  // The click aimed at the date field before the choice reaches it.
  clickInWindow(date);
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  auto* picker = navigator_->topPage()->findChild<DatePicker*>();
  ASSERT_TRUE(picker);
  picker->cancel();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
}

TEST_F(DoctorCacheTest, EditingTheChosenDoctorClearsTheChoiceAfterDone) {
  openForm();
  // Chosen directly, without a look-up. The box is empty and nothing has been asked of the
  // backend, which lets the last check prove that editing starts no download.
  con()->chooseDoctor(doctor(2, "Dr. Noor Jabbar", "Al-Noor Pharmacy"));
  form()->doctorLookUp()->leadingButton()->click();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/surveyedit"; }));
  const QVariantMap handed = Navigator::arguments().toMap();
  EXPECT_EQ(handed.value("isEdit"), true);
  EXPECT_EQ(handed.value("name"), "Dr. Noor Jabbar");
  EXPECT_EQ(handed.value("clas"), "A");
  EXPECT_EQ(handed.value("id"), "2");
  // "done" tells the form that the edit was saved. The choice is then cleared, as its values may
  // no longer match the doctor.
  navigator_->closeRoute(navigator_->topRouteId(), QStringLiteral("done"));
  ASSERT_TRUE(runUntil([&] { return con()->chosenDoctor().isEmpty(); }));
  EXPECT_EQ(con()->doctorName, "");
  EXPECT_TRUE(backend_.requestsTo(kDrname).isEmpty()) << "the cache is not downloaded again";
}

}  // namespace
