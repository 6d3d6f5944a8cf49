// The widget gallery: every shared piece in the light and the dark theme.
//   kestalon_gallery                      shows the gallery in a window
//   kestalon_gallery --screenshots DIR    writes DIR/<mode>_<piece>.png and quits
//   kestalon_gallery --paint-error-picture FILE   draws the picture of a failed load
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "control/my_service.h"
#include "gallery_page.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/dialogs.h"
#include "model/function/date_pick.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "model/theme/theme_services.h"
#include "state/app_shell.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "widgets/drop_down_panel.h"
#include "widgets/type_ahead_field.h"

namespace {

// Runs the event loop for at least the given time, so that timers, animations and repaints go on
// while the caller reads as straight-line code. Handlers run inside this call, so widgets may have
// changed by the time it returns. With 0 it returns without handling an event.
void wait(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

// grab() renders the widget and its children afresh rather than copying the screen. A section
// scrolled out of view is therefore saved whole, while a popup appears only if it is a child of
// the widget passed in.
bool save(QWidget* widget, const QString& file) {
  const QPixmap pixmap = widget->grab();
  if (!pixmap.save(file)) {
    std::fprintf(stderr, "kestalon_gallery: could not write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(file));
  return true;
}

// The picture shown when a network picture cannot be loaded: a framed
// landscape on light grey with a small cross.
bool paintErrorPicture(const QString& file) {
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it must be filled before anything is drawn on it.
  image.fill(QColor(0xEE, 0xEE, 0xEE));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0xB0, 0xB0, 0xB0);
  p.setPen(QPen(ink, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(110, 70, 180, 140), 16, 16);
  p.setBrush(ink);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(160, 115), 16, 16);
  // The closing edge runs along y = 200. The frame's lower line is centred on y = 210 and 10 wide,
  // so its inner edge is at 205 and the hills stay clear of it.
  QPainterPath hills;
  hills.moveTo(118, 200);
  hills.lineTo(180, 140);
  hills.lineTo(215, 175);
  hills.lineTo(240, 152);
  hills.lineTo(282, 200);
  hills.closeSubpath();
  p.drawPath(hills);
  // The cross sits below the frame's lower right corner. Its 9-wide strokes reach up to 222 - 4.5
  // = 217.5, and the frame's outer edge ends at 215, so the two do not touch.
  p.setPen(QPen(QColor(0xF8, 0x11, 0x00), 9, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(262, 222), QPointF(292, 252));
  p.drawLine(QPointF(292, 222), QPointF(262, 252));
  p.end();
  return image.save(file);
}

// A sample picture for the loaded state.
QString samplePicture(const QString& folder) {
  QImage image(320, 220, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, 220);
  sky.setColorAt(0, QColor(0x7F, 0xB8, 0xE6));
  sky.setColorAt(1, QColor(0xF1, 0xCC, 0xB3));
  // The gradient covers the whole image, which stands in for a fill of the undefined pixels.
  p.fillRect(image.rect(), sky);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0xFF, 0xE0, 0x82));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(240, 60), 30, 30);
  p.setBrush(QColor(0x4E, 0x7D, 0x5B));
  QPainterPath hills;
  hills.moveTo(0, 220);
  hills.cubicTo(80, 120, 160, 200, 320, 130);
  // Filling closes the path by itself, from the bottom right corner back to the start at the
  // bottom left.
  hills.lineTo(320, 220);
  p.drawPath(hills);
  p.end();
  const QString file = QDir(folder).filePath(QStringLiteral("sample.png"));
  image.save(file);
  // The URL works only as long as the folder exists, so the caller must keep the folder alive
  // while the picture is in use.
  return QUrl::fromLocalFile(file).toString();
}

// Both are set in main() before the first page is built, and screenshots() and its helpers rely on
// them. The root points to a local of main(), so it must not be used after main() returns.
Navigator* navigator = nullptr;
QWidget* root = nullptr;

// Gives null if the top page is of another type. The callers use the result unchecked, so the
// gallery must be on top when they ask.
GalleryPage* page() {
  return qobject_cast<GalleryPage*>(navigator->topPage());
}

// Leaves through the navigator, as no button is pressed, then lets the closing play out so that it
// does not show in the next picture.
void closeDialog() {
  navigator->back();
  wait(450);
}

// Goes through all the pictures once in light and once in dark. Each step puts back what it opened
// or scrolled, because the next one starts from the same window. A failed save does not stop the
// run but turns the exit code into 1.
int screenshots(const QString& dir) {
  QDir().mkpath(dir);
  bool ok = true;
  auto theme = Services::instance().get<ThemeController>();
  for (const bool dark : {false, true}) {
    // toggleTheme() flips the mode, so it is called only when the mode differs. Starting in dark,
    // the first pass flips to light and the second back to dark.
    if (theme->isDarkMode() != dark) {
      theme->toggleTheme();  // the open screen re-themes in place
    }
    wait(500);
    // A focused field could show its cursor or focus frame, which would make the pictures differ
    // from run to run.
    if (QWidget* focused = QApplication::focusWidget()) {
      focused->clearFocus();
    }
    wait(50);
    const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString prefix = QDir(dir).filePath(mode + QStringLiteral("_"));
    // save() stands before "&& ok" on purpose: the other way round, one failure would skip all
    // later pictures.
    ok = save(root, prefix + QStringLiteral("window.png")) && ok;
    ok = save(page()->content(), prefix + QStringLiteral("page.png")) && ok;
    for (const auto& [name, section] : page()->sections()) {
      ok = save(section, prefix + name + QStringLiteral(".png")) && ok;
    }

    // The open lists, scrolled so that the fields are near the top.
    auto menus = page()->findChildren<DropMenuField*>();
    if (!menus.isEmpty()) {
      menus.first()->window()->findChild<QWidget*>(QStringLiteral("drop_downs"));
      auto* area = page()->findChild<QScrollArea*>();
      area->ensureWidgetVisible(menus.first(), 0, 40);
      wait(100);
      // Places the field 60 pixels below the top of the view, leaving room for the list under it.
      // A field at y = 900 gives a scroll value of 840; the scroll bar clamps values outside its
      // range.
      area->verticalScrollBar()->setValue(menus.first()->mapTo(page()->content(), QPoint()).y() -
                                          60);
      wait(100);
      menus.first()->open();
      wait(200);
      // The panel or its search box may be absent; the list is then pictured unfiltered.
      if (DropDownPanel* panel = menus.first()->panel(); panel && panel->searchBox()) {
        panel->searchBox()->setText(QStringLiteral("ال"));
        panel->applyFilter(QStringLiteral("ال"));
      }
      wait(200);
      ok = save(root, prefix + QStringLiteral("drop_down_open.png")) && ok;
      menus.first()->closeMenu();
      wait(100);
      // With a single menu on the page, first and last are the same field, so the first must be
      // closed before this opens.
      menus.last()->open();
      wait(300);
      ok = save(root, prefix + QStringLiteral("drop_down_multi_open.png")) && ok;
      menus.last()->closeMenu();
      wait(100);
      area->verticalScrollBar()->setValue(0);
    }

    // The suggestions of the type-ahead field: rows, waiting, nothing found.
    if (auto* typeAhead = page()->findChild<TypeAheadField*>(QStringLiteral("galleryTypeAhead"))) {
      auto* area = page()->findChild<QScrollArea*>();
      area->verticalScrollBar()->setValue(typeAhead->mapTo(page()->content(), QPoint()).y() - 60);
      wait(100);
      // These texts are the ones findDoctors() reacts to. "ali" matches four of the five doctors,
      // Jalil included, "slow" is held for an hour, and "zzz" matches none. The "zzz" look-up
      // starts before the "slow" one has finished.
      const std::pair<const char*, const char*> states[] = {
          {"ali", "type_ahead_rows"}, {"slow", "type_ahead_pending"}, {"zzz", "type_ahead_empty"}};
      for (const auto& [text, name] : states) {
        typeAhead->lineEdit()->setText(QString::fromLatin1(text));
        typeAhead->query();
        wait(300);
        ok = save(root, prefix + QString::fromLatin1(name) + QStringLiteral(".png")) && ok;
      }
      typeAhead->closePopup();
      typeAhead->lineEdit()->clear();
      area->verticalScrollBar()->setValue(0);
    }

    dialogWithoutBtn(QStringLiteral("Success"), QStringLiteral("The report was sent."),
                     DialogType::success);
    // The wait lets the dialog come in fully before the picture is taken.
    wait(900);
    ok = save(root, prefix + QStringLiteral("dialog_without_btn.png")) && ok;
    closeDialog();

    dialogWithoutBtn(QStringLiteral("No Internet"),
                     QStringLiteral("Please connect to the internet and try again"),
                     DialogType::error);
    wait(900);
    ok = save(root, prefix + QStringLiteral("dialog_error.png")) && ok;
    closeDialog();

    dialogWithBtn(
        DialogType::warning, QStringLiteral("Are you sure you want to delete this?"),
        QStringLiteral("Yes"), [] {}, QStringLiteral("No"), [] {},
        {.desc = QStringLiteral("The doctor will be removed from your list.")});
    wait(900);
    ok = save(root, prefix + QStringLiteral("dialog_with_btn.png")) && ok;
    closeDialog();

    // Static, so that the address given to the field stays valid after this function returns. Both
    // passes use the same controller.
    static TextEditingController reason;
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CustomTextFormField({.controller = &reason,
                                               .labelText = QStringLiteral("Reason"),
                                               .hintText = QStringLiteral("Why is it rejected?"),
                                               .spacing = QMargins(0, 4, 0, 4)}));
    dialogWithBtn(
        DialogType::question, QString(), QStringLiteral("Cancel"), [] {}, QStringLiteral("Proceed"),
        [] {}, {.body = body, .btnCancelColor = QColor::fromRgba(0xFFF1CCB3)});
    wait(900);
    ok = save(root, prefix + QStringLiteral("dialog_with_body.png")) && ok;
    closeDialog();

    static TextEditingController date;
    // This function is no coroutine and cannot await the chosen date, so the task is let go and
    // runs on during the waits. closeDialog() then takes the picker down.
    detach(datePickSynf(&date));
    wait(700);
    ok = save(root, prefix + QStringLiteral("date_pick_month.png")) && ok;
    closeDialog();
    // The fixed start date makes the decade shown independent of the day of the run.
    detach(datePickSynf(
        &date, {.initialDisplayDate = QDate(1990, 5, 1), .view = DatePicker::View::decade}));
    wait(700);
    ok = save(root, prefix + QStringLiteral("date_pick_decade.png")) && ok;
    closeDialog();
  }
  return ok ? 0 : 1;
}

}  // namespace

