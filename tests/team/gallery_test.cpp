// The gallery against the fake backend: the file rules, who sees the
// controls, the delete dialog's two answers, the insert's checks and the
// four requests of an update.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QtMath>

#include "card_taps.h"
#include "control/gallery/gallery_file_rules.h"
#include "control/gallery/gallery_insert_con.h"
#include "control/gallery/gallery_item_con.h"
#include "control/gallery/gallery_update_con.h"
#include "huge_picture.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/my_app_bar.h"
#include "model/function/snack_exception.h"
#include "model/theme/focus_mark.h"
#include "request_reads.h"
#include "round_picture.h"
#include "team_services_fixture.h"
#include "text_draws.h"
#include "theme_shots.h"
#include "view/gallery/gallery_by_categories.h"
#include "view/gallery/gallery_insert_view.h"
#include "view/gallery/gallery_item_card.h"
#include "view/gallery/gallery_item_view.h"
#include "view/gallery/gallery_update_view.h"
#include "widgets/card_list.h"
#include "widgets/decorated_field.h"

namespace {

// These paths are the keys of the fake backend: a test plants an answer under one and later asks
// for the requests or bodies that came in under the same one.
constexpr const char* kGalleryItems = "/API/gallery/galleryitemview.php";
constexpr const char* kGalleryCategories = "/API/gallery/galleryviewbycategories.php";
constexpr const char* kGalleryDelete = "/API/gallery/gallerydelete.php";
constexpr const char* kGalleryUpdate = "/API/gallery/galleryupdate.php";
constexpr const char* kGalleryInsert = "/API/gallery/galleryinsert.php";
constexpr const char* kNotify = "/API/notification/send_notfication.php";

// Both tables run the rules without any page. An empty refusal stands for "taken". The size limit
// itself still passes: 2 * 1024 * 1024 = 2097152 bytes are taken and one byte more is refused.
// Extensions compare without regard to case.
TEST(GalleryFileRulesTest, ExtensionsAndSizeDecide) {
  const struct {
    QString name;
    qint64 size;
    QString refusal;
  } pictures[] = {
      {"a.png", 2097152, ""},
      {"a.png", 2097153, "Image Size Exceeded"},
      {"A.JPG", 10, ""},
      {"a.jpeg", 10, ""},
      {"a.gif", 10, "Invalid Image Extension"},
      {"a.gif", 3000000, "Invalid Image Extension"},  // the extension first
      {"png", 10, ""},                                // no dot: the whole name
      {"photo", 10, "Invalid Image Extension"},
  };
  for (const auto& p : pictures) {
    // An accepted picture gives no refusal, which becomes a null QString here. Qt compares a null
    // and an empty string as equal, so it matches the "" in the table.
    const auto refusal = galleryPictureRefusal(p.name, p.size);
    EXPECT_EQ(refusal ? refusal->title : QString(), p.refusal)
        << p.name.toStdString() << " " << p.size;
  }
  const struct {
    QString name;
    bool taken;
  } documents[] = {{"x.pdf", true},   {"x.PPTX", true}, {"x.ppt", true},
                   {"x.docx", false}, {"pdf", true},    {"x.pdf.exe", false}};
  // Only the last suffix counts, so "x.pdf.exe" is refused although it contains "pdf", and "pdf"
  // without a dot is taken as its own extension.
  for (const auto& d : documents) {
    EXPECT_EQ(!galleryDocumentRefusal(d.name), d.taken) << d.name.toStdString();
  }
  // This fallback is what lets a bare "png" or "pdf" through the two tables above while "photo"
  // fails: the whole name is compared as if it were the extension.
  EXPECT_EQ(galleryExtension("name"), "name");
}

// One row as the server sends it. Later tests depend on its values: the number 4 comes back as the
// text "4" in the delete, "c.pdf" ends the address that is opened, and "c.png" names the picture
// that the huge and the round PNG are served under.
QJsonObject galleryItem() {
  return QJsonObject{{"gallery_id", 4},
                     {"gallery_name", "Cardiomax"},
                     {"gallery_sci", "Bisoprolol"},
                     {"gallery_categories", "Cardiovascular Medications"},
                     {"gallery_description", "Aid"},
                     {"gallery_image", "c.png"},
                     {"gallery_file", "c.pdf"},
                     {"gallery_by", "Omar"},
                     {"gallery_date", "2026-10-05 10:30:00"}};
}

// Every test starts with one item and one category planted. The helpers report trouble with EXPECT
// or hand back null, neither of which ends a test, so callers check the returned pointer with
// ASSERT before using it.
class GalleryTest : public TeamServicesTest {
 protected:
  // The base's set-up runs first, then the default answers go in. A test that needs another answer
  // plants it under the same path before it opens a page, and that one replaces the default.
  void SetUp() override {
    TeamServicesTest::SetUp();
    backend_.answerJson(kGalleryItems,
                        QJsonObject{{"status", "success"}, {"data", QJsonArray{galleryItem()}}});
    backend_.answerJson(
        kGalleryCategories,
        QJsonObject{{"status", "success"},
                    {"data", QJsonArray{QJsonObject{{"gallery_categories", "C"}}}}});
  }
  // Waits for exactly one row, so it fits only the default answer. Tests that plant two rows or a
  // malformed reply open the page themselves.
  GalleryItemView* openItems() {
    auto* view = open<GalleryItemView>("/galleryitem",
                                       QVariantMap{{"categories", "Cardiovascular Medications"}});
    EXPECT_TRUE(view && runUntil([&] { return !view->isWaiting() && view->list()->count() == 1; }));
    return view;
  }
  // A row's card may not exist yet when the list has its data, hence the wait. If it never comes,
  // cardForRow gives null, qobject_cast passes null on, and the caller's ASSERT stops the test.
  GalleryItemCard* firstCard(GalleryItemView* view) {
    runUntil([&] { return view->list()->cardForRow(0) != nullptr; });
    return qobject_cast<GalleryItemCard*>(view->list()->cardForRow(0));
  }
  // The MSL's item list in the active window, moved in, and its first card:
  // where the keyboard's focus can be followed.
  GalleryItemCard* cardInActiveWindow() {
    // Set before the list opens, because the position decides whether the card shows its update
    // button, which the focus tests click and focus.
    prefs().setString("position", "MSL");
    host_.activateWindow();
    // Qt reports a focus widget only for an active window. Where the platform does not activate
    // it, null ends the calling test at its ASSERT instead of letting the focus checks fail one by
    // one.
    if (!QTest::qWaitForWindowActive(&host_)) {
      return nullptr;
    }
    GalleryItemView* view = openItems();
    GalleryItemCard* card = view ? firstCard(view) : nullptr;
    waitForAnimations(&host_);
    return card;
  }
  // Writes a file of exactly the given size, filled with the letter x. That is enough for rules
  // that look at name and size, and under a .png name it also serves as a file that no image
  // reader accepts. The QFile closes, and so flushes, when the method returns.
  QString file(const QString& name, qint64 size) {
    const QString path = home_.path() + "/" + name;
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(size, 'x'));
    return path;
  }
  // A small PNG that a gallery card can show.
  QString pictureFile(const QString& name) {
    // The pick decodes the file, so a name ending in .png is not enough: a file made by file()
    // would be turned down as unreadable. This one holds real pixels.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    const QString path = home_.path() + "/" + name;
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }
  // The insert form with its four fields filled and a category chosen.
  GalleryInsertCon* filledInsertForm() {
    auto* form = open<GalleryInsertView>("/galleryinsert");
    if (!form) {
      return nullptr;
    }
    // A raw pointer out of the form's own handle. It must not be used once the form has closed;
    // tests that go back from the form leave it alone afterwards.
    GalleryInsertCon* con = form->controller().get();
    con->name.setText("Gastrolin");
    con->sci.setText("Omeprazole");
    con->description.setText("Aid");
    EXPECT_TRUE(pickEntry(form->categoryMenu(), "Antiemetics"));
    return con;
  }
  // Flattens a multipart request into comparable text, in the order sent: a field becomes "id=4",
  // a file becomes "file:new.pdf". The colon tells the two apart, and a file's bytes are left out.
  static QStringList partsOf(const FakeBackend::Request& request) {
    QStringList parts;
    for (const FakeBackend::Part& part : request.parts) {
      parts << (part.isFile() ? part.name + ":" + part.fileName
                              : part.name + "=" + QString::fromUtf8(part.data));
    }
    return parts;
  }
};

