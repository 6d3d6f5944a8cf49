#pragma once

// The drug-store roads' fixture: the real bundle against its own sandbox
// under a private X server, the invoice form filled in as a user does, and
// the sandbox's invoices read back through SQLite.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <iostream>

#include "e2e_session.h"
#include "pdf_pages.h"
#include "sandbox_rows.h"

inline const QString kPharmacy = "Al-Shifa Pharmacy - Al-Ashar";
inline const QString kSupport =
    QString::fromUtf16(u" :\u062F\u0639\u0645 \u0627\u0636\u0627\u0641\u064A");
inline const QString kListNote = QString::fromUtf16(u"\u0643\u0634\u0641 \u0645\u0630\u062E\u0631");

class DrugStoreE2e : public BundleTest {
 protected:
  // What the application said, for a failed road.
  void TearDown() override {
    if (HasFailure() && shown_) {
      std::cout << shown_->err().toStdString() << std::endl;
    }
    BundleTest::TearDown();
  }

  App* signedIn(const QString& email, const QString& password) {
    shown_ = signIn(email, password);
    return shown_.get();
  }

  // A choice whose list may still be downloading: asked again while the
  // driver answers that the item is not there (yet), never while a choice
  // may still be on its way (a second tick would undo it).
  static bool choose(App& app, const QString& verb, const QString& field, const QString& item) {
    return askUntil(
        [&] { return app.firstOf(verb + " " + field + " " + item, {"chose", "no "}) == 0; }, 250);
  }

  // Asks `command` until its reply (after `prefix`) contains `text`.
  static bool replyHolds(App& app,
                         const QString& command,
                         const QString& prefix,
                         const QString& text) {
    return askUntil([&] { return app.reply(command, prefix).contains(text); }, 200);
  }

  // Pictures of noise, large enough that the upload reports its progress.
  QString picture(const QString& name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < width; ++x) {
        line[x] = qRgb(random->bounded(256), (x * 255) / width, (y * 255) / height);
      }
    }
    const QString path = pictures_.filePath(name);
    image.save(path, "JPG", 90);
    return path;
  }

  // Attaches the PDF of the two pictures; true once its name shows.
  bool attachPictures(App& app) {
    app.send("drugpictures " + picture("page1.jpg", 1600, 1200) + "|" +
             picture("page2.jpg", 1200, 1600));
    app.waitFor("drugpictures ready");
    app.send("click uploadImage");
    if (askUntil(
            [&] {
              return app.reply("read invoiceFileName", "read invoiceFileName ").startsWith("=");
            },
            200)) {
      return true;
    }
    app.reply("snack", "snack");  // for the failure's output
    return false;
  }

  // The invoice form on top: a pharmacy, two drug stores and their numbers,
  // "Bouns Percentage" and one row.
  void fillInvoice(App& app, const QString& first, const QString& second) {
    ASSERT_TRUE(choose(app, "formchoose", "pharmacy", kPharmacy)) << app.err().toStdString();
    ASSERT_TRUE(choose(app, "formchoose", "drugStores", "Shatt Al-Arab Drug Store - البصرة"));
    ASSERT_TRUE(choose(app, "formchoose", "drugStores", "Al-Rafidain Drug Store - البصرة"));
    app.send("drugnumber 0 " + first);
    app.send("drugnumber 1 " + second);
    app.send("type generalBounce 10");
    app.waitFor("typed into generalBounce");
  }

  // fillInvoice with one row of 'Cardiolol 50 mg' in `quantity` pieces.
  void fillOneRowInvoice(App& app,
                         const QString& first,
                         const QString& second,
                         const QString& quantity) {
    fillInvoice(app, first, second);
    app.send("click increment");
    ASSERT_TRUE(choose(app, "drugitem", "0", "Cardiolol 50 mg"));
    app.send("drugqty 0 " + quantity);
  }

  // Taps the range field `field`, picks `first` to `last` in its dialog and
  // waits until the field shows the range.
  static void pickRange(App& app, const QString& field, const QString& first, const QString& last) {
    app.send("formtap " + field);
    EXPECT_EQ(app.reply("rangeday " + first, "range day "), first);
    EXPECT_EQ(app.reply("rangeday " + last, "range day "), last);
    app.send("click dateRangeConfirm");
    const QString shown = "= " + first + " To " + last;
    EXPECT_EQ(answerOnce([&] { return app.reply("text " + field, "text " + field + " "); }, shown),
              shown);
  }

  // The invoices the sandbox holds once there are `count` of them.
  QList<QStringList> invoicesOnceCounted(qsizetype count) const {
    QList<QStringList> rows;
    runUntil([&] {
      rows = invoices();
      return rows.size() == count;
    });
    return rows;
  }

  QString database() const { return data_.path() + "/sandbox.sqlite"; }

  QList<QStringList> invoices() const {
    return rowsOf(
        database(),
        "SELECT invoice_pharmacy, invoice_drugstore_name, invoice_drugstore_id,"
        " invoice_general_bounce, invoice_items, invoice_by, invoice_notes,"
        " invoice_approve1, invoice_approve2, invoice_image, invoice_date_range"
        " FROM invoices WHERE invoice_image NOT LIKE 'invoice_seed_%' ORDER BY invoice_id");
  }

  int pagesOf(const QString& stored) const {
    QFile file(QDir(data_.path()).filePath("uploads/drug_store/" + stored));
    return file.open(QIODevice::ReadOnly) ? static_cast<int>(pdfPages(file.readAll()).size()) : -1;
  }

  QTemporaryDir pictures_;
  std::unique_ptr<App> shown_;
};