// The order matters: the service and the theme controller are registered and the picture addresses
// set before startWith() builds the first page.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList args = application.arguments();
  if (args.size() == 3 && args.at(1) == QLatin1String("--paint-error-picture")) {
    return paintErrorPicture(args.at(2)) ? 0 : 1;
  }
  QString shots;
  // Both options need exactly one value. "--screenshots" without a folder leaves this empty, and
  // the window opens instead.
  if (args.size() == 3 && args.at(1) == QLatin1String("--screenshots")) {
    shots = args.at(2);
  }
  QStandardPaths::setTestModeEnabled(true);  // keep the picture cache out of the user's
  // Holds the preferences and the sample picture, and is deleted when main() returns. Each run
  // thus starts with fresh preferences. Being declared before the window, it outlives it.
  QTemporaryDir temp;
  auto service = std::make_shared<MyService>();
  service->sharedPreferences = Preferences::open(temp.filePath(QStringLiteral("prefs.json")));
  service->prefs().setString(QStringLiteral("rule"), QStringLiteral("2"));
  Services::instance().put(service);
  AppTheme::install();
  Services::instance().put(std::make_shared<ThemeController>());
  // Icons that the icon font cannot draw fall back to plain characters.
  const std::pair<const char*, FontGlyph> glyphs[] = {
      {"circleLeft", AppIcons::circleLeft()},
      {"circleRight", AppIcons::circleRight()},
      {"house", AppIcons::house()},
      {"plus", AppIcons::plus()},
      {"penToSquare", AppIcons::penToSquare()},
      {"magnifier", AppIcons::magnifier()},
      {"caretDown", AppIcons::caretDown()},
      {"calendar", AppIcons::calendar()},
      {"eye", AppIcons::eye()},
      {"eyeSlash", AppIcons::eyeSlash()},
      {"envelope", AppIcons::envelope()},
      {"lock", AppIcons::lock()},
      {"user", AppIcons::user()},
  };
  // A missing glyph is only reported; it does not change the exit code.
  for (const auto& [name, glyph] : glyphs) {
    if (!glyph.available()) {
      std::fprintf(stderr, "kestalon_gallery: no glyph for %s; a plain character stands in\n",
                   name);
    }
  }

  qputenv("KESTALON_GALLERY_PICTURE", samplePicture(temp.path()).toUtf8());
  // A server that accepts and never answers keeps one picture loading.
  QTcpServer silent;
  // Without a port given, the system picks a free one, so serverPort() has to be read after this
  // call. Connections are accepted by the system, but no code here takes them up or replies.
  silent.listen(QHostAddress::LocalHost);
  qputenv("KESTALON_GALLERY_SLOW_URL",
          QStringLiteral("http://127.0.0.1:%1/slow.png").arg(silent.serverPort()).toUtf8());

  QWidget window;
  root = &window;
  window.setWindowTitle(QStringLiteral("Kestalon widget gallery"));
  std::vector<RouteDef> routes{
      {QStringLiteral("/gallery"), [] { return new GalleryPage; }},
      {QStringLiteral("/home"), [] { return new GalleryPage; }},
  };
  navigator = new Navigator(routes);
  auto* shell = new AppShell(navigator, &window);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(shell);
  navigator->startWith(QStringLiteral("/gallery"));
  window.resize(1200, 1000);
  window.show();
  if (shots.isEmpty()) {
    return application.exec();
  }
  // No exec() is needed here, since wait() drives the event loop for the whole screenshot run.
  wait(300);
  return screenshots(shots);
}