TEST_F(GalleryTest, ControlsShowByRuleAndPosition) {
  // Either the rule or the position can grant the controls: "2" does so for H.R., and both MSL
  // positions do so with rule "0". Rule "1" as a team leader does not. Opening the file is checked
  // for each user, whoever manages.
  const struct {
    const char* rule;
    const char* position;
    bool manages;
  } users[] = {{"0", "Medical Rep.", false},
               {"2", "H.R.", true},
               {"0", "MSL", true},
               {"0", "MSL Junior", true},
               {"1", "Team leader", false}};
  for (const auto& user : users) {
    // Both preferences go in before the page opens, and each user gets a page of their own.
    prefs().setString("rule", user.rule);
    prefs().setString("position", user.position);
    GalleryItemView* view = openItems();
    ASSERT_NE(view, nullptr);
    GalleryItemCard* card = firstCard(view);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->updateButton()->isVisible(), user.manages) << user.position;
    EXPECT_EQ(card->deleteButton()->isVisible(), user.manages) << user.position;
    EXPECT_TRUE(card->openButton()->isVisible());
    EXPECT_EQ(view->findChild<QWidget*>("addGalleryItem")->isVisible(), user.manages)
        << user.position;
    // Leaves this user's page, so that pages do not pile up from one pass to the next.
    backWith();
  }
}

