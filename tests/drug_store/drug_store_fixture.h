#pragma once

// The drug-store screens on the shared screen fixture: a signed-in "talvor"
// representative of "البصرة", a time server, the file picker answered in
// advance and the file opener recording.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>

#include "await.h"
#include "control/drug_store/durg_store_form_con.h"
#include "fake_sntp.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/drop_menu_field.h"
#include "screen_actions.h"
#include "screen_fixture.h"
#include "services/outgoing_files.h"
#include "state/async.h"
#include "state/file_opener.h"
#include "state/file_picker.h"
#include "vesko/vesko.h"
#include "view/drug_store/drug_store_form_view.h"
#include "view/drug_store/invoice_row_view.h"
#include "widgets/drop_down_model.h"
#include "widgets/drop_down_panel.h"

inline QJsonObject successWith(const QJsonArray& rows) {
  return QJsonObject{{"status", "success"}, {"data", rows}};
}

inline QJsonObject drugStoreRow(const QJsonValue& id, const QString& name, const QJsonValue& zone) {
  return QJsonObject{{"drugstore_id", id}, {"drugstore_name", name}, {"drugstore_zone", zone}};
}

inline QJsonObject pharmacyRow(int id,
                               const QString& name,
                               const QString& zone,
                               const QString& region) {
  return QJsonObject{{"pharmacy_id", id},
                     {"pharmacy_name", name},
                     {"pharmacy_zone", zone},
                     {"pharmacy_region", region}};
}

inline QJsonObject productRow(const QString& name, const QString& price, const QJsonValue& stock) {
  return QJsonObject{{"pro_merg", name}, {"pro_price", price}, {"pro_stock", stock}};
}

class DrugStoreTest : public ScreenFixture {
 protected:
  static constexpr const char* kItems = "/API/drug_store/get_items.php";
  static constexpr const char* kDrugStores = "/API/drug_store/get_drugstore_name.php";
  static constexpr const char* kPharmacies = "/API/drug_store/pharmacy_data.php";
  static constexpr const char* kInsert = "/API/drug_store/insert_invoice.php";
  static constexpr const char* kInsertList = "/API/drug_store/insert_invoice_list.php";

  void SetUp() override {
    ScreenFixture::SetUp();
    savedServer_ = DeploymentSettings::instance().timeServer();
    DeploymentSettings::instance().setTimeServer(sntp_.address());
    prefs().setString("id", "21");
    prefs().setString("username", "Hassan Jaber");
    prefs().setString("company", "talvor");
    prefs().setString("zone", "البصرة");
    FilePicker::clearAnswers();
    FileOpener::recordInstead(true);
    FileOpener::clearRecorded();
    // Each snackbar is noted and closed, so that the next in the queue shows.
    QObject::connect(&OverlayHost::instance(), &OverlayHost::snackbarShown, &host_, [this] {
      snacks_ << snackMessage();
      QTimer::singleShot(0, &host_, [] { OverlayHost::instance().closeCurrent(); });
    });
    backend_.answerJson(kItems,
                        successWith({productRow("Alpha", "20", 50), productRow("Beta", "10", 4),
                                     productRow("Gamma", "12.5", 0), productRow("Delta", "8", 8)}));
    backend_.answerJson(
        kDrugStores,
        successWith({drugStoreRow(1, "Store A", "البصرة"), drugStoreRow(2, "Store B", "البصرة"),
                     drugStoreRow(3, "Store C", "النجف"), drugStoreRow(4, "Store D", "بابل")}));
    backend_.answerJson(
        kPharmacies, successWith({pharmacyRow(11, "Al-Shifa Pharmacy", "البصرة", "Al-Ashar"),
                                  pharmacyRow(12, "Dar / Al Dawaa", "Basra North", "Al-Jazaer")}));
  }

  void TearDown() override {
    // The form's coroutines end before the store's boxes go.
    navigator_->dispose();
    runFor(20);
    FilePicker::clearAnswers();
    FileOpener::recordInstead(false);
    QObject::disconnect(&OverlayHost::instance(), &OverlayHost::snackbarShown, &host_, nullptr);
    DeploymentSettings::instance().setTimeServer(savedServer_);
    ScreenFixture::TearDown();
  }

  std::vector<const char*> openedBoxes() const override {
    return {"drugStoreName", "pharmacyName"};
  }

