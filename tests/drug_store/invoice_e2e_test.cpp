// The invoices end to end, after an upload: the "talvor" supervisor pages
// through the invoices of the zones, filters them and approves the new one;
// the manager approves the second level, opens its PDF (saved in the
// Documents folder, then opened again without a request) and rejects a
// seeded invoice, whose uploader gets the notice; the check finds the new
// invoice by drug store and number and nothing for an unknown identifier.
// Pictures of the list, the rejection dialog and the check in both themes.
#include "drug_store_e2e.h"

namespace {

// The demo supervisor's and manager's names, as their decisions write them.
const QString kSupervisorName = QString::fromUtf8("يوسف كاظم حسين");
const QString kManagerName = QString::fromUtf8("مريم فاضل جواد");

class InvoiceE2e : public DrugStoreE2e {
 protected:
  // A fresh run signed in as that account, on its drug-store screen.
  App* drugStoreOf(const QString& email, const QString& password) {
    homes_.push_back(std::make_unique<QTemporaryDir>());
    shown_ = startApp(homes_.back()->path());
    EXPECT_TRUE(signIn(*shown_, email, password)) << shown_->err().toStdString();
    EXPECT_TRUE(shown_->settle());
    EXPECT_TRUE(leadsTo(*shown_, "tap tile:Dashboard:Drug Store", "/DrugStoreHome"));
    return shown_.get();
  }

  // Back until `route` shows: a back first closes the snackbar on show.
  static bool backTo(App& app, const QString& route) { return backUntil(app, "back", route); }

  // Opens "Invoices" and waits for its first page.
  static bool openList(App& app) {
    return leadsTo(app, "tap Invoices", "/InvoicesView") && loaded(app) &&
           replyHolds(app, "invoicelist", "invoicelist ", "idle");
  }

  QStringList column(const QByteArray& sql) const {
    QStringList values;
    for (const QStringList& row : rowsOf(database(), sql.constData())) {
      values << row.value(0);
    }
    return values;
  }