// A description of many lines and a long scientific name read whole, wide
// and narrow; the card grows with them.
TEST_F(GalleryTest, ALongDescriptionReadsWholeOnItsCard) {
  // Ninety different words, dose0 to dose89, make a text that has to wrap over many lines at
  // either width.
  QStringList words;
  for (int i = 0; i < 90; ++i) {
    words << QStringLiteral("dose%1").arg(i);
  }
  QJsonObject item = galleryItem();
  item["gallery_description"] = words.join(' ');
  item["gallery_sci"] =
      "Bisoprolol fumarate and hydrochlorothiazide, film-coated, extended release";
  // The long item comes first and the ordinary one second, so the short card can serve as the
  // measure for the long one's height.
  backend_.answerJson(
      kGalleryItems, QJsonObject{{"status", "success"}, {"data", QJsonArray{item, galleryItem()}}});
  auto* view = open<GalleryItemView>("/galleryitem",
                                     QVariantMap{{"categories", "Cardiovascular Medications"}});
  ASSERT_TRUE(view && runUntil([&] { return !view->isWaiting() && view->list()->count() == 2; }));
  for (const int width : {1100, 420}) {
    host_.resize(width, 700);
    navigator_->resize(host_.size());
    // The list takes its new width some time after the resize. Checking earlier would read the
    // layout of the previous width.
    runUntil([&] { return view->list()->width() <= width; });
    GalleryItemCard* card = firstCard(view);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(readsWhole(card)) << width;
    // The description is the third line of the card, index 2, and carries its label in front.
    EXPECT_EQ(card->lines().value(2), "Description: " + words.join(' '));
    // The long card can fill the view, and the second row may have no card until it is scrolled
    // to.
    view->list()->scrollToRow(1);
    runUntil([&] { return view->list()->cardForRow(1) != nullptr; });
    QWidget* shortCard = view->list()->cardForRow(1);
    ASSERT_NE(shortCard, nullptr);
    EXPECT_TRUE(readsWhole(shortCard)) << width;
    // More than two text lines taller than the short card: a loose lower bound that holds at both
    // widths without fixing a height in pixels.
    EXPECT_GT(card->height(), shortCard->height() + 2 * card->fontMetrics().height()) << width;
    // Back to the top, so that the next width finds row 0 again.
    view->list()->scrollToRow(0);
  }
}

TEST_F(GalleryTest, OpenFileHandsOnTheAddressNoAskSendsNothingYesGoesHomeThenDeletes) {
  prefs().setString("rule", "2");
  // The delete is planted to fail. Going home must not depend on the server's answer, and the last
  // check shows that a refusal does not undo it.
  backend_.answerJson(kGalleryDelete, QJsonObject{{"status", "fail"}});
  GalleryItemView* view = openItems();
  ASSERT_NE(view, nullptr);
  GalleryItemCard* card = firstCard(view);
  ASSERT_NE(card, nullptr);
  clickInWindow(card->openButton());
  // The address is the server's base, the gallery's upload folder and the item's gallery_file. The
  // opener records it, so the test can compare it whole.
  EXPECT_EQ(FileOpener::recorded(), QStringList{backend_.baseUrl() + "/API/upload/gallery/c.pdf"});

  clickInWindow(card->deleteButton());
  ASSERT_TRUE(dialogShows("Are you sure to delete?"));
  // The object names run against the labels: dialogOk carries "No" and dialogCancel carries "Yes".
  // Swapping them here would send the delete in the half that must send nothing.
  dialogButton("dialogOk")->click();  // "No"
  // That nothing is sent can only be seen by waiting a while; a check straight after the click
  // would pass even if a request were on its way.
  runFor(200);
  EXPECT_EQ(navigator_->topPage(), view);
  EXPECT_TRUE(backend_.requestsTo(kGalleryDelete).isEmpty());

  clickInWindow(card->deleteButton());
  ASSERT_TRUE(dialogShows("Are you sure to delete?"));
  dialogButton("dialogCancel")->click();  // "Yes"
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));
  EXPECT_EQ(standIn()->arguments.toMap(),
            (QVariantMap{{"id", "4"}, {"file", "c.pdf"}, {"image", "c.png"}}));
  ASSERT_TRUE(requestsReach(kGalleryDelete, 1));
  EXPECT_EQ(bodiesTo(kGalleryDelete).value(0), "dbName=DemoPharma&id=4&file=c.pdf&image=c.png");
  // Gives the planted refusal time to arrive and be handled before checking that home is still
  // there.
  runFor(200);
  EXPECT_NE(standIn(), nullptr);  // a refusal leaves the user at home
}

