// The download and open of a stored invoice PDF: only plain PDF names,
// kept only when whole, a copy in the Documents folder opened without a
// request, one busy mark a file and the one progress figure.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "file_mode.h"
#include "invoice_fixture.h"
#include "model/function/download_and_open.h"
#include "services/answer_limits.h"

namespace {

const QByteArray kInvoicePdf = "%PDF-1.4\n% a stored invoice\n%%EOF\n";

class InvoiceDownloadTest : public InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    savedLimits_ = AnswerLimits::current();
    check_ = open<CheckInvoiceView>("/CheckInvoiceView");
    ASSERT_NE(check_, nullptr);
    takeSnacks();
  }
  void TearDown() override {
    AnswerLimits::current() = savedLimits_;
    InvoiceTest::TearDown();
  }

  // The fake's path of the stored file `name`, as a correct address reaches it.
  static QString storedPath(const QString& name) {
    return storedFileUrl(kInvoicePdfFolder, name).path();
  }

  // Downloads and opens `name` as "View PDF" does, and waits for the end.
  void download(const QString& name) {
    awaitTask(check_->controller()->downloadAndOpenFile(kInvoicePdfFolder, name));
  }

  int storedRequests() const {
    int count = 0;
    for (const FakeBackend::Request& request : backend_.requests()) {
      count += request.path.startsWith(kInvoicePdfFolder) ? 1 : 0;
    }
    return count;
  }

  // Every file and folder of the Documents folder but the record store's.
  static QStringList documents() {
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QStringList names = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.removeIf([](const QString& name) { return !name.contains(".pdf", Qt::CaseInsensitive); });
    return names;
  }

  CheckInvoiceView* check_ = nullptr;
  AnswerLimits savedLimits_;
};

TEST_F(InvoiceDownloadTest, OnlyPlainPdfNamesAreFetched) {
  // Too long for the file system too: 300 letters, and 130 letters of two bytes each.
  const QString arabic = QString(128, QChar(0x0641)) + ".pdf";
  for (const QString& name : {QString("../x.pdf"), QString("a/b.pdf"), QString("a\\b.pdf"),
                              QString(), QString("."), QString(".."), QString("x.sh"),
                              QString(".pdf/"), QString(296, QLatin1Char('n')) + ".pdf", arabic}) {
    download(name);
    EXPECT_EQ(takeSnacks(), QStringList{"Failed to open file, Please try again later"})
        << name.toStdString();
  }
  EXPECT_EQ(storedRequests(), 0);
  EXPECT_EQ(documents(), QStringList());
  EXPECT_TRUE(FileOpener::recorded().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(documentsPath("")).absolutePath() + "/x.pdf"));
}

TEST_F(InvoiceDownloadTest, AWholeAnswerIsSavedUnderItsNameAndOpened) {
  const QString arabic = QString::fromUtf16(u"\u0641\u0627\u062A\u0648\u0631\u0629 #7 \u0627.pdf");
  // The longest name the file system holds: 255 bytes.
  for (const QString& name : {QString("X.PDF"), arabic, QString(251, QLatin1Char('n')) + ".pdf"}) {
    backend_.answer(storedPath(name), {.body = kInvoicePdf, .contentType = "application/pdf"});
    download(name);
    EXPECT_EQ(takeSnacks(), QStringList()) << name.toStdString();
    QFile saved(documentsPath(name));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(saved.readAll(), kInvoicePdf);
    EXPECT_EQ(fileMode(documentsPath(name)), 0600);
    EXPECT_EQ(FileOpener::recorded().last(), documentsPath(name));
  }
  // Each reached its file: "#" and the blanks travelled percent-encoded.
  EXPECT_EQ(storedRequests(), 3);

  // Present already: opened at once, whatever its age, with no request.
  FileOpener::clearRecorded();
  download("X.PDF");
  EXPECT_EQ(storedRequests(), 3);
  EXPECT_EQ(FileOpener::recorded(), QStringList{documentsPath("X.PDF")});
  EXPECT_TRUE(check_->controller()->isDownloading.isEmpty());
}

TEST_F(InvoiceDownloadTest, AFailedFetchLeavesNothing) {
  const struct {
    const char* what;
    FakeBackend::Answer answer;
  } cases[] = {
      {"not found", {.status = 404, .body = "no such file"}},
      {"a cut body",
       {.body = kInvoicePdf.repeated(500), .behaviour = FakeBackend::Behaviour::cutBody}},
      {"a stall", {.body = kInvoicePdf, .behaviour = FakeBackend::Behaviour::headersThenStall}},
  };
  TimeLimits::current().transferStallMs = 400;
  for (const auto& c : cases) {
    backend_.answer(storedPath("gone.pdf"), c.answer);
    download("gone.pdf");
    EXPECT_EQ(takeSnacks(), QStringList{"Failed to open file, Please try again later"}) << c.what;
    EXPECT_EQ(documents(), QStringList()) << c.what;
    EXPECT_TRUE(FileOpener::recorded().isEmpty()) << c.what;
    EXPECT_TRUE(check_->controller()->isDownloading.isEmpty()) << c.what;
    EXPECT_EQ(check_->controller()->downloadProgress(), 0.0) << c.what;
  }
  // A folder of that name is no copy of the file.
  ASSERT_TRUE(QDir().mkpath(documentsPath("folder.pdf")));
  backend_.answer(storedPath("folder.pdf"), {.body = kInvoicePdf});
  download("folder.pdf");
  EXPECT_EQ(takeSnacks(), QStringList{"Failed to open file, Please try again later"});
  EXPECT_TRUE(FileOpener::recorded().isEmpty());
  EXPECT_TRUE(QFileInfo(documentsPath("folder.pdf")).isDir());
}

