// Multipart uploads, the invoice export list and the reachability probe.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include "await.h"
#include "control/crud_update.h"
#include "control/crud_upload.h"
#include "model/function/check_net.h"
#include "requests_fixture.h"
#include "state/async.h"
#include "test_limits.h"

namespace {

const char kOk[] = R"({"status":"success"})";
const char kUploadUnexpected[] = "An unexpected error occurred. Please try again later.";

class Uploads : public RequestsTest {
 protected:
  // A file in the temporary folder, described as the picker does (with a stream).
  PickedFile picked(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what is still buffered, so the second QFile opened on this path sees all
    // the bytes.
    file.close();
    auto stream = std::make_shared<QFile>(path);
    EXPECT_TRUE(stream->open(QIODevice::ReadOnly));
    // The stream is a shared pointer, so it outlives this function and copies of the PickedFile
    // that keep it share one read position.
    return {name, bytes.size(), path, stream};
  }

  // The names in the order the backend received the parts, so that a comparison checks order as
  // well as presence.
  static QStringList partNames(const FakeBackend::Request& request) {
    QStringList names;
    for (const FakeBackend::Part& part : request.parts) {
      names << part.name;
    }
    return names;
  }

  template <class T>
  static QString outcomeOf(QCoro::Task<T> task) {
    // Folds the three ways an upload can end into one string: an answer, an empty answer, or an
    // exception with its text. The tables can then compare them all alike.
    try {
      const auto answer = awaitTask(std::move(task));
      return answer ? QStringLiteral("value") : QStringLiteral("nothing");
    } catch (...) {
      return "error " + errorText(std::current_exception());
    }
  }