TEST_F(GalleryTest, UpdateFileOpensTheFormOverTheItem) {
  prefs().setString("position", "MSL");
  GalleryItemView* view = openItems();
  ASSERT_NE(view, nullptr);
  GalleryItemCard* card = firstCard(view);
  ASSERT_NE(card, nullptr);
  clickInWindow(card->updateButton());
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/galleryupdate"; }));
  auto* name = navigator_->topPage()->findChild<QLineEdit*>("galleryName");
  ASSERT_NE(name, nullptr);
  // The form is filled from the item's row, which shows that the card handed its values on with
  // the route.
  EXPECT_EQ(name->text(), "Cardiomax");
}

// Three Tabs once landed unseen on "+": a control that the keyboard reaches
// shows a ring, and the mouse's next press takes it away.
TEST_F(GalleryTest, ATabToACardsButtonRingsItInBothThemesAndAClickTakesTheRingAway) {
  FocusMark mark;
  GalleryItemCard* card = cardInActiveWindow();
  ASSERT_NE(card, nullptr);
  // Reads two pixels at the button's left edge, halfway down: x = 1 lies in the ring's outer line
  // and x = 2 in its inner one. Checking colours shows that the ring is really painted, not only
  // that marked() names the widget.
  const auto edge = [](QWidget* button) {
    const QImage image = button->grab().toImage();
    const int y = image.height() / 2;
    return std::pair{image.pixelColor(1, y), image.pixelColor(2, y)};
  };
  for (const bool dark : {false, true}) {
    Appearance::instance().setDark(dark);
    // The mouse press clears any ring from the pass before. The focus is then put one stop ahead
    // of the open button with a reason other than Tab, so no ring may appear yet.
    clickInWindow(card->findChild<QWidget*>("galleryName"));
    card->updateButton()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(mark.marked(), nullptr) << "after a click, dark " << dark;
    // The unmarked colour, taken in the current theme. It proves below that the ring changed the
    // edge, and that the edge is restored when the focus moves on.
    const QColor plain = edge(card->openButton()).first;

    QTest::keyClick(host_.windowHandle(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), card->openButton()) << "dark " << dark;
    EXPECT_EQ(mark.marked(), card->openButton());
    const auto [outer, inner] = edge(card->openButton());
    EXPECT_EQ(outer, FocusMark::outerColor()) << "dark " << dark;
    EXPECT_EQ(inner, FocusMark::innerColor()) << "dark " << dark;
    EXPECT_NE(plain, outer) << "dark " << dark;

    // Shift and Tab step back to the update button. The ring goes along, so only one control wears
    // it at a time.
    QTest::keyClick(host_.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(mark.marked(), card->updateButton());
    EXPECT_EQ(edge(card->openButton()).first, plain);

    clickInWindow(card->findChild<QWidget*>("galleryName"));
    EXPECT_EQ(mark.marked(), nullptr);
    // Asks the pixels too: the ring must be gone from the screen as well as from marked().
    EXPECT_NE(edge(card->updateButton()).first, FocusMark::outerColor());
  }
}

// Qt moves the focus by itself, with the Tab reason, when the focused control
// goes (the page under a new screen, a closing snackbar): those moves rang the
// back button and the card's buttons after mere clicks.
TEST_F(GalleryTest, AClickAScreensOpeningAndASnackbarsOkLeaveNoRingWhereTabShowsOne) {
  FocusMark mark;
  GalleryItemCard* card = cardInActiveWindow();
  ASSERT_NE(card, nullptr);
  QWidget* view = navigator_->topPage();
  // The build folder's screenshots, beside the end-to-end roads' pictures.
  const QString shots = QCoreApplication::applicationDirPath() + "/../../screenshots/";
  // Saving an image does not create missing folders, so the folder is made first. The results of
  // the saves are not checked; the pictures are there to be looked at.
  QDir().mkpath(shots);
  for (const bool dark : {false, true}) {
    Appearance::instance().setDark(dark);
    clickInWindow(card->openButton());
    // A ring set by a later event would still show up within this pause; the same holds for the
    // other short waits before a check for no ring.
    runFor(50);
    EXPECT_EQ(QApplication::focusWidget(), card->openButton()) << "dark " << dark;
    EXPECT_EQ(mark.marked(), nullptr) << "after a click on the card, dark " << dark;

    clickInWindow(card->updateButton());
    ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/galleryupdate"; }));
    QWidget* form = navigator_->topPage();
    // During the change of screens there may be no focus widget at all. isAncestorOf(nullptr) is
    // false, so the wait simply goes on until the focus lands inside the form.
    ASSERT_TRUE(runUntil([&] { return form->isAncestorOf(QApplication::focusWidget()); }))
        << "the focus left the page below";
    runFor(400);
    EXPECT_EQ(mark.marked(), nullptr) << "after the screen opened, dark " << dark;
    host_.grab().save(shots + "focus_opened_" + (dark ? "dark" : "light") + ".png");

    // The counterpart to the checks for no ring: on this very screen a real Tab does show one, so
    // their null comes from how the focus moved and not from a mark that never works.
    QTest::keyClick(host_.windowHandle(), Qt::Key_Tab);
    ASSERT_NE(mark.marked(), nullptr) << "dark " << dark;
    EXPECT_EQ(mark.marked(), QApplication::focusWidget());
    host_.grab().save(shots + "focus_tab_" + (dark ? "dark" : "light") + ".png");

    snackException("The file was sent", "Success", true);
    QWidget* ok = nullptr;
    // The snackbar comes up a little later, so its OK button is looked up afresh on each turn
    // until it is there and visible.
    ASSERT_TRUE(runUntil([&] {
      QWidget* snack = OverlayHost::instance().currentWidget();
      ok = snack ? snack->findChild<QWidget*>("snackOk") : nullptr;
      return ok && ok->isVisible();
    }));
    clickInWindow(ok);
    ASSERT_TRUE(runUntil([] { return !OverlayHost::instance().showing(); }));
    runFor(50);
    EXPECT_EQ(mark.marked(), nullptr) << "after the snackbar's OK, dark " << dark;

    // Closing the form moves the focus once more, this time back to the list. The wait covers the
    // page change and its animation before the mark is read.
    backWith();
    ASSERT_TRUE(runUntil([&] { return navigator_->topPage() == view; }));
    waitForAnimations(&host_);
    runFor(50);
    EXPECT_EQ(mark.marked(), nullptr) << "back on the cards, dark " << dark;
  }
}

TEST_F(GalleryTest, AnInsertWithoutAPictureDropsTheDocument) {
  // A success is planted although no insert may be sent: the refusal has to come from the form's
  // own check, not from the server.
  backend_.answerJson(kGalleryInsert, QJsonObject{{"status", "success"}});
  GalleryInsertCon* con = filledInsertForm();
  ASSERT_NE(con, nullptr);
  // The picker's answer must be in place before the upload starts, since the upload asks for the
  // file straight away. One answer serves one pick.
  FilePicker::answerNext(file("aid.pdf", 10));
  finish(con->uploadFuc());
  ASSERT_TRUE(con->document.has_value());
  // One byte above the limit. The content is no picture either, yet the dialog names the size, so
  // the size is judged before the file is decoded.
  FilePicker::answerNext(file("big.png", 2097153));
  finish(con->uploadImage());
  EXPECT_TRUE(dialogShows("Image Size Exceeded"));
  EXPECT_FALSE(con->picture.has_value());
  // Closes the size dialog, so that the next text found belongs to the insert.
  backWith();
  finish(con->insertFunction());
  EXPECT_TRUE(dialogShows("Please file and image is required"));
  // The refused insert also forgets the document that had been accepted, so the user has to pick
  // both files again.
  EXPECT_FALSE(con->document.has_value());
  EXPECT_TRUE(backend_.requestsTo(kGalleryInsert).isEmpty());
}

// A 12000 x 12000 PNG shows on its card whole inside the picture's band, at
// the size it is shown; a picture that no card could show is refused at the
// pick, with its reason, and is never sent.
TEST_F(GalleryTest, AHugePictureShowsOnItsCardAndOneNoCardCouldShowIsRefused) {
  backend_.answer("/API/upload/gallery/c.png", {200, hugePalettePng(12000), "image/png"});
  GalleryItemView* view = openItems();
  ASSERT_NE(view, nullptr);
  GalleryItemCard* card = firstCard(view);
  ASSERT_NE(card, nullptr);
  NetworkImage* picture = nullptr;
  // Ends on loaded or on failed, and the next line tells which. The long limit allows for a source
  // of 12000 * 12000 = 144 million pixels.
  ASSERT_TRUE(runUntil(
      [&] {
        picture = card->findChild<NetworkImage*>("galleryPicture");
        return picture && picture->state() != NetworkImage::State::loading;
      },
      60000));
  ASSERT_EQ(picture->state(), NetworkImage::State::loaded);
  EXPECT_EQ(picture->naturalSize(), QSize(12000, 12000));
  // The picture is kept at the pixels it is shown with, not at its source size. The band is 150
  // high, so a device pixel ratio of 1 gives 150 x 150, 1.5 gives 225 x 225 and 2 gives 300 x 300,
  // while naturalSize still tells the source's 12000.
  const int side = qCeil(150 * picture->devicePixelRatioF());
  EXPECT_EQ(picture->picture().size(), QSize(side, side)) << "square, whole inside 150 high";

  auto* form = open<GalleryUpdateView>("/galleryupdate", QVariantMap{{"id", "4"},
                                                                     {"name", "Cardiomax"},
                                                                     {"sci", "Bisoprolol"},
                                                                     {"category", "Antiemetics"},
                                                                     {"description", "Aid"},
                                                                     {"image", "c.png"},
                                                                     {"file", "c.pdf"}});
  ASSERT_NE(form, nullptr);
  GalleryUpdateCon* con = form->controller().get();
  const QString whole = pictureFile("whole.png");
  QFile in(whole);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  QFile cut(home_.path() + "/cut.png");
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  // Half of a valid PNG keeps the correct start of the file but lacks the end of its data. A check
  // of the signature or header alone would let it through; only decoding finds it out.
  cut.write(bytes.left(bytes.size() / 2));
  cut.close();
  const struct {
    const char* name;
    QString path;
  } refused[] = {{"a PNG cut in half", cut.fileName()},
                 {"no picture at all", file("text.png", 100)}};
  // Both files pass the rules on extension and size, so the refusal can come only from the attempt
  // to read them as images. Each dialog is closed before the next pick.
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    FilePicker::answerNext(r.path);
    finish(con->uploadImage());
    EXPECT_TRUE(dialogShows("Invalid Image")) << dialogTexts().toStdString();
    EXPECT_TRUE(dialogTexts().contains("The file is not a readable image."))
        << dialogTexts().toStdString();
    EXPECT_FALSE(con->picture.has_value());
    backWith();
  }
  // A picture that decodes is taken as before.
  FilePicker::answerNext(whole);
  finish(con->uploadImage());
  EXPECT_TRUE(con->picture.has_value());
  // Picking by itself sends nothing, whether the file was taken or refused.
  EXPECT_TRUE(backend_.requestsTo(kGalleryUpdate).isEmpty());
}

