// The product catalogue against the fake backend: the search on the trade
// name alone, the clear button's reload, and the details sharing the list's
// picture.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include "card_taps.h"
#include "control/items/items_con.h"
#include "control/items/items_details_con.h"
#include "huge_picture.h"
#include "model/design/custome_image.h"
#include "model/function/upload_address.h"
#include "round_picture.h"
#include "team_services_fixture.h"
#include "view/items/blank_for_image_item.h"
#include "view/items/item_details.h"
#include "view/items/items_view.h"
#include "view/items/product_card.h"
#include "widgets/card_list.h"

namespace {

// Each path serves twice, as the key under which the fake backend gets its answer and as the
// filter when requests are counted or their bodies read, so both uses must name the same string.
constexpr const char* kCatalogue = "/API/items/items.php";
constexpr const char* kCatalogueDetails = "/API/items/itemdetails.php";

// The list and the details answer share this row shape. Only the arguments vary between rows; the
// price is text with a thousands comma, not a number.
QJsonObject product(int id, const QString& trade, const QString& scien, const QString& image) {
  return QJsonObject{{"pro_id", id},           {"pro_trade", trade}, {"pro_price", "9,000"},
                     {"pro_scien", scien},     {"pro_dose", "5 mg"}, {"pro_quan", "28"},
                     {"pro_dosage", "Tablet"}, {"pro_box", "28"},    {"pro_image", image},
                     {"pro_benefit", "Pain"}};
}

// The envelope of an answer that succeeded. A failed one carries another status and no data, as
// the search test builds by hand.
QJsonObject productsAnswer(const QJsonArray& rows) {
  return QJsonObject{{"status", "success"}, {"data", rows}};
}

// Each test puts its answers on backend_ before opening a page, because the page asks for its data
// once it is opened.
class CatalogueTest : public TeamServicesTest {
 protected:
  // Reads what the filter left in shownItems, not the whole of items. A product without a trade
  // name appears as "-", so it still counts as a row.
  static QStringList shownTrades(ItemsCon* con) {
    QStringList trades;
    for (const ItemsModel& item : con->shownItems) {
      trades << item.proTrade.value_or("-");
    }
    return trades;
  }
};

TEST_F(CatalogueTest, SearchIgnoresCaseOnTheTradeNameOnlyAndClearingReloads) {
  // The third product has no trade name, and its scientific name "Gas" matches the first search. A
  // filter that also looked at pro_scien would show it as an extra "-" beside gastrolin.
  backend_.answerJson(kCatalogue,
                      productsAnswer({product(1, "Amoxiclav", "Amoxicillin", "a.png"),
                                      product(2, "gastrolin", "Omeprazole", "g.png"),
                                      QJsonObject{{"pro_id", 3}, {"pro_scien", "Gas"}}}));
  auto* view = open<ItemsView>("/items");
  ASSERT_NE(view, nullptr);
  ItemsCon* con = view->controller().get();
  // The answer arrives asynchronously; filtering before all three products are in would search an
  // empty list.
  ASSERT_TRUE(runUntil([&] { return con->items.size() == 3; }));
  // "GAS" and "amoxi" differ in case from the names they find, "Omeprazole" is only a scientific
  // name and finds nothing, and an empty text brings back every product, the unnamed one included.
  const struct {
    QString text;
    QStringList shown;
  } searches[] = {{"GAS", {"gastrolin"}},
                  {"amoxi", {"Amoxiclav"}},
                  {"Omeprazole", {}},
                  {"", {"Amoxiclav", "gastrolin", "-"}}};
  for (const auto& search : searches) {
    // The searches follow each other with no reset, so each must start from all loaded items:
    // after "Omeprazole" has emptied the list, "" has to give three rows again.
    con->filterData(search.text);
    EXPECT_EQ(shownTrades(con), search.shown) << search.text.toStdString();
    EXPECT_EQ(view->list()->count(), search.shown.size());
  }
  // The filter stays on "gas" while the backend's answer changes. Cardiomax does not contain
  // "gas", so it can only appear once the button has both dropped the filter and fetched the new
  // list.
  con->filterData("gas");
  backend_.answerJson(kCatalogue, productsAnswer({product(4, "Cardiomax", "Bisoprolol", "c.png")}));
  view->findChild<QToolButton*>("clearProductSearch")->click();
  ASSERT_TRUE(runUntil([&] { return shownTrades(con) == QStringList{"Cardiomax"}; }));
  EXPECT_EQ(con->search.text(), "");
  // One request from opening the page and one from the clear button; the searches in between sent
  // none.
  EXPECT_EQ(backend_.requestsTo(kCatalogue).size(), 2);

  backend_.answerJson(kCatalogue, QJsonObject{{"status", "fail"}});
  view->findChild<QToolButton*>("clearProductSearch")->click();
  ASSERT_TRUE(requestsReach(kCatalogue, 3));
  // Nothing is expected to change, so there is no condition to wait for. The request having
  // arrived does not mean its answer was handled, hence the fixed pause.
  runFor(200);
  EXPECT_EQ(shownTrades(con), QStringList{"Cardiomax"});  // a failed reload keeps the list
}

TEST_F(CatalogueTest, DetailCardsShowTheListsPicture) {
  // The answer names other.png and third.png while the route carries "g 1.png", so the path
  // fetched tells which source a card used. Two rows give two cards.
  backend_.answerJson(kCatalogueDetails,
                      productsAnswer({product(2, "Gastrolin", "Omeprazole", "other.png"),
                                      product(2, "Gastrolin", "Omeprazole", "third.png")}));
  auto* details = open<ItemDetails>(
      "/ItemDetails", QVariantMap{{"name", "Gastrolin"}, {"image", "g 1.png"}, {"id", "2"}});
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(runUntil([&] { return details->cards().size() == 2; }));
  EXPECT_EQ(bodiesTo(kCatalogueDetails).value(0), "dbName=DemoPharma&id=2");
  // Each card fetches the list's picture, never the names of the details answer.
  QStringList fetched;
  runUntil([&] {
    fetched.clear();
    for (const FakeBackend::Request& request : backend_.requests()) {
      if (request.path.startsWith("/API/upload/")) {
        fetched << request.path;
      }
    }
    return !fetched.isEmpty();
  });
  // The wait above does not check its own result; without this line a timeout would leave the loop
  // below with nothing to compare, and it would pass.
  ASSERT_FALSE(fetched.isEmpty());
  for (const QString& path : fetched) {
    // The space in the name may be reported encoded or plain, and both forms are accepted.
    EXPECT_TRUE(path == "/API/upload/products/g%201.png" || path == "/API/upload/products/g 1.png")
        << path.toStdString();
  }
  for (QWidget* card : details->cards()) {
    EXPECT_NE(card->findChild<CustomeImage*>("productDetailsPicture"), nullptr);
  }
}

// Whether `image` has loaded, waiting for it.
bool loads(NetworkImage* image) {
  // A null image gives false. The wait ends on failure as well as on success, so a picture that
  // failed is reported at once instead of after the timeout.
  return image && runUntil([&] { return image->state() != NetworkImage::State::loading; }) &&
         image->state() == NetworkImage::State::loaded;
}

// The product card's round picture, the details' picture and the full-screen
// view each keep the picture at most as large as they show it (the screen
// for the full-screen view), whatever its file holds.
TEST_F(CatalogueTest, AHugePictureIsKeptAtTheSizeItIsShown) {
  backend_.answer("/API/upload/products/huge.png", {200, hugePalettePng(5600), "image/png"});
  backend_.answerJson(kCatalogue,
                      productsAnswer({product(1, "Cardiomax", "Bisoprolol", "huge.png")}));
  backend_.answerJson(kCatalogueDetails,
                      productsAnswer({product(1, "Cardiomax", "Bisoprolol", "huge.png")}));
  const QSize screen = host_.screen()->size();

  auto* view = open<ItemsView>("/items");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(runUntil([&] { return view->list()->cardForRow(0) != nullptr; }));
  auto* round = view->list()->cardForRow(0)->findChild<CustomeImageCircular*>();
  ASSERT_TRUE(loads(round));
  auto* details = open<ItemDetails>(
      "/ItemDetails", QVariantMap{{"name", "Cardiomax"}, {"image", "huge.png"}, {"id", "1"}});
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(runUntil([&] { return details->cards().size() == 1; }));
  auto* picture = details->cards().first()->findChild<CustomeImage*>("productDetailsPicture");
  ASSERT_TRUE(loads(picture));
  // The full-screen route is opened without arguments, so the address has to be handed over
  // through the details controller first.
  details->controller()->openImage(uploadAddress("products", "huge.png"));
  auto* full = open<BlankForImageItem>("/BlankForImageItem");
  ASSERT_NE(full, nullptr);
  ASSERT_TRUE(loads(full->image()));

  // The source is square. Covering 60 x 80 needs the longer side, so 80 x 80; fitting inside a
  // height of 150 gives 150 x 150; a screen of 800 x 600 would give 600 x 600.
  const struct {
    const char* where;
    NetworkImage* image;
    QSize kept;
  } shown[] = {
      {"product card, 60 x 80, covered", round, QSize(80, 80)},
      {"details, 150 high, whole inside", picture, QSize(150, 150)},
      {"full screen", full->image(), QSize(5600, 5600).scaled(screen, Qt::KeepAspectRatio)},
  };
  for (const auto& each : shown) {
    EXPECT_EQ(each.image->picture().size(), each.kept) << each.where;
    // Shrinking the kept picture must not lose the file's own size, which is still reported in
    // full.
    EXPECT_EQ(each.image->naturalSize(), QSize(5600, 5600)) << each.where;
  }
  // Laid out at its own proportions within the page.
  EXPECT_EQ(full->image()->width(), full->image()->height());
}

// The bounding box of the red pixels that `widget` paints.
// A round product picture stays round in the wide details banner, the round
// list picture and the full-screen view; a picture that cannot be loaded
// shows the error picture whole inside the banner, in its own proportions.
TEST_F(CatalogueTest, APictureKeepsItsShapeInEveryBoxAndSoDoesTheErrorPicture) {
  backend_.answer("/API/upload/products/round.png", {200, roundPicturePng(), "image/png"});
  backend_.answer("/API/upload/products/gone.png", {404, "missing", "text/plain"});
  backend_.answerJson(kCatalogueDetails,
                      productsAnswer({product(1, "Cardiomax", "Bisoprolol", "round.png")}));
  // The order matters: the "gone.png" round goes back at its end, while the "round.png" round
  // leaves its details and full-screen pages open and so has to come last.
  for (const char* name : {"gone.png", "round.png"}) {
    SCOPED_TRACE(name);
    auto* details = open<ItemDetails>(
        "/ItemDetails", QVariantMap{{"name", "Cardiomax"}, {"image", name}, {"id", "1"}});
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(runUntil([&] { return details->cards().size() == 1; }));
    auto* banner = details->cards().first()->findChild<CustomeImage*>("productDetailsPicture");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(runUntil([&] { return banner->state() != NetworkImage::State::loading; }));
    // A precondition of the shape checks: in a nearly square box a stretched picture would look
    // almost right, and the test would prove nothing.
    ASSERT_GT(banner->width(), 2 * banner->height()) << "a wide box";
    if (QLatin1String(name) == "round.png") {
      ASSERT_EQ(banner->state(), NetworkImage::State::loaded);
      const QRect red = redArea(banner);
      EXPECT_NEAR(red.width(), red.height(), 3) << "round, not an ellipse";
      // 150 * 180 / 200 is 135, so heights from 131 to 139 pass.
      EXPECT_NEAR(red.height(), 150 * 180 / 200, 4);
      EXPECT_NEAR(red.center().x(), banner->width() / 2, 3);
      details->controller()->openImage(uploadAddress("products", name));
      auto* full = open<BlankForImageItem>("/BlankForImageItem");
      ASSERT_NE(full, nullptr);
      ASSERT_TRUE(loads(full->image()));
      const QRect fullRed = redArea(full->image());
      EXPECT_NEAR(fullRed.width(), fullRed.height(), 3);
    } else {
      ASSERT_EQ(banner->state(), NetworkImage::State::failed);
      // The error picture (400 x 300) whole inside the box, centred: what
      // it paints is no wider than 200 in a box of 150 high.
      const QImage shot = banner->grab().toImage().convertToFormat(QImage::Format_RGB32);
      // The corner serves as background: the box is over twice as wide as high, so a centred
      // picture 200 wide in a height of 150 cannot reach it.
      const QColor ground = shot.pixelColor(0, 0);
      QRect painted;
      for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
          // A pixel counts as painted when its three channel differences add up to more than 30,
          // which ignores faint deviations from the background.
          const QColor pixel = shot.pixelColor(x, y);
          if (std::abs(pixel.red() - ground.red()) + std::abs(pixel.green() - ground.green()) +
                  std::abs(pixel.blue() - ground.blue()) >
              30) {
            // Uniting with a null rectangle gives the other one, so the first painted pixel starts
            // the box and later ones widen it.
            painted |= QRect(x, y, 1, 1);
          }
        }
      }
      ASSERT_FALSE(painted.isEmpty());
      // 400 * 150 / 300 is 200, with one pixel for rounding; a picture stretched over the box
      // would be more than 300 wide.
      EXPECT_LE(painted.width(), 201);
      EXPECT_NEAR(painted.center().x(), banner->width() / 2, 4);
      // Back below it, so that the next opening is the only details screen.
      const QStringList before = navigator_->routeNames();
      backWith();
      ASSERT_TRUE(runUntil([&] { return navigator_->routeNames().size() < before.size(); }));
      // The route list and the page on top are waited for separately, since the next round must
      // not find the old details page still on top.
      ASSERT_TRUE(runUntil([&] { return !navigator_->topPage()->inherits("ItemDetails"); }));
    }
  }
}