  std::vector<std::unique_ptr<QTemporaryDir>> homes_;
};

TEST_F(InvoiceE2e, SupervisorAndManagerDecideAndTheCheckFindsTheInvoice) {
  // The representative's upload of two drug stores.
  App* app = drugStoreOf("talvor@kestalon.demo", "DemoTalvor-2026");
  ASSERT_TRUE(leadsTo(*app, "tap Upload Invoice", "/DrugStoreFormView"));
  ASSERT_NO_FATAL_FAILURE(fillOneRowInvoice(*app, "7301", "7302", "30"));
  ASSERT_TRUE(attachPictures(*app)) << app->err().toStdString();
  app->send("reveal insert");
  app->send("click insert");
  ASSERT_TRUE(app->dialogShows("The invoice has been successfully uploaded"));
  EXPECT_EQ(app->quit(), 0);
  const QString id = column("SELECT MAX(invoice_id) FROM invoices").value(0);
  const QString uploader =
      column("SELECT users_id FROM users WHERE users_email = 'talvor@kestalon.demo'").value(0);
  ASSERT_FALSE(id.isEmpty());

  // The supervisor: newest first, 50 a page.
  app = drugStoreOf("talvor.supervisor@kestalon.demo", "DemoTalSup-2026");
  ASSERT_TRUE(openList(*app)) << app->err().toStdString();
  QString list = app->reply("invoicelist", "invoicelist ");
  EXPECT_TRUE(list.startsWith("50 of 50 offset 50 idle ids " + id + " 130 129"))
      << list.toStdString();
  grabBoth(*app, "invoice_list");
  app->send("invoicemore");
  EXPECT_TRUE(replyHolds(*app, "invoicelist", "invoicelist ", "100 of 100 offset 100 idle"));
  app->send("invoicetop");

  // The three filters.
  const struct {
    const char* kind;
    QString text;
    QString shows;
  } filters[] = {
      {"ID", id, "ids " + id},
      {"Invoice No.", "Shatt Al-Arab Drug Store-7301", "1 of 100 offset 100 idle ids " + id},
      {"Pharmacy Name", "al-shifa pharmacy", "ids " + id},
  };
  for (const auto& f : filters) {
    app->send(QString("formchoose invoiceFilterKind ") + f.kind);
    app->send("type invoiceSearch " + f.text);
    EXPECT_TRUE(replyHolds(*app, "invoicelist", "invoicelist ", f.shows)) << f.kind;
  }
  app->send("type invoiceSearch ");
  app->send("formchoose invoiceFilterKind ID");
  EXPECT_TRUE(replyHolds(*app, "invoicelist", "invoicelist ", "100 of 100"));

  // Approved: the first level green, both buttons gone.
  const QString card = "invoicecard " + id;
  EXPECT_TRUE(replyHolds(*app, card, card + " = ", "# Approve, Reject, View PDF"));
  app->send("invoicepress " + id + " approve");
  EXPECT_TRUE(replyHolds(*app, card, card + " = ",
                         "Approved By - " + kSupervisorName +
                             " @ #4caf50 / Pending @ #f44336 / In Progress "
                             "@ #616161 # View PDF"))
      << app->reply(card, card).toStdString();
  EXPECT_EQ(column("SELECT invoice_approve1 FROM invoices WHERE invoice_id = " + id.toLatin1()),
            QStringList{"Approved By - " + kSupervisorName});
  EXPECT_EQ(app->quit(), 0);

  // The manager: the second level, the PDF, a rejection.
  app = drugStoreOf("talvor.manager@kestalon.demo", "DemoTalMgr-2026");
  ASSERT_TRUE(openList(*app));
  EXPECT_TRUE(replyHolds(*app, card, card + " = ", "# Approve, Reject, View PDF"));
  app->send("invoicepress " + id + " approve");
  EXPECT_TRUE(replyHolds(*app, card, card + " = ",
                         "Approved By - " + kManagerName +
                             " @ #4caf50 / In Progress @ #616161 # Reject, "
                             "View PDF"));
  const QString image =
      column("SELECT invoice_image FROM invoices WHERE invoice_id = " + id.toLatin1()).value(0);
  app->send("invoicepress " + id + " pdf");
  const QString saved = homes_.back()->path() + "/Documents/" + image;
  EXPECT_TRUE(replyHolds(*app, "drugopened", "drugopened ", saved)) << image.toStdString();
  QFile copy(saved);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(pdfPages(copy.readAll()).size(), 2);
  // Gone from the sandbox, it opens all the same: no request is sent.
  ASSERT_TRUE(QFile::remove(data_.path() + "/uploads/drug_store/" + image));
  app->send("invoicepress " + id + " pdf");
  EXPECT_TRUE(replyHolds(*app, "drugopened", "drugopened ", saved + " | " + saved));
  EXPECT_EQ(app->reply("snack", "snack "), "none");

  // The rejection of the newest seeded invoice, with its reason.
  app->send("invoicepress 130 reject");
  ASSERT_TRUE(app->dialogShows("Reason for refuse"));
  app->send("click dialogCancel");
  EXPECT_TRUE(app->dialogGone("Reason for refuse"));
  grabDialogBoth(*app, "invoice_rejection", "invoicepress 130 reject", "Reason for refuse",
                 "click dialogCancel");
  app->send("invoicepress 130 reject");
  ASSERT_TRUE(app->dialogShows("Reason for refuse"));
  app->send("type rejectReason The picture is blurred");
  app->send("click dialogOk");
  EXPECT_TRUE(replyHolds(*app, "snack", "snack ", "Success | Invoice rejected successfully"));
  EXPECT_TRUE(replyHolds(*app, "invoicecard 130", "invoicecard 130 = ",
                         "Rejection @ #f44336 / In Progress @ #616161 # Reject, View PDF"));
  EXPECT_TRUE(column("SELECT invoice_id FROM invoices WHERE invoice_id = 130").isEmpty());
  runUntil([&] {
    return !rowsOf(database(),
                   "SELECT 1 FROM notifications WHERE notification_title = 'Invoice Rejected'")
                .isEmpty();
  });
  const QList<QStringList> notices =
      rowsOf(database(),
             "SELECT notification_db, notification_topic, notification_body, notification_content"
             " FROM notifications WHERE notification_title = 'Invoice Rejected'");
  ASSERT_EQ(notices.size(), 1);
  EXPECT_EQ(notices[0].mid(0, 3),
            (QStringList{"talvor", "user" + uploader, "The invoice has been rejected"}));
  EXPECT_TRUE(notices[0][3].endsWith(" has been rejected by " + kManagerName +
                                     " for this reason:\nThe "
                                     "picture is blurred.\nPlease correct the issue and re-upload "
                                     "the invoice."))
      << notices[0][3].toStdString();
  grabBoth(*app, "invoice_list_rejected");

  // The check: the new invoice by its drug store and number, then an unknown identifier.
  ASSERT_TRUE(backTo(*app, "/DrugStoreHome"));
  ASSERT_TRUE(leadsTo(*app, "tap Check Invoice", "/CheckInvoiceView"));
  ASSERT_TRUE(choose(*app, "formchoose", "checkDrugStore", "Shatt Al-Arab Drug Store"));
  app->send("type checkInvoiceNumber 7301");
  app->send("reveal checkInvoice");  // the button lies under the form
  app->waitFor("revealed checkInvoice");
  app->send("click checkInvoice");
  EXPECT_TRUE(replyHolds(*app, "invoicecheck", "invoicecheck ",
                         "This invoice has already been processed. @ #4caf50 cards " + id));
  app->send("reveal " + QString("invoice_") + id);
  runFor(1200);  // for the picture only: the button's "Waiting..." after a check has gone
  grabBoth(*app, "invoice_check");
  app->send("invoicetop");  // the form lies above the cards
  app->waitFor("invoicetop");
  // The form takes its new field (and the list moves its button) before the next step.
  ASSERT_TRUE(choose(*app, "formchoose", "searchBy", "Invoice ID"));
  EXPECT_TRUE(app->settle());
  app->send("type checkInvoiceId 999999");
  app->waitFor("typed into checkInvoiceId");
  app->send("reveal checkInvoice");  // the button lies after the cards
  app->waitFor("revealed checkInvoice");
  app->send("click checkInvoice");
  EXPECT_TRUE(replyHolds(*app, "invoicecheck", "invoicecheck ",
                         "This invoice is not supported @ #f44336 cards"));
  runFor(1200);  // for the picture only: the button's "Waiting..." has gone
  grabBoth(*app, "invoice_check_unknown");

  // After a return the list is whole in both themes.
  ASSERT_TRUE(backTo(*app, "/DrugStoreHome"));
  ASSERT_TRUE(openList(*app));
  grabBoth(*app, "invoice_list_again");
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