// The card's band is far wider than high: a round picture lies whole and
// round in its middle, never stretched to the band's width.
TEST_F(GalleryTest, ARoundPictureStaysRoundOnItsCard) {
  backend_.answer("/API/upload/gallery/c.png", {200, roundPicturePng(), "image/png"});
  GalleryItemView* view = openItems();
  ASSERT_NE(view, nullptr);
  GalleryItemCard* card = firstCard(view);
  ASSERT_NE(card, nullptr);
  NetworkImage* picture = nullptr;
  ASSERT_TRUE(runUntil([&] {
    picture = card->findChild<NetworkImage*>("galleryPicture");
    return picture && picture->state() != NetworkImage::State::loading;
  }));
  ASSERT_EQ(picture->state(), NetworkImage::State::loaded);
  // The shape test means something only in a band much wider than high: in a square one a
  // stretched picture would look round as well.
  ASSERT_GT(picture->width(), 2 * picture->height()) << "a wide band";
  const QRect red = redArea(picture);
  EXPECT_NEAR(red.width(), red.height(), 3) << "round, not an ellipse";
  // The picture is scaled to the band's height of 150. A disc 180 across in a picture of 200
  // becomes 150 * 180 / 200 = 135 pixels high; the tolerance of 4 takes up the blur at its edge.
  EXPECT_NEAR(red.height(), 150 * 180 / 200, 4);
  EXPECT_NEAR(red.center().x(), picture->width() / 2, 3);
}