  // Opens the form over the drug-store screen once its products are in.
  DrugStoreFormView* openForm() {
    navigator_->replaceAll("/DrugStoreHome");
    detach(navigator_->open("/DrugStoreFormView"));
    EXPECT_TRUE(runUntil([&] { return form() != nullptr; }));
    EXPECT_TRUE(runUntil([&] { return !con()->products.productNames.isEmpty(); }));
    return form();
  }
  DrugStoreFormView* form() const { return navigator_->findChild<DrugStoreFormView*>(); }
  DurgStoreFormCon* con() const { return form()->controller().get(); }

  template <class T>
  T* inForm(const char* name) const {
    return form()->findChild<T*>(QString::fromLatin1(name));
  }
  InvoiceRowView* rowView(int index) const { return form()->rowViews().value(index); }
  QLineEdit* rowEdit(int index, const char* name) const {
    return rowView(index)->findChild<QLineEdit*>(QString::fromLatin1(name));
  }

  // Chooses (or ticks) the line shown as `shown` in the drop-down's list,
  // which is closed afterwards.
  static bool chooseShown(DropMenuField* menu, const QString& shown) {
    const bool picked = pickEntry(menu, shown);
    menu->closeMenu();
    return picked;
  }

  // The invoice mode filled in: a pharmacy, the stores with their numbers,
  // the general percentage and one row per (item, quantity).
  void fillInvoice(const QList<std::pair<QString, QString>>& stores,
                   const QString& general,
                   const QList<std::pair<QString, QString>>& items) {
    ASSERT_TRUE(chooseShown(inForm<DropMenuField>("pharmacy"), "Al-Shifa Pharmacy - Al-Ashar"));
    for (const auto& [store, number] : stores) {
      ASSERT_TRUE(chooseShown(inForm<DropMenuField>("drugStores"), store));
    }
    runFor(10);
    QList<QLineEdit*> numbers = form()->findChildren<QLineEdit*>("invoiceNumber");
    numbers.removeIf([](QLineEdit* edit) { return !edit->isVisibleTo(edit->window()); });
    ASSERT_EQ(numbers.size(), stores.size());
    for (int i = 0; i < stores.size(); ++i) {
      typeKeys(numbers[i], stores[i].second);
    }
    typeKeys(inForm<QLineEdit>("generalBounce"), general);
    for (const auto& [item, qty] : items) {
      con()->increment();
      const int row = con()->itemCount() - 1;
      ASSERT_TRUE(chooseShown(rowView(row)->itemMenu(), item));
      typeKeys(rowEdit(row, "qty"), qty);
    }
  }

  // Pictures of these sizes in a folder of the test, in order.
  QStringList pictures(const QList<QSize>& sizes) {
    QStringList paths;
    for (int i = 0; i < sizes.size(); ++i) {
      QImage image(sizes[i], QImage::Format_RGB32);
      image.fill(QColor::fromHsv((i * 70) % 360, 200, 200));
      paths << dir_.filePath(QStringLiteral("picture%1.png").arg(i));
      image.save(paths.last());
    }
    return paths;
  }

  // Attaches the PDF of the pictures and waits for it.
  void attachPictures(const QStringList& paths) {
    FilePicker::answerNextMany(paths);
    con()->pressImageButton();
    ASSERT_TRUE(runUntil([&] { return !con()->isConverting; }));
    ASSERT_TRUE(con()->invoiceFile.has_value()) << snacks_.join(" / ").toStdString();
  }

  // The texts of every dialog open, bottom first, each as "title: text".
  QStringList dialogs() const {
    QStringList shown;
    for (QWidget* frame : navigator_->findChildren<QWidget*>("dialogFrame")) {
      if (!frame->isVisible()) {
        continue;  // closed, on its way out
      }
      auto* title = frame->findChild<QLabel*>("dialogTitle");
      auto* desc = frame->findChild<QLabel*>("dialogDesc");
      shown << (title ? title->text() : QString()) + ": " + (desc ? desc->text() : QString());
    }
    return shown;
  }

  // The fields of the last upload to `path`, in order, as "name=value".
  QStringList sentFields(const QString& path) const {
    QStringList fields;
    const auto requests = backend_.requestsTo(path);
    for (const FakeBackend::Part& part :
         requests.isEmpty() ? QList<FakeBackend::Part>() : requests.last().parts) {
      fields << part.name + "=" +
                    (part.isFile() ? "file:" + part.fileName : QString::fromUtf8(part.data));
    }
    return fields;
  }

  FakeSntp sntp_;
  QString savedServer_;
  QTemporaryDir dir_;
  QStringList snacks_;
};