  // Holds the picked files for as long as the fixture lives. Two files picked under one name in a
  // test would overwrite each other.
  QTemporaryDir dir_;
};

TEST_F(Uploads, PartsGoInOrderWithTheirNamesAndAnArabicFileName) {
  backend_.answerStatus("/API/gallery/galleryinsert.php", 200, kOk);
  // The stored company differs from the dbName field passed below, so the test can tell which of
  // the two is sent.
  prefs().setString("company", "acme");
  const QString arabic = QString::fromUtf8("فاتورة مارس.pdf");
  const PickedFile document = picked(arabic, "%PDF-1.4 document bytes");
  // A lone 0xAB byte is not valid UTF-8, so content passed through a text conversion on its way
  // would arrive changed.
  const PickedFile image = picked("photo.jpg", QByteArray(70000, '\xAB'));

  const auto answer = awaitTask(CrudUpdate().uploadFile(
      "/API/gallery/galleryinsert.php", {{"title", "t"}, {"dbName", "other"}}, document, image));

  ASSERT_TRUE(answer);
  // Stops the test here if nothing was sent, since first() on an empty list is not allowed.
  ASSERT_EQ(backend_.requestsTo("/API/gallery/galleryinsert.php").size(), 1);
  const FakeBackend::Request sent = backend_.requestsTo("/API/gallery/galleryinsert.php").first();
  // dbName comes first although the caller lists title before it; the files follow the fields,
  // document before image.
  EXPECT_EQ(partNames(sent), QStringList({"dbName", "title", "file", "image"}));
  // The caller's own dbName wins over the stored company "acme".
  EXPECT_EQ(sent.parts[0].data, "other");
  EXPECT_FALSE(sent.parts[0].isFile());
  EXPECT_EQ(sent.parts[2].fileName, arabic);
  EXPECT_EQ(sent.parts[2].data, "%PDF-1.4 document bytes");
  EXPECT_EQ(sent.parts[2].contentType, "application/octet-stream");
  EXPECT_EQ(sent.parts[3].fileName, "photo.jpg");
  EXPECT_EQ(sent.parts[3].data, QByteArray(70000, '\xAB'));
}

TEST_F(Uploads, CrudUploadStreamsTheFileWithRisingProgress) {
  backend_.answerStatus("/API/drug_store/upload.php", 200, kOk);
  const QByteArray bytes(3 * 1024 * 1024, 'x');
  // 3 MiB is large enough for the upload to be reported in several steps, and the non-ASCII name
  // has to arrive intact as well.
  PickedFile file = picked(QString::fromUtf8("مخزون.xlsx"), bytes);
  file.readStream.reset();  // this client reads the path
  QList<QPair<qint64, qint64>> progress;

  const auto answer = awaitTask(CRUDUpload().uploadFileOnly(
      "/API/drug_store/upload.php", {{"count", 3}, {"note", QVariant()}}, file, std::nullopt,
      [&](qint64 sent, qint64 total) {
        progress.append({sent, total});
      }));

  ASSERT_TRUE(answer);
  const FakeBackend::Request sent = backend_.requests().first();
  EXPECT_EQ(partNames(sent), QStringList({"dbName", "count", "note", "file"}));
  // No dbName field is given here, yet the part is still sent, first, with the word null as its
  // text.
  EXPECT_EQ(sent.parts[0].data, "null");
  EXPECT_EQ(sent.parts[1].data, "3");
  // A null QVariant goes out as a part with empty data; it is neither dropped nor written as the
  // word null, unlike dbName above.
  EXPECT_EQ(sent.parts[2].data, "");
  EXPECT_EQ(sent.parts[3].fileName, QString::fromUtf8("مخزون.xlsx"));
  EXPECT_EQ(sent.parts[3].data, bytes);
  ASSERT_FALSE(progress.isEmpty());
  for (qsizetype i = 1; i < progress.size(); ++i) {
    // Equal neighbours are allowed: a step may repeat the count before it but may not fall back.
    EXPECT_GE(progress[i].first, progress[i - 1].first);
  }
  EXPECT_EQ(progress.last().first, progress.last().second);
  // The total is that of the whole multipart body, with boundaries, part headers and fields, so it
  // is larger than the file's 3145728 bytes.
  EXPECT_EQ(progress.last().second, sent.bodySize);
}

// One upload and all that it must leave behind: the result, the snackbar, the dialog and whether a
// request reached the backend. The name also becomes part of the test's name, so it must be unique
// and made of letters, digits and underscores.
struct UploadRow {
  const char* name;
  int status;  // 0: the backend's root does not answer
  const char* body;
  bool numberField;
  bool withStream;
  const char* result;  // "value", "nothing" or "error <start>"
  const char* snack;   // "" for none
  const char* dialog;  // "" for none
  bool sent;
};

class CrudUpdateUploads : public Uploads, public ::testing::WithParamInterface<UploadRow> {};

TEST_P(CrudUpdateUploads, ReportAsTheirTableSays) {
  const UploadRow& row = GetParam();
  if (row.status == 0) {
    // Points the client at a port where nothing listens, so the connection is refused and backend_
    // records no request.
    DeploymentSettings::instance().setApiBase(
        QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
  } else {
    backend_.answerStatus("/API/users/image.php", row.status, row.body);
  }
  PickedFile image = picked("me.png", "png bytes");
  if (!row.withStream) {
    // Leaves the name and path in place, so the missing stream is the one thing the upload can
    // fail on.
    image.readStream.reset();
  }
  FormFields fields{{"id", "4"}};
  if (row.numberField) {
    // A number where the client expects text. The row "NumberField" expects the field to be named
    // in the error and nothing to be sent.
    fields.append({"age", 30});
  }

  const QString result =
      outcomeOf(CrudUpdate().uploadImageOnly("/API/users/image.php", fields, image, "users"));

  // Compares the start alone, so a row may leave the rest of an error open, as "Unreachable" does
  // with plain "error".
  EXPECT_TRUE(result.startsWith(QString::fromUtf8(row.result))) << result.toStdString();
  // Lets the event loop run on, so a snackbar shown slightly after the task has ended is seen,
  // above all where none is expected.
  runFor(20);
  // The empty string needs its own branch: every text starts with "", so startsWith would let an
  // unexpected snackbar pass.
  if (*row.snack) {
    EXPECT_TRUE(snackMessage().startsWith(QString::fromUtf8(row.snack)))
        << snackMessage().toStdString();
  } else {
    EXPECT_EQ(snackMessage(), "");
  }
  // Waits up to two seconds for an expected dialog and 50 ms where none may come. The outcome of
  // the wait is not checked here, because the comparison of texts below fails in either case.
  runUntil([&] { return navigator_->isDialogOnTop(); }, *row.dialog ? 2000 : 50);
  EXPECT_EQ(dialogTexts().toStdString(), row.dialog);
  // Rows with `sent` false must fail before a request reaches the backend; the others send exactly
  // one, so a silent second try would show.
  EXPECT_EQ(backend_.requestsTo("/API/users/image.php").size(), row.sent ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CrudUpdateUploads, ::testing::Values(
    UploadRow{"Answer200", 200, kOk, false, true, "value", "", "", true},
    UploadRow{"Unreachable", 0, "", false, true, "error", "",
              "No Internet | Please connect to the internet and try again", false},
    UploadRow{"Status500", 500, kOk, false, true, "nothing", "", "", true},
    UploadRow{"Status201", 201, kOk, false, true, "nothing", "", "", true},
    UploadRow{"EmptyBody", 200, "", false, true, "error", kUploadUnexpected, "", true},
    UploadRow{"HtmlPage", 200, "<html><body>Fatal</body></html>", false, true, "error", kUploadUnexpected,
              "", true},
    UploadRow{"AListNotAMap", 200, R"([{"status":"success"}])", false, true, "error", kUploadUnexpected,
              "", true},
    UploadRow{"NumberField", 200, kOk, true, true, "error", "The field \"age\" is not a text", "",
              false},
    UploadRow{"NoStream", 200, kOk, false, false, "error", "The file \"me.png\" has no byte stream",
              "", false}),
    [](const ::testing::TestParamInfo<UploadRow>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Uploads, CrudUploadFailures) {
  PickedFile file = picked("a.bin", "abc");
  // Makes a new client for each call but keeps the same file, so the cases below differ in what
  // the backend answers.
  auto upload = [&] { return outcomeOf(CRUDUpload().uploadFileOnly("/API/up.php", {}, file)); };

  backend_.answerStatus("/API/up.php", 201, kOk);
  // A 201 ends in an exception without a snackbar, whereas the 500 below gives nothing and tells
  // the user.
  EXPECT_EQ(upload(), "error Failed to upload file");
  EXPECT_EQ(snackMessage(), "");

  backend_.answerStatus("/API/up.php", 500, kOk);
  EXPECT_EQ(upload(), "nothing");
  EXPECT_EQ(snackMessage(), "Server error. Please try again later.");
  // Removes this snackbar so that the next check cannot read the message of the case before.
  OverlayHost::instance().clear();

  // An answer that cannot be read is "anything else"; its text stays off screen.
  backend_.answerStatus("/API/up.php", 200, "<b>Warning</b>: x in y.php" + QByteArray(kOk));
  EXPECT_EQ(upload(), "nothing");
  EXPECT_EQ(snackMessage(), kUploadUnexpected);
  OverlayHost::instance().clear();

  // Comes last, because from here on the client no longer reaches backend_ and scripted answers
  // would have no effect.
  DeploymentSettings::instance().setApiBase(
      QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
  EXPECT_EQ(upload(), "nothing");
  EXPECT_EQ(snackMessage(), "No internet connection. Please check your connection and try again.");
}

struct ExportRow {
  const char* name;
  int status;  // 0: refused
  const char* body;
  const char* result;  // "rows N" or the error's start
  const char* snack;
};

class ExportList : public Uploads, public ::testing::WithParamInterface<ExportRow> {};

// The smallest record that will do: the table looks at how many rows come back, not at what they
// hold.
struct Invoice {
  int id = 0;
  static Invoice fromJson(const JsonObjectView& row) { return {row.value("id").toInt()}; }
};

TEST_P(ExportList, ReportsAsItsTableSays) {
  const ExportRow& row = GetParam();
  // The call below is given no path, so this one has to match the path the client uses by itself;
  // otherwise the scripted answer would not be found.
  const char path[] = "/API/drug_store/export/export_by_all.php";
  if (row.status == 0) {
    DeploymentSettings::instance().setApiBase(
        QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
  } else {
    backend_.answerStatus(path, row.status, row.body);
  }
  QList<QPair<qint64, qint64>> progress;

  QString result;
  try {
    const QList<Invoice> rows = awaitTask(CRUDUpload().fetchDataWithModelAndList<Invoice>(
        {{"from", "2025-1-1"}}, &Invoice::fromJson, [&](qint64 done, qint64 total) {
          progress.append({done, total});
        }));
    result = QStringLiteral("rows %1").arg(rows.size());
    // These checks run when the list was read; a failed one leaves the test at once. Rows that
    // expect an error go to the catch instead.
    ASSERT_EQ(backend_.requests().size(), 1);
    EXPECT_EQ(partNames(backend_.requests().first()), QStringList({"dbName", "from"}));
    EXPECT_EQ(backend_.requests().first().parts[0].data, "drug_store");
  } catch (...) {
    // Taken without a prefix: the "Error: " in the table belongs to the error's own text, unlike
    // the "error " that outcomeOf adds.
    result = errorText(std::current_exception());
  }

  EXPECT_TRUE(result.startsWith(QString::fromUtf8(row.result))) << result.toStdString();
  // The row "NotJson" answers with exactly this text, so an error that quoted the body would be
  // caught.
  EXPECT_FALSE(result.contains("<html>")) << "the answer's text is never a message";
  runFor(20);
  EXPECT_EQ(snackMessage().toStdString(), row.snack);
  for (const auto& step : progress) {
    // Qt reports a total of -1 when a length is unknown, and such a step must not reach the
    // caller. No steps at all is accepted, as for a refused connection.
    EXPECT_GT(step.second, 0);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ExportList, ::testing::Values(
    ExportRow{"Rows", 200, R"({"status":"success","data":[{"id":1},{"id":2}]})", "rows 2", ""},
    ExportRow{"Status201", 201, R"({"status":"success","data":[]})", "rows 0", ""},
    ExportRow{"Status404", 404, kOk, "Error: Something went wrong", "Something went wrong"},
    ExportRow{"NotJson", 200, "<html>", "Error: Failed to parse JSON from String", ""},
    ExportRow{"NotAnObject", 200, "[1]", "Error: Unexpected response format: list", ""},
    ExportRow{"FailStatus", 200, R"({"status":"fail"})", "Error: The file could not be uploaded",
              "The file could not be uploaded"},
    ExportRow{"DataNotList", 200, R"({"status":"success","data":7})",
              "Error: Expected list but got number", ""},
    ExportRow{"Refused", 0, "", "Error: ", ""}),
    [](const ::testing::TestParamInfo<ExportRow>& info) { return std::string(info.param.name); });
// clang-format on

using Probe = RequestsTest;

TEST_F(Probe, AnAnsweringBackendIsReachable) {
  EXPECT_TRUE(awaitTask(checkNet()));  // the root is not scripted: 404 still answers
  ASSERT_EQ(backend_.requests().size(), 1);
  // HEAD asks for the headers alone, so the probe need not load a page to learn that the backend
  // answers.
  EXPECT_EQ(backend_.requests().first().method, "HEAD");
  EXPECT_EQ(backend_.requests().first().path, "/");
}

TEST_F(Probe, ABackendThatNeverAnswersIsNotReachable) {
  // Shortened before the probe starts, so the test ends soon after the limit. Here the connection
  // is made and the answer stays away; in the next test the connection itself fails.
  TimeLimits::current().probeMs = kShortLimitMs;
  backend_.stall("/");
  EXPECT_FALSE(awaitTask(checkNet()));
}

TEST_F(Probe, ARefusedConnectionIsNotReachable) {
  DeploymentSettings::instance().setApiBase(
      QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
  EXPECT_FALSE(awaitTask(checkNet()));
}

}  // namespace