TEST_F(GalleryTest, AnInsertAcceptedAfterTheFormHasGoneStillAnnouncesTheNewItem) {
  FakeBackend::Answer late{200, R"({"status":"success"})"};
  // The delay keeps the answer back long enough for the form to be closed first.
  late.delayMs = 400;
  backend_.answer(kGalleryInsert, late);
  backend_.answerJson(kNotify, QJsonObject{{"status", "success"}});
  GalleryInsertCon* con = filledInsertForm();
  ASSERT_NE(con, nullptr);
  FilePicker::answerNext(file("aid.pdf", 10));
  finish(con->uploadFuc());
  FilePicker::answerNext(pictureFile("aid.png"));
  finish(con->uploadImage());
  // Started without waiting for its end. finish() would hold the test until the answer had come,
  // and the form could then no longer go before it.
  detach(con->insertFunction());
  ASSERT_TRUE(requestsReach(kGalleryInsert, 1));
  backWith();  // the form goes before the answer comes
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));

  // The notice follows from the accepted insert, not from the form, so it must go out with the
  // name and category typed into a form that is already closed.
  ASSERT_TRUE(requestsReach(kNotify, 1));
  const QString notice = bodiesTo(kNotify).value(0);
  EXPECT_TRUE(notice.contains("title=New Product")) << notice.toStdString();
  EXPECT_TRUE(notice.contains("The Gastrolin has been added in Antiemetics section"))
      << notice.toStdString();
  // The way home and its dialog belonged to the form.
  runFor(300);
  EXPECT_FALSE(navigator_->isDialogOnTop()) << dialogTexts().toStdString();
  // Just one home page: the late answer must not navigate a second time or lay its dialog over a
  // page the user has reached alone.
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
}

