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

  // A choice whose list may still be downloading: asked again until it is made.
  static bool choose(App& app, const QString& verb, const QString& field, const QString& item) {
    for (int i = 0; i < 40; ++i) {
      const qsizetype from = app.err().size();
      app.send(verb + " " + field + " " + item);
      if (app.waitFor("chose", from, 1000) >= 0) {
        return true;
      }
      runFor(250);
    }
    return false;
  }

  // Asks `command` until its reply (after `prefix`) contains `text`.
  static bool replyHolds(App& app,
                         const QString& command,
                         const QString& prefix,
                         const QString& text,
                         int tries = 60) {
    for (int i = 0; i < tries; ++i) {
      if (app.reply(command, prefix).contains(text)) {
        return true;
      }
      runFor(200);
    }
    return false;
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
    for (int i = 0; i < 100; ++i) {
      if (app.reply("read invoiceFileName", "read invoiceFileName ").startsWith("=")) {
        return true;
      }
      runFor(200);
    }
    app.send("snack");
    runFor(200);
    return false;
  }

  // The invoice form on top: a pharmacy, two drug stores and their numbers,
  // "Bouns Percentage" and one row.
  void fillInvoice(App& app, const QString& first, const QString& second) {
    ASSERT_TRUE(choose(app, "formchoose", "pharmacy", kPharmacy)) << app.err().toStdString();
    ASSERT_TRUE(choose(app, "formchoose", "drugStores", "Shatt Al-Arab Drug Store - البصرة"));
    ASSERT_TRUE(choose(app, "formchoose", "drugStores", "Al-Rafidain Drug Store - البصرة"));
    runFor(200);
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