TEST_F(InvoiceDownloadTest, ABodyPastTheLimitKeepsNothing) {
  AnswerLimits::current().storedFileBytes = 64 * 1024;
  const auto generated = [](qint64 bytes, bool announced) {
    FakeBackend::Answer answer{.body = "%PDF-1.4\n", .contentType = "application/pdf"};
    answer.behaviour = FakeBackend::Behaviour::generated;
    answer.generatedBytes = bytes;
    answer.announceLength = announced;
    return answer;
  };
  const struct {
    const char* what;
    FakeBackend::Answer answer;
    bool kept;
  } cases[] = {
      {"announced past the limit", generated(4 << 20, true), false},
      {"past the limit, unannounced", generated(4 << 20, false), false},
      {"past the limit by a byte", generated((64 << 10) + 1, false), false},
      {"at the limit", generated(64 << 10, true), true},
  };
  for (const auto& c : cases) {
    QFile::remove(documentsPath("big.pdf"));
    FileOpener::clearRecorded();
    backend_.answer(storedPath("big.pdf"), c.answer);
    double reported = 0;
    {
      QObject listening;
      check_->controller()->downloadProgress.listen(
          &listening, [&](const double& value) { reported = std::max(reported, value); });
      download("big.pdf");
    }
    EXPECT_EQ(takeSnacks(),
              c.kept ? QStringList() : QStringList{"Failed to open file, Please try again later"})
        << c.what;
    EXPECT_EQ(documents(), c.kept ? QStringList{"big.pdf"} : QStringList()) << c.what;
    EXPECT_EQ(FileOpener::recorded().size(), c.kept ? 1 : 0) << c.what;
    if (!c.kept && c.answer.announceLength) {
      EXPECT_EQ(reported, 0.0) << c.what << ": nothing is taken in past an announced limit";
    }
    ASSERT_TRUE(runUntil([&] { return !backend_.busy(); })) << c.what;
  }
}

TEST_F(InvoiceDownloadTest, ABodyThatIsNoPdfIsNeverTakenForTheFile) {
  const QByteArray notPdf[] = {"<html><body>Please sign in to the hotel network</body></html>", "",
                               "%PD", "PDF-1.4 %PDF-"};
  for (const QByteArray& body : notPdf) {
    backend_.answer(storedPath("invoice_5.pdf"), {.body = body, .contentType = "text/html"});
    const int before = storedRequests();
    // Each tap asks again: nothing was kept to be taken for the file.
    for (int tap = 0; tap < 2; ++tap) {
      download("invoice_5.pdf");
      EXPECT_EQ(takeSnacks(), QStringList{"Failed to open file, Please try again later"})
          << body.constData();
    }
    EXPECT_EQ(storedRequests(), before + 2) << body.constData();
    EXPECT_EQ(documents(), QStringList()) << body.constData();
    EXPECT_TRUE(FileOpener::recorded().isEmpty()) << body.constData();
  }
  // A file of other content at the name may be the user's own: it is opened
  // as it is and nothing is fetched over it.
  QFile page(documentsPath("invoice_5.pdf"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write(notPdf[0]);
  page.close();
  backend_.answer(storedPath("invoice_5.pdf"), {.body = kInvoicePdf});
  const int before = storedRequests();
  download("invoice_5.pdf");
  EXPECT_EQ(takeSnacks(), QStringList());
  EXPECT_EQ(storedRequests(), before);
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_EQ(page.readAll(), notPdf[0]);
  EXPECT_EQ(FileOpener::recorded(), QStringList{documentsPath("invoice_5.pdf")});
}

TEST_F(InvoiceDownloadTest, TheCardShowsTheProgressWhileItsFileIsFetched) {
  backend_.answerJson(kCheck, successWith({invoiceRow(4), invoiceRow(3)}));
  pressBusy(check_->checkButton());
  ASSERT_NE(check_->cardAt(1), nullptr);
  ASSERT_EQ(check_->cards().size(), 2);
  const struct {
    bool sendLength;
    QString halfway;
  } cases[] = {{false, "0%"}, {true, "50%"}};
  for (const auto& c : cases) {
    QFile::remove(documentsPath("invoice_4.pdf"));
    backend_.answer(storedPath("invoice_4.pdf"),
                    // Large enough that the pieces reach the reply one by one.
                    {.body = QByteArray(400000, 'p').prepend("%PDF-"),
                     .behaviour = FakeBackend::Behaviour::trickle,
                     .chunks = 2,
                     .chunkGapMs = 700,
                     .sendLength = c.sendLength});
    cardButton(check_->cards()[0], "viewPdf")->click();
    ASSERT_TRUE(runUntil([&] {
      return check_->cards()[0]->findChild<QLabel*>("invoicePdfProgress")->text() == c.halfway &&
             check_->cards()[0]->actions().pdfBusy;
    })) << c.halfway.toStdString()
        << " shows "
        << check_->cards()[0]->findChild<QLabel*>("invoicePdfProgress")->text().toStdString()
        << (check_->cards()[0]->actions().pdfBusy ? " busy" : " idle") << " after "
        << storedRequests() << " requests, " << takeSnacks().join(" / ").toStdString();
    // Only that card waits; the other keeps its button.
    EXPECT_NE(cardButton(check_->cards()[1], "viewPdf"), nullptr);
    EXPECT_EQ(cardButton(check_->cards()[0], "viewPdf"), nullptr);
    ASSERT_TRUE(runUntil([&] { return check_->controller()->isDownloading.isEmpty(); }));
    EXPECT_NE(cardButton(check_->cards()[0], "viewPdf"), nullptr);
    EXPECT_EQ(FileOpener::recorded().last(), documentsPath("invoice_4.pdf"));
  }
}

}  // namespace