TEST_F(GalleryTest, AnUpdateSendsOneOfFourRequestsByTheNewFiles) {
  backend_.answerJson(kGalleryUpdate, QJsonObject{{"status", "success"}});
  backend_.setRecordBodies(true);
  const QVariantMap arguments{{"id", "4"},
                              {"name", "Cardiomax"},
                              {"sci", "Bisoprolol"},
                              {"category", "Antiemetics"},
                              {"description", "Aid"},
                              {"image", "c.png"},
                              {"file", "c.pdf"}};
  // The fields in the order they are sent, the same in all four requests. The first seven come
  // from the route's arguments; "by" is not among them and is added when the request is made.
  const QString fields =
      "id=4|name=Cardiomax|sci=Bisoprolol|category=Antiemetics|description=Aid|"
      "image=c.png|file=c.pdf|by=Omar Saleh";
  const struct {
    bool document;
    bool picture;
    QString files;  // the file parts; "" for a form post
  } cases[] = {{true, true, "file:new.pdf|image:new.png"},
               {false, true, "image:new.png"},
               {true, false, "file:new.pdf"},
               {false, false, ""}};
  const QString pdf = file("new.pdf", 10);
  const QString png = pictureFile("new.png");
  for (const auto& c : cases) {
    // Requests of the pass before would spoil the count, which must be exactly one for each case.
    backend_.clearRequests();
    auto* form = open<GalleryUpdateView>("/galleryupdate", arguments);
    ASSERT_NE(form, nullptr);
    GalleryUpdateCon* con = form->controller().get();
    if (c.document) {
      FilePicker::answerNext(pdf);
      finish(con->uploadFuc());
    }
    if (c.picture) {
      FilePicker::answerNext(png);
      finish(con->uploadImage());
    }
    finish(con->insertFunctionCondition());
    const QList<FakeBackend::Request> sent = backend_.requestsTo(kGalleryUpdate);
    ASSERT_EQ(sent.size(), 1) << c.files.toStdString();
    QStringList got;
    // Without new files the update goes out as a plain form and is read through formFields(); with
    // at least one file it is multipart and read through its parts. Both end up as the same joined
    // text.
    if (c.files.isEmpty()) {
      for (const auto& [name, value] : sent[0].formFields()) {
        got << name + "=" + value;
      }
    } else {
      got = partsOf(sent[0]);
    }
    const QString joined = got.join("|");
    EXPECT_TRUE(joined.startsWith("dbName=DemoPharma|" + fields + "|date="))
        << joined.toStdString();
    // The date differs on every run, so only what follows it is compared. From
    // "...|date=D|file:new.pdf|image:new.png" the first section leaves
    // "D|file:new.pdf|image:new.png" and the second "file:new.pdf|image:new.png". With no files
    // only "D" is left, and the result is empty.
    EXPECT_EQ(joined.section("|date=", 1).section("|", 1), c.files) << joined.toStdString();
    EXPECT_TRUE(dialogShows("The file has been updating"));
    backWith();  // the dialog, over home
    EXPECT_NE(standIn(), nullptr);
  }
}

TEST_F(GalleryTest, ASuccessWithoutAListEndsTheWaitAndSaysSo) {
  // Throws away what was told earlier, so that the count of one below belongs to this reply alone.
  takeSnackbars();
  // The reply says success, but its data is a single object where a list is expected. The page
  // must stop waiting, stay empty and tell the user once.
  backend_.answerJson(kGalleryItems, QJsonObject{{"status", "success"}, {"data", galleryItem()}});
  auto* view = open<GalleryItemView>("/galleryitem",
                                     QVariantMap{{"categories", "Cardiovascular Medications"}});
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(runUntil([&] { return !view->isWaiting(); }));
  EXPECT_EQ(view->list()->count(), 0);
  const QStringList told = takeSnackbars();
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].endsWith("An unexpected error occurred. Please try again later."))
      << told[0].toStdString();
}

}  // namespace