TEST_F(CatalogueTest, AClickOnTheDetailsPictureShowsItFullScreenAndAnotherGoesBack) {
  backend_.answerJson(kCatalogueDetails,
                      productsAnswer({product(2, "Gastrolin", "Omeprazole", "other.png")}));
  QImage shown(120, 90, QImage::Format_RGB32);
  shown.fill(Qt::darkCyan);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  shown.save(&buffer, "PNG");
  // The PNG is encoded in memory, and png holds its bytes only after the save above, so the answer
  // is set here and not earlier.
  backend_.answer("/API/upload/products/g.png", {200, png});
  auto* details = open<ItemDetails>(
      "/ItemDetails", QVariantMap{{"name", "Gastrolin"}, {"image", "g.png"}, {"id", "2"}});
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(runUntil([&] { return details->cards().size() == 1; }));
  auto* picture = details->cards()[0]->findChild<CustomeImage*>("productDetailsPicture");
  ASSERT_NE(picture, nullptr);
  // The page has to come to rest before the click, as a picture still moving has no settled place
  // to hit.
  waitForAnimations(&host_);
  clickInWindow(picture);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/BlankForImageItem"; }));
  // The controller holds the complete address, base URL included, not just the file name from the
  // route.
  EXPECT_EQ(details->controller()->imageAddress.value(),
            backend_.baseUrl() + "/API/upload/products/g.png");
  waitForAnimations(&host_);
  // This page was opened by the click and not by open, so it is reached through the navigator.
  auto* full = navigator_->topPage()->findChild<CustomeImage*>("fullScreenPhoto");
  ASSERT_NE(full, nullptr);
  // The route changes before the picture has its final size; a click needs an area to land on.
  ASSERT_TRUE(runUntil([&] { return full->width() > 20 && full->height() > 20; }));
  clickInWindow(full);
  EXPECT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/ItemDetails"; }));
}

}  // namespace
