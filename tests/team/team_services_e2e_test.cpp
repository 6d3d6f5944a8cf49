// Feedback, the product catalogue and the gallery end to end: the real
// bundle against the sandbox under a private X server, with a stand-in
// xdg-open first on the PATH that records what it is given. The demo
// representative adds feedback from two pictures and checks the PDF; the
// demo leader likes it, reads who liked it and opens the attachment; the
// representative edits and deletes it; the catalogue is searched and shown;
// the demo MSL adds, changes and deletes a gallery item; the representative
// opens a gallery document without the MSL's controls. The cards' controls
// and the product picture are clicked with the mouse where they show, and
// Tabs on the gallery show the focus ring. Pictures of each screen in both
// themes go to build/screenshots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "e2e_session.h"

namespace {

class TeamServicesE2e : public BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be asked for here
    // before anything relies on the sandbox or the display.
    if (IsSkipped()) {
      return;
    }
    ASSERT_TRUE(bin_.isValid());
    opened_ = bin_.filePath("opened.txt");
    const QString script = bin_.filePath("xdg-open");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The script appends its first argument as one line, so earlier opens stay in the file and a
    // test has to wait for text that only the new open can bring. The doubled backslash leaves \n
    // for the shell's printf to turn into the line end.
    file.write(("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened_ + "'\n").toUtf8());
    file.close();
    // Without the execute bit the search along PATH would pass over this script and could reach
    // the machine's own xdg-open.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::copy(buildDir() + "/tools/sandbox/seed_photos/photo_01.png",
                bin_.filePath("shelf1.png"));
    QFile::copy(buildDir() + "/tools/sandbox/seed_photos/photo_02.png",
                bin_.filePath("shelf2.png"));
    QFile::copy(buildDir() + "/tools/sandbox/seed_photos/photo_03.png", bin_.filePath("aid.png"));
    QFile::copy(buildDir() + "/tools/sandbox/seed_photos/photo_04.png", bin_.filePath("aid2.png"));
    // The destructor closes this file when SetUp returns, so its content is written out before the
    // test body picks it.
    QFile pdf(bin_.filePath("brochure.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n");
  }

  // A run of the bundle in `home` whose opens go to the stand-in xdg-open.
  std::unique_ptr<App> startWithOpener(const QString& home) {
    QProcessEnvironment env = bundleEnvironment(xvfb_, home, false);
    env.insert("KESTALON_API_BASE", sandbox_.api());
    env.insert("KESTALON_TIME_SERVER", sandbox_.sntp());
    env.insert("PATH", bin_.path() + ":" + env.value("PATH"));
    // The desktop session the tests happen to run under is hidden from the bundle, so that results
    // do not depend on it.
    env.remove("XDG_CURRENT_DESKTOP");
    env.remove("DESKTOP_SESSION");
    auto app = std::make_unique<App>(env);
    // Waiting for the echo before returning keeps a caller from opening something before the
    // command has taken effect.
    app->send("teamopens real");
    app->waitFor("teamopens real");
    return app;
  }
  // A failed sign-in is recorded but the run is still returned, so the caller's next ASSERT is
  // what ends the test. The caller owns the run, and its block scope decides when it goes away.
  std::unique_ptr<App> signedIn(const QString& home,
                                const QString& email,
                                const QString& password) {
    auto app = startWithOpener(home);
    EXPECT_TRUE(signIn(*app, email, password)) << app->err().toStdString();
    EXPECT_TRUE(app->settle());
    return app;
  }

  // What the stand-in xdg-open was given, once it holds `text`.
  QString openedWith(const QString& text) {
    QString lines;
    // The file is read afresh on each poll because another process writes it, and a file not there
    // yet counts as empty. On a timeout the last content is returned without a failure, so the
    // caller has to check the result.
    runUntil([&] {
      QFile file(opened_);
      lines = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
      return lines.contains(text);
    });
    return lines;
  }

  // The cards in view of `list` once one holds `text` ("" when none does).
  static QString cardsWith(App& app, const QString& list, const QString& text) {
    QString cards;
    if (askUntil([&] {
          cards = app.reply("teamcards " + list, "teamcards " + list);
          return cards.contains(text);
        })) {
      return cards;
    }
    // The failure is not fatal: the test goes on with an empty string, which then fails any later
    // check for a text in it.
    ADD_FAILURE() << "no card " << text.toStdString() << " in: " << cards.toStdString();
    return {};
  }
  // Waits until the text is gone. The reply must also start with "=", so that a missing or empty
  // answer is not taken for a list without the card.
  static bool cardsLack(App& app, const QString& list, const QString& text) {
    QString cards;
    if (askUntil([&] {
          cards = app.reply("teamcards " + list, "teamcards " + list);
          return cards.trimmed().startsWith("=") && !cards.contains(text);
        })) {
      return true;
    }
    ADD_FAILURE() << "still " << text.toStdString() << " in: " << cards.toStdString();
    return false;
  }
  static void cardTap(App& app, const QString& what) {
    // The length of the output is noted before sending, so only an acknowledgement written
    // afterwards counts. The same tap is sent more than once in a test, and an older line would
    // otherwise satisfy the wait.
    const qsizetype from = app.err().size();
    app.send("teamcardtap " + what);
    EXPECT_GE(app.waitFor("teamcardtap " + what, from), 0) << what.toStdString();
  }
  // Sends a command and waits for `reply` in the output written from then on. Callers pass an
  // empty reply where they name no acknowledgement to look for.
  static void send(App& app, const QString& command, const QString& reply) {
    const qsizetype from = app.err().size();
    app.send(command);
    EXPECT_GE(app.waitFor(reply, from), 0) << command.toStdString();
  }
  static bool snackShows(App& app, const QString& text) { return app.reportShows("snack", text); }

  QTemporaryDir bin_;
  QString opened_;
  // The leader and the MSL get homes of their own, apart from the representative's home_, so that
  // sign-ins and downloaded documents do not mix.
  QTemporaryDir leaderHome_;
  QTemporaryDir mslHome_;
};

TEST_F(TeamServicesE2e, FeedbackFromPicturesIsLikedOpenedEditedAndDeleted) {
  const QString message = "Shelves at Al-Noor lack the new pack";
  {
    auto rep = signedIn(home_.path(), "rep@kestalon.demo", "DemoRep-2026");
    ASSERT_TRUE(leadsTo(*rep, "tap Feedback", "/FeedbackStart"));
    // Waiting for a card that is there before the test adds any makes sure the list is filled when
    // the pictures are taken.
    cardsWith(*rep, "feedbackList", "Out of Stock (market opportunity)");
    grabBoth(*rep, "feedback_all");
    ASSERT_TRUE(leadsTo(*rep, "click addFeedback", "/FeedbackForm"));
    grabBoth(*rep, "feedback_form_empty");
    send(*rep, "choose feedbackCategoryMenu Doctor Complaining", "");
    send(*rep, "write feedbackMessageField " + message, "");
    // The two files, parted by "|", have to be ready before the click on the attach button that
    // asks for them.
    send(*rep, "teampick " + bin_.filePath("shelf1.png") + "|" + bin_.filePath("shelf2.png"),
         "teampick ready");
    send(*rep, "click feedbackAttach", "clicked feedbackAttach");
    // The control is polled because the click's acknowledgement does not mean that the PDF is
    // ready.
    EXPECT_TRUE(askUntil([&] {
      return rep->reply("visible feedbackCheckFile", "visible") == "feedbackCheckFile yes";
    }));
    grabBoth(*rep, "feedback_form_pdf");
    send(*rep, "click feedbackCheckFile", "clicked feedbackCheckFile");
    EXPECT_TRUE(openedWith("Attachment_").contains("/outgoing/Attachment_"));
    ASSERT_TRUE(leadsTo(*rep, "click feedbackSubmit", "/FeedbackStart"));
    cardsWith(*rep, "feedbackList", message);
    rep->send("quit");
  }
  {
    auto leader = signedIn(leaderHome_.path(), "leader@kestalon.demo", "DemoLead-2026");
    ASSERT_TRUE(leadsTo(*leader, "tap Feedback", "/FeedbackStart"));
    const QString before = cardsWith(*leader, "feedbackList", message);
    // Cards are joined by " ; ", so section 0 is the first card alone: "A ; B" gives "A". That is
    // the card the index 0 in the taps below addresses.
    EXPECT_TRUE(before.section(" ; ", 0, 0).contains("likes 0")) << before.toStdString();
    cardTap(*leader, "feedbackList 0 likeFeedback");
    const QString after = cardsWith(*leader, "feedbackList", "likes 1");
    EXPECT_TRUE(after.section(" ; ", 0, 0).contains(message)) << after.toStdString();
    grabBoth(*leader, "feedback_liked");
    // Here the dialog is opened for the pictures and closed with "back"; the tap after it opens it
    // again to read the name.
    grabDialogBoth(*leader, "feedback_liked_by", "teamcardtap feedbackList 0 likedByFeedback",
                   "Liked By", "back");
    cardTap(*leader, "feedbackList 0 likedByFeedback");
    EXPECT_TRUE(leader->dialogShows(
        QString::fromUtf8("\u0644\u064a\u0644\u0649 \u062d\u0633\u0646 \u0643\u0631\u064a\u0645")));
    leader->send("back");
    EXPECT_TRUE(leader->dialogGone("Liked By"));
    cardTap(*leader, "feedbackList 0 viewAttachment");
    // The record already holds the representative's open from /outgoing/, so the wait asks for the
    // leader's own folder instead of the attachment's name.
    const QString opened = openedWith("/Documents/3/");
    EXPECT_TRUE(opened.contains(leaderHome_.path() + "/Documents/3/Attachment_"))
        << opened.toStdString();
    QDirIterator saved(leaderHome_.path() + "/Documents/3", {"Attachment_*.pdf"});
    ASSERT_TRUE(saved.hasNext());
    QFile file(saved.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file name alone would not show that a PDF arrived, so the first bytes of the saved file
    // are checked too.
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    leader->send("quit");
  }
  {
    // No sign-in this time: the home of the first run is used again, and the bundle is expected to
    // go to /home by itself.
    auto rep = startWithOpener(home_.path());
    ASSERT_GE(rep->waitFor("route /home"), 0) << rep->err().toStdString();
    EXPECT_TRUE(rep->settle());
    ASSERT_TRUE(leadsTo(*rep, "tap Feedback", "/FeedbackStart"));
    send(*rep, "tab My Feedback", "tab My Feedback");
    const QString own = cardsWith(*rep, "feedbackList", message);
    EXPECT_TRUE(own.contains("likes 1")) << own.toStdString();
    grabBoth(*rep, "feedback_mine");
    cardTap(*rep, "feedbackList 0 editFeedback");
    // The whole output may be searched here, because this run has not been on the form before.
    ASSERT_GE(rep->waitFor("route /FeedbackForm"), 0);
    grabBoth(*rep, "feedback_form_edit");
    send(*rep, "write feedbackMessageField " + message + " again", "");
    ASSERT_TRUE(leadsTo(*rep, "click feedbackSubmit", "/FeedbackStart"));
    cardsWith(*rep, "feedbackList", message + " again");
    // The pictures end with dialogOk, which must leave the feedback in place, since the next step
    // taps the same card again.
    grabDialogBoth(*rep, "feedback_delete", "teamcardtap feedbackList 0 deleteFeedback",
                   "Are you sure to delete this feedback?", "click dialogOk");
    cardTap(*rep, "feedbackList 0 deleteFeedback");
    ASSERT_TRUE(rep->dialogShows("Are you sure to delete this feedback?"));
    // In this dialog dialogCancel is the button that carries out the deletion, whatever its name
    // suggests; the message expected next depends on it.
    send(*rep, "click dialogCancel", "clicked dialogCancel");
    EXPECT_TRUE(rep->dialogShows("The selection has been deleted"));
    // The edited text begins with the first message, so its absence covers both wordings.
    EXPECT_TRUE(cardsLack(*rep, "feedbackList", message));
  }
}

// A message of 150 words is read whole on the list's card, in both themes.
TEST_F(TeamServicesE2e, AFeedbackOf150WordsReadsWholeOnItsCard) {
  const QString sentence =
      "The pharmacists of the Basra centre say the new pack of thirty tablets has not come "
      "since the start of the month and doctors ask what to prescribe meanwhile";
  QStringList words;
  // The sentence has 29 words, so five rounds give 145 and a sixth gives 174. Cutting to 150
  // leaves five whole sentences and "The pharmacists of the Basra", closed by the full stop.
  while (words.size() < 150) {
    words << sentence.split(' ');
  }
  const QString message = QStringList(words.mid(0, 150)).join(' ') + ".";
  auto rep = signedIn(home_.path(), "rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*rep, "tap Feedback", "/FeedbackStart"));
  ASSERT_TRUE(leadsTo(*rep, "click addFeedback", "/FeedbackForm"));
  send(*rep, "choose feedbackCategoryMenu Out of Stock (market opportunity)", "");
  send(*rep, "write feedbackMessageField " + message, "wrote into feedbackMessageField");
  ASSERT_TRUE(leadsTo(*rep, "click feedbackSubmit", "/FeedbackStart"));
  // The last 60 characters include that closing full stop, so a card whose text is cut short does
  // not end the wait.
  const QString cards = cardsWith(*rep, "feedbackList", message.right(60));
  EXPECT_TRUE(cards.section(" ; ", 0, 0).contains(message)) << cards.toStdString();
  // Light comes twice so that the card is also checked after switching back from dark.
  for (const QString theme : {"light", "dark", "light"}) {
    setTheme(*rep, theme);
    EXPECT_EQ(answerOnce(
                  [&] { return rep->reply("teamwhole feedbackList 0", "teamwhole feedbackList 0"); },
                  "yes"),
              "yes")
        << theme.toStdString();
  }
  grabBoth(*rep, "feedback_150_words");
  rep->send("quit");
}

TEST_F(TeamServicesE2e, CatalogueIsSearchedAndShownInDetail) {
  auto rep = signedIn(home_.path(), "rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*rep, "tap Product", "/items"));
  // Seeing Amoxiclav in the full list first is what gives its absence after the search a meaning.
  cardsWith(*rep, "products", "Amoxiclav");
  grabBoth(*rep, "items_list");
  // Typed in capitals while the card reads "Cardiomax", so the search has to ignore case.
  send(*rep, "type productSearch CARDIO", "typed into productSearch");
  const QString found = cardsWith(*rep, "products", "Cardiomax");
  EXPECT_FALSE(found.contains("Amoxiclav")) << found.toStdString();
  grabBoth(*rep, "items_search");
  // With no control named after the index, the tap is meant for the card itself, which leads to
  // the details.
  cardTap(*rep, "products 0");
  ASSERT_GE(rep->waitFor("route /ItemDetails"), 0);
  grabBoth(*rep, "items_details");
  ASSERT_TRUE(leadsTo(*rep, "tap productDetailsPicture", "/BlankForImageItem"));
  grabBoth(*rep, "items_picture");
}

TEST_F(TeamServicesE2e, MslKeepsTheGalleryAndARepresentativeOpensADocument) {
  {
    auto msl = signedIn(mslHome_.path(), "msl@kestalon.demo", "DemoMsl-2026");
    ASSERT_TRUE(leadsTo(*msl, "tap Gallery", "/gallerybycategories"));
    EXPECT_EQ(msl->reply("visible addGalleryItem", "visible"), "addGalleryItem yes");
    grabBoth(*msl, "gallery_categories");
    // Moves the focus by keyboard before asking for it, as the ring is expected on the control
    // reached by Tab.
    send(*msl, "teamtab 3", "teamtab 3");
    const QString focus = msl->reply("teamfocus", "teamfocus");
    EXPECT_TRUE(focus.endsWith(" ringed")) << focus.toStdString();
    grabBoth(*msl, "gallery_focus");
    ASSERT_TRUE(leadsTo(*msl, "click addGalleryItem", "/galleryinsert"));
    send(*msl, "type galleryName Gastrolin", "typed into galleryName");
    send(*msl, "type gallerySci Omeprazole", "typed into gallerySci");
    send(*msl, "choose galleryCategory Antiemetics", "");
    send(*msl, "type galleryDescription The new detail aid", "typed into galleryDescription");
    // Each file is made ready just before the click that uses it: first the PDF for the document,
    // then the image for the picture. Swapping the order would hand a file to the wrong button.
    send(*msl, "filepick " + bin_.filePath("brochure.pdf"), "pick ready");
    send(*msl, "click galleryDocument", "clicked galleryDocument");
    send(*msl, "filepick " + bin_.filePath("aid.png"), "pick ready");
    send(*msl, "click galleryPicture", "clicked galleryPicture");
    grabBoth(*msl, "gallery_insert");
    send(*msl, "click saveGalleryItem", "clicked saveGalleryItem");
    EXPECT_TRUE(msl->dialogShows("The file has been added"));
    msl->send("back");
    EXPECT_TRUE(msl->dialogGone("The file has been added"));
    ASSERT_TRUE(leadsTo(*msl, "tap Gallery", "/gallerybycategories"));
    // The category is tapped by its place in the list, so loading has to be over before index 0
    // means anything.
    EXPECT_TRUE(msl->settle());
    send(*msl, "teamcardtap galleryCategories 0", "teamcardtap galleryCategories 0");
    ASSERT_GE(msl->waitFor("route /galleryitem"), 0);
    // Finding the new item here also shows that category 0 is the one it was saved under.
    const QString items = cardsWith(*msl, "galleryItems", "Gastrolin");
    EXPECT_TRUE(items.contains("Update File")) << items.toStdString();
    grabBoth(*msl, "gallery_items_msl");
    cardTap(*msl, "galleryItems 0 updateGalleryFile");
    ASSERT_GE(msl->waitFor("route /galleryupdate"), 0);
    // Only the picture is chosen again; the update is saved without picking a document.
    send(*msl, "filepick " + bin_.filePath("aid2.png"), "pick ready");
    send(*msl, "click galleryPicture", "clicked galleryPicture");
    grabBoth(*msl, "gallery_update");
    send(*msl, "click saveGalleryItem", "clicked saveGalleryItem");
    EXPECT_TRUE(msl->dialogShows("The file has been updating"));
    msl->send("back");
    EXPECT_TRUE(msl->dialogGone("The file has been updating"));
    ASSERT_TRUE(leadsTo(*msl, "tap Gallery", "/gallerybycategories"));
    EXPECT_TRUE(msl->settle());
    send(*msl, "teamcardtap galleryCategories 0", "teamcardtap galleryCategories 0");
    ASSERT_GE(msl->waitFor("route /galleryitem"), 0);
    cardsWith(*msl, "galleryItems", "Gastrolin");
    grabDialogBoth(*msl, "gallery_delete", "teamcardtap galleryItems 0 deleteGalleryFile",
                   "Are you sure to delete?", "click dialogOk");
    // As with feedback, dialogOk has closed the dialog without deleting, so the card is still
    // there to be tapped again.
    cardTap(*msl, "galleryItems 0 deleteGalleryFile");
    ASSERT_TRUE(msl->dialogShows("Are you sure to delete?"));
    // The home route can already stand in the output from earlier in this run, so only what
    // follows the click may count as the return after deleting.
    const qsizetype from = msl->err().size();
    msl->send("click dialogCancel");
    EXPECT_GE(msl->waitFor("route /home", from), 0);
    EXPECT_TRUE(msl->dialogShows("The selection has been deleted"));
  }
  {
    auto rep = signedIn(home_.path(), "rep@kestalon.demo", "DemoRep-2026");
    ASSERT_TRUE(leadsTo(*rep, "tap Gallery", "/gallerybycategories"));
    EXPECT_EQ(rep->reply("visible addGalleryItem", "visible"), "addGalleryItem no");
    EXPECT_TRUE(rep->settle());
    send(*rep, "teamcardtap galleryCategories 0", "teamcardtap galleryCategories 0");
    ASSERT_GE(rep->waitFor("route /galleryitem"), 0);
    // Waiting for a known card first keeps the two checks below from passing on a list that is
    // still empty.
    const QString items = cardsWith(*rep, "galleryItems", "Cardiomax");
    EXPECT_FALSE(items.contains("Update File")) << items.toStdString();
    EXPECT_FALSE(items.contains("Delete File")) << items.toStdString();
    EXPECT_EQ(rep->reply("visible addGalleryItem", "visible"), "addGalleryItem no");
    grabBoth(*rep, "gallery_items_rep");
    cardTap(*rep, "galleryItems 0 openGalleryFile");
    // A gallery document is handed to the opener as an address on the sandbox, unlike a feedback
    // attachment, which is opened from a file in the home folder.
    EXPECT_TRUE(openedWith("/API/upload/gallery/cardiomax.pdf").contains(sandbox_.api()));
  }
}

}  // namespace