namespace {

// The gallery's second Tab stopped on its list of cards, which showed no
// ring: Tab through each gallery screen, every stop shows where the focus is
// (a ring, or a text field's focused border and caret).
TEST_F(GalleryTest, EveryTabStopOfTheGalleryShowsItsRing) {
  FocusMark mark;
  prefs().setString("position", "MSL");
  host_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
  // A text field wears no ring, so its sign is the focused state of the DecoratedField around it,
  // found by walking up the parents. A line edit outside such a field counts as showing nothing.
  // Any other widget must be the marked one.
  const auto shows = [&mark](QWidget* focus) {
    if (qobject_cast<QLineEdit*>(focus)) {
      for (QWidget* up = focus; up; up = up->parentWidget()) {
        if (auto* field = qobject_cast<DecoratedField*>(up)) {
          return field->isFocused();
        }
      }
      return false;
    }
    return mark.marked() == focus;
  };
  for (const char* route : {"/gallerybycategories", "/galleryitem", "/galleryinsert"}) {
    SCOPED_TRACE(route);
    if (QString(route) == "/galleryitem") {
      ASSERT_NE(openItems(), nullptr);
    } else {
      ASSERT_NE(open<QWidget>(route), nullptr);
    }
    ASSERT_TRUE(waitForAnimations(&host_));
    runFor(50);
    QWidget* page = navigator_->topPage();
    QList<QWidget*> stops;
    // Collects stops until the first one comes round again: with A, B, C and then A the list holds
    // three. The limit of 30 ends the loop on a page whose order never returns to its first stop.
    for (int tab = 0; tab < 30; ++tab) {
      QTest::keyClick(host_.windowHandle(), Qt::Key_Tab);
      runFor(10);
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      if (!stops.isEmpty() && focus == stops.first()) {
        break;  // round once
      }
      stops << focus;
      EXPECT_TRUE(page->isAncestorOf(focus)) << "Tab stays on the screen";
      EXPECT_TRUE(shows(focus)) << "stop " << stops.size() << ": "
                                << focus->metaObject()->className() << " "
                                << focus->objectName().toStdString();
    }
    EXPECT_GE(stops.size(), 3) << "the app bar's two buttons and the screen's own";
    // A press on the app bar takes the ring away, so the next screen starts without one.
    clickInWindow(page->findChild<MyAppBar*>());
    EXPECT_EQ(mark.marked(), nullptr);
  }
}

// A picked document and picture show on their buttons by their names, as
// the names are (a "&" in one is no shortcut that hides it), on the red of
// a chosen file; a refused pick leaves the button as it was.
TEST_F(GalleryTest, PickedFilesShowOnTheirButtonsByTheirWholeNames) {
  prefs().setString("position", "MSL");
  auto* form = open<GalleryInsertView>("/galleryinsert");
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(waitForAnimations(&host_));
  // Compares the text that is really painted, not the button's text property. A "&" taken as a
  // shortcut mark would still stand in the property but be missing on the screen.
  const auto drawn = [](QWidget* button) { return drawnTexts(button).join("\n"); };
  // Samples the middle of the button 3 pixels below its top edge, above the label, so that the
  // background is read and not a letter.
  const auto ground = [](QWidget* button) {
    return button->grab().toImage().pixelColor(button->width() / 2, 3);
  };
  QPushButton* document = form->documentButton();
  QPushButton* picture = form->pictureButton();
  EXPECT_EQ(drawn(document), "Choose File");
  EXPECT_EQ(ground(document), AppColor::peach);

  const struct {
    QPushButton* button;
    QString refused;
    QString refusal;
    QString taken;
    QString shown;
  } picks[] = {
      {document, file("notes.txt", 10), "Invalid file Extension", file("R&D aid.pdf", 10),
       "File name: R&D aid.pdf\n Click again if you want to change"},
      {picture, file("big.png", 2097153), "Image Size Exceeded", pictureFile("Q&A.png"),
       "Image name: Q&A.png\n Click again if you want to change"},
  };
  for (const auto& pick : picks) {
    SCOPED_TRACE(pick.shown.toStdString());
    // The label is remembered before the refused pick, as the button must show the same one
    // afterwards.
    const QString before = drawn(pick.button);
    FilePicker::answerNext(pick.refused);
    clickInWindow(pick.button);
    ASSERT_TRUE(dialogShows(pick.refusal));
    backWith();
    // The next click has to reach the button, so the dialog must be gone first.
    ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
    EXPECT_EQ(drawn(pick.button), before);
    FilePicker::answerNext(pick.taken);
    clickInWindow(pick.button);
    // The click only starts the pick; the new label follows once the file has been checked, so it
    // is waited for.
    ASSERT_TRUE(runUntil([&] { return drawn(pick.button) == pick.shown; }))
        << drawn(pick.button).toStdString();
    EXPECT_EQ(ground(pick.button), AppColor::red);
  }
  QTest::mouseMove(host_.windowHandle(), QPoint(2, host_.height() - 2));  // no hover
  saveThemeShots(host_, QStringLiteral("gallery_files_picked"));
}

}  // namespace
