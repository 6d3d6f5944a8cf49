// The invoice form's PDF of picked pictures against the fake backend: a
// second pick while a conversion runs and after it, with "Insert" pressed at
// each moment; a second conversion that fails; names too long for a file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "control/drug_store/invoice_upload_fields.h"
#include "drug_store_fixture.h"
#include "huge_picture.h"
#include "model/design/button_download.h"
#include "model/function/picture_rows.h"
#include "pdf_pages.h"
#include "picture_files.h"
#include "qt_print.h"
#include "state/session.h"

namespace {

class InvoicePictures : public DrugStoreTest {
 protected:
  BusyButton* insert() const { return form()->insertButton()->button(); }

  // Noise pictures of these sizes: each takes a while to compress, so that
  // their conversion still runs when the test goes on.
  QStringList slowPictures(const QList<QSize>& sizes) {
    QStringList paths;
    for (const QSize& size : sizes) {
      paths << dir_.filePath(
          QStringLiteral("noise-%1x%2.bmp").arg(size.width()).arg(size.height()));
      EXPECT_TRUE(picture_files::noise(paths.last(), size));
    }
    return paths;
  }

  // What the last upload sent as its file.
  QByteArray uploadedPdf() const {
    const auto requests = backend_.requestsTo(kInsert);
    for (const FakeBackend::Part& part :
         requests.isEmpty() ? QList<FakeBackend::Part>() : requests.last().parts) {
      if (part.isFile()) {
        return part.data;
      }
    }
    return {};
  }

  static QList<QSize> pageSizes(const QByteArray& pdf) {
    QList<QSize> sizes;
    for (const pdf_pages::Page& page : pdfPages(pdf)) {
      sizes << page.images;
    }
    return sizes;
  }

  // A form ready to send but for its pictures.
  void fillForPictures() {
    openForm();
    fillInvoice({{"Store A - البصرة", "17"}}, "10", {{"Alpha", "10"}});
  }

  void clickImageButton() { QTest::mouseClick(inForm<QWidget>("uploadImage"), Qt::LeftButton); }
  void clickInsert() { QTest::mouseClick(insert(), Qt::LeftButton); }

  // Back on the drug-store screen, the form gone for good.
  void leaveForm() {
    navigator_->replaceAll("/DrugStoreHome");
    ASSERT_TRUE(runUntil([&] { return form() == nullptr; }));
  }

  // Waits for the upload and the form's close after its success.
  bool uploaded() {
    return runUntil([&] {
      return backend_.requestsTo(kInsert).size() == 1 && !backend_.busy() &&
             navigator_->currentRoute() != "/DrugStoreFormView";
    });
  }
};

TEST_F(InvoicePictures, ASecondPickUploadsAWholePdfOfItsPagesOrNothing) {
  enum class SecondPick { afterTheFirst, whileTheFirstRuns };
  enum class Insert { whileTheSecondRuns, afterTheSecond, beforeTheSecondWhileTheTimeIsAsked };
  const struct {
    const char* name;
    SecondPick pick;
    Insert insert;
  } cases[] = {
      {"picked after, Insert while it runs", SecondPick::afterTheFirst, Insert::whileTheSecondRuns},
      {"picked after, Insert after it", SecondPick::afterTheFirst, Insert::afterTheSecond},
      {"picked after, Insert just before", SecondPick::afterTheFirst,
       Insert::beforeTheSecondWhileTheTimeIsAsked},
      {"picked during, Insert while it runs", SecondPick::whileTheFirstRuns,
       Insert::whileTheSecondRuns},
      {"picked during, Insert after it", SecondPick::whileTheFirstRuns, Insert::afterTheSecond},
  };
  const QStringList first = slowPictures({{1200, 900}, {900, 1200}});
  const QList<QSize> secondSizes{{1000, 1000}, {1300, 700}, {700, 1300}};
  const QStringList second = slowPictures(secondSizes);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    backend_.clearRequests();
    backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
    fillForPictures();
    FilePicker::answerNextMany(first);
    clickImageButton();
    ASSERT_TRUE(con()->isConverting);
    if (c.pick == SecondPick::afterTheFirst) {
      ASSERT_TRUE(runUntil([&] { return !con()->isConverting; }));
      ASSERT_TRUE(con()->invoiceFile.has_value());
    }
    if (c.insert == Insert::beforeTheSecondWhileTheTimeIsAsked) {
      clickInsert();
      ASSERT_EQ(insert()->state(), BusyButton::State::running);
    }
    FilePicker::answerNextMany(second);
    if (c.pick == SecondPick::whileTheFirstRuns) {
      // The block shows its waiting indicator: the pick comes from the controller.
      EXPECT_FALSE(inForm<QWidget>("uploadImage")->isVisible());
      detach(con()->pickImagesAndConvertToPdf());
    } else {
      clickImageButton();
    }
    ASSERT_TRUE(con()->isConverting);
    if (c.insert == Insert::whileTheSecondRuns) {
      EXPECT_EQ(insert()->look().text, "Please wait...");
      EXPECT_TRUE(insert()->isDisabledAction());
      clickInsert();
      EXPECT_EQ(insert()->state(), BusyButton::State::idle) << "the press does nothing";
    }
    ASSERT_TRUE(runUntil([&] { return !con()->isConverting; }));
    if (c.insert != Insert::beforeTheSecondWhileTheTimeIsAsked) {
      runFor(50);
      EXPECT_TRUE(backend_.requestsTo(kInsert).isEmpty()) << "nothing sent while it ran";
      EXPECT_EQ(insert()->look().text, "Insert");
      clickInsert();
    }
    ASSERT_TRUE(uploaded()) << snacks_.join(" / ").toStdString();
    const QByteArray pdf = uploadedPdf();
    EXPECT_EQ(pageSizes(pdf), secondSizes);
    EXPECT_TRUE(pdf.endsWith("%%EOF\n")) << "whole";
    EXPECT_TRUE(dialogTexts().contains("The invoice has been successfully uploaded"));
    // No draft is left behind in the folder.
    EXPECT_EQ(QDir(outgoingFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    leaveForm();
  }
}

// "Insert" waits for the network time and then for a conversion under way;
// a form left during either wait uploads nothing and shows nothing over the
// screen the user went back to.
TEST_F(InvoicePictures, AFormLeftWhileInsertWaitsUploadsNothing) {
  enum class Wait { time, conversion };
  for (const Wait wait : {Wait::time, Wait::conversion}) {
    SCOPED_TRACE(wait == Wait::time ? "the network time" : "a conversion");
    backend_.clearRequests();
    backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
    fillForPictures();
    attachPictures(pictures({{40, 30}}));
    const std::shared_ptr<DurgStoreFormCon> held = con()->self<DurgStoreFormCon>();
    const int asked = sntp_.requestsSeen();
    if (wait == Wait::time) {
      sntp_.setDelayMs(400);
      clickInsert();
      ASSERT_TRUE(runUntil([&] { return sntp_.requestsSeen() > asked; }));
    } else {
      // Pressed while the time is asked, so that the pick after it runs
      // when the time has come.
      clickInsert();
      FilePicker::answerNextMany(slowPictures({{2400, 1800}, {2400, 1800}}));
      clickImageButton();
      ASSERT_TRUE(held->isConverting);
      ASSERT_TRUE(runUntil([&] { return sntp_.requestsSeen() > asked; }));
      runFor(50);  // the time's answer: Insert now waits for the conversion
      ASSERT_TRUE(held->isConverting);
    }
    leaveForm();
    ASSERT_TRUE(runUntil([&] { return !held->isConverting; }));
    runFor(wait == Wait::time ? 800 : 100);
    sntp_.setDelayMs(0);
    EXPECT_TRUE(backend_.requestsTo(kInsert).isEmpty());
    EXPECT_EQ(navigator_->routeNames(), QStringList{"/DrugStoreHome"});
    EXPECT_TRUE(dialogs().isEmpty()) << dialogs().join(" / ").toStdString();
    EXPECT_TRUE(snacks_.isEmpty()) << snacks_.join(" / ").toStdString();
  }
}

TEST_F(InvoicePictures, AFailedSecondConversionKeepsTheFirstPdfAttachedAndUploadable) {
  const QString text = dir_.filePath("notes.png");
  QFile notes(text);
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("not a picture");
  notes.close();
  const QString cut = dir_.filePath("cut.png");
  ASSERT_TRUE(picture_files::pngHeaderOnly(cut, {8160, 6120}));
  const struct {
    QString picture;
    QString snack;
  } cases[] = {
      {text, "The file notes.png is not a readable image"},
      {cut, "The file cut.png is not a readable image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.snack.toStdString());
    backend_.clearRequests();
    fillForPictures();
    attachPictures(pictures({{40, 30}, {30, 60}}));
    const QString attached = *con()->invoiceFile;
    QFile file(attached);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    snacks_.clear();

    FilePicker::answerNextMany({pictures({{50, 50}}).first(), c.picture});
    con()->pressImageButton();
    ASSERT_TRUE(runUntil([&] { return !con()->isConverting && !snacks_.isEmpty(); }));
    EXPECT_EQ(snacks_, QStringList{c.snack});
    EXPECT_EQ(con()->invoiceFile, attached);
    EXPECT_TRUE(inForm<QWidget>("invoiceFileName")->isVisible());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the attached PDF is untouched";
    file.close();
    EXPECT_EQ(QDir(outgoingFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(attached).fileName()});

    backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
    clickInsert();
    ASSERT_TRUE(uploaded()) << snacks_.join(" / ").toStdString();
    EXPECT_EQ(uploadedPdf(), before);
    leaveForm();
  }
}

// A PNG of 12000 x 12000 goes into the invoice's PDF at the page's
// resolution (decoded a row at a time), never refused for its size.
TEST_F(InvoicePictures, AHugePngGoesIntoThePdfAtThePagesResolution) {
  const QString huge = dir_.filePath("huge.png");
  QFile file(huge);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(hugePalettePng(12000));
  file.close();
  backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
  fillForPictures();
  FilePicker::answerNextMany({huge});
  clickImageButton();
  ASSERT_TRUE(runUntil([&] { return !con()->isConverting; }, 60000));
  ASSERT_TRUE(con()->invoiceFile.has_value()) << snacks_.join(" / ").toStdString();
  clickInsert();
  ASSERT_TRUE(uploaded()) << snacks_.join(" / ").toStdString();
  EXPECT_EQ(pageSizes(uploadedPdf()), QList<QSize>{QSize(2396, 3425)});
  leaveForm();
}

// A conversion that ends after its account signed out puts nothing into the
// outgoing folder: the attached PDF of that name stays as it was.
TEST_F(InvoicePictures, AConversionEndedAfterSignOutWritesNothing) {
  fillForPictures();
  attachPictures(pictures({{40, 30}}));
  const QString attached = *con()->invoiceFile;
  QFile file(attached);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();

  FilePicker::answerNextMany(slowPictures({{2400, 1800}, {2400, 1800}}));
  con()->pressImageButton();
  ASSERT_TRUE(runUntil([&] { return con()->isConverting; }));
  Session::end();
  ASSERT_TRUE(runUntil([&] { return !con()->isConverting; }));
  runFor(50);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  file.close();
  EXPECT_EQ(QDir(outgoingFolder()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QFileInfo(attached).fileName()});
}

TEST(InvoicePictureRows, ASmallerPageAveragesThePixelsEachOneCovers) {
  const auto grey = [](std::initializer_list<std::initializer_list<int>> rows) {
    QImage image(int(rows.begin()->size()), int(rows.size()), QImage::Format_RGB32);
    int y = 0;
    for (const auto& row : rows) {
      int x = 0;
      for (int value : row) {
        image.setPixel(x++, y, qRgb(value, value, value));
      }
      ++y;
    }
    return image;
  };
  QImage clear(2, 1, QImage::Format_ARGB32);
  clear.setPixel(0, 0, qRgba(0, 0, 0, 0));
  clear.setPixel(1, 0, qRgba(0, 0, 0, 255));
  const struct {
    const char* name;
    QImage picture;
    QSize size;
    QList<QList<int>> expected;  // the red channel, row by row
  } cases[] = {
      {"the same size", grey({{10, 20}, {30, 40}}), {2, 2}, {{10, 20}, {30, 40}}},
      {"a checkerboard to one pixel", grey({{0, 255}, {255, 0}}), {1, 1}, {{128}}},
      // Columns 0 and 2 fall whole into one target column each, column 1 half in each.
      {"three columns to two", grey({{0, 90, 180}}), {2, 1}, {{30, 150}}},
      {"three rows to two", grey({{0}, {90}, {180}}), {1, 2}, {{30}, {150}}},
      {"transparency on white paper", clear, {1, 1}, {{128}}},
      {"never larger than the picture", grey({{7}}), {3, 3}, {{7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PictureRows rows(c.picture, c.size);
    QList<QList<int>> seen;
    for (int y = 0; y < c.expected.size(); ++y) {
      const uchar* row = rows.next();
      QList<int> reds;
      for (int x = 0; x < c.expected[y].size(); ++x) {
        reds << row[x * 3];
        EXPECT_EQ(row[x * 3 + 1], row[x * 3]) << "grey stays grey";
      }
      seen << reds;
    }
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(InvoicePdfName, ALongNameIsCutBetweenLettersAndKeepsItsEnd) {
  const QString arabic = QString::fromUtf8("صيدلية");  // 6 letters, 12 bytes
  // A letter with its vowel mark: two code points, one letter of 4 bytes.
  const QString marked = QString::fromUtf8("بَ");
  const struct {
    const char* name;
    QString pharmacy;
    QString zone;
    QString expected;
  } cases[] = {
      {"300 Latin letters", QString(300, QLatin1Char('a')), "البصرة",
       QString(233, QLatin1Char('a')) + "-البصرة-4711.pdf"},
      {"300 Arabic letters", arabic.repeated(50), "Basra", arabic.repeated(20) + "-Basra-4711.pdf"},
      // 242 bytes are left for the name: a cut between code points would keep a bare letter.
      {"letters with marks", marked.repeated(150), "Bas", marked.repeated(60) + "-Bas-4711.pdf"},
      {"a long zone", "Al Shifa", QString(300, QLatin1Char('z')),
       "Al-Shifa-" + QString(237, QLatin1Char('z')) + "-4711.pdf"},
      {"both long", QString(300, QLatin1Char('a')), QString(300, QLatin1Char('z')),
       QString(123, QLatin1Char('a')) + "-" + QString(122, QLatin1Char('z')) + "-4711.pdf"},
      {"short", "Al Shifa", "Basra North", "Al-Shifa-Basra-North-4711.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = invoicePdfName(c.pharmacy, c.zone, "4711");
    EXPECT_EQ(name, c.expected);
    EXPECT_LE(name.toUtf8().size(), 255);
  }
}

TEST_F(InvoicePictures, APharmacyOf300LettersMakesAPdfThatEndsInItsId) {
  const QString longName = QString(300, QLatin1Char('L'));
  backend_.answerJson(kPharmacies, successWith({pharmacyRow(77, longName, "البصرة", "Al-Ashar")}));
  openForm();
  ASSERT_TRUE(chooseShown(inForm<DropMenuField>("pharmacy"), longName + " - Al-Ashar"));
  attachPictures(pictures({{40, 30}}));
  ASSERT_TRUE(con()->invoiceFile.has_value());
  const QString name = QFileInfo(*con()->invoiceFile).fileName();
  EXPECT_TRUE(name.endsWith("-البصرة-77.pdf")) << name.toStdString();
  EXPECT_LE(name.toUtf8().size(), 255);
  EXPECT_TRUE(QFile::exists(*con()->invoiceFile));
}

}  // namespace
