/*
 * Lays out one scrolling page with a captioned section for each kind of widget, in states that are
 * otherwise brief or hard to reach, such as a running button or a failed check. The constructor
 * builds each body, wraps it through section(), which also records the caption and the holder, and
 * places it in a two-column grid. restyle() later walks those records to colour the page, so it
 * has to run after the sections exist. The theme signal of Appearance triggers it again, and
 * widgets with colours of their own connect to the same signal.
 */
#include "gallery_page.h"

#include <qcoro/qcorotimer.h>

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "gallery_code_field.h"
#include "gallery_grid.h"
#include "model/design/action_buttons.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/custome_image.h"
#include "model/design/elevated_buttons.h"
#include "model/design/floating_buttons.h"
#include "model/design/list_rows.h"
#include "model/design/my_app_bar.h"
#include "model/design/responsive_design.h"
#include "model/design/waiting_indicator.h"
#include "model/function/arabic_number_formatter.h"
#include "model/list/applist.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widget_sections.h"

namespace {

// Suspends on a timer of one hour, which is long enough for the button to remain in its running
// state while the page is looked at. The task does finish if the page stays open that long.
QCoro::Task<> never() {
  QTimer timer;
  timer.start(3600 * 1000);
  co_await timer;
}
// The co_return makes this a coroutine, one that completes without ever suspending.
QCoro::Task<> quick() {
  co_return;
}
// The co_return is never reached, but it makes the function a coroutine. The exception is
// therefore kept in the task and appears where the task is awaited, instead of being thrown at the
// caller straight away.
QCoro::Task<> failing() {
  throw std::runtime_error("gallery");
  co_return;
}

// A scheduler that never fires: the completed and failed states stay on screen.
void holdState(int, std::function<void()>) {}

// The layout makes the holder the parent of the widgets, so they are deleted with it. The stretch
// at the end takes up the spare width and keeps them together at the left.
QWidget* row(std::initializer_list<QWidget*> widgets, int spacing = 16) {
  auto* holder = new QWidget;
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  for (QWidget* w : widgets) {
    layout->addWidget(w, 0, Qt::AlignVCenter);
  }
  layout->addStretch(1);
  return holder;
}

// The vertical counterpart of row(). No alignment is given, so each widget may use the full width.
QWidget* column(std::initializer_list<QWidget*> widgets, int spacing = 0) {
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  for (QWidget* w : widgets) {
    layout->addWidget(w);
  }
  return holder;
}

QWidget* textStyles() {
  struct Entry {
    const char* name;
    // A function is stored, not a finished style, so that the style can be fetched again after a
    // theme change.
    TextStyle (*getter)();
  };
  static const Entry entries[] = {
      {"fontStyle15Bold", fontStyle15Bold},
      {"fontStyle15", fontStyle15},
      {"fontStyle15Grey", fontStyle15Grey},
      {"fontStyle16TextField", fontStyle16TextField},
      {"fontStyle18", fontStyle18},
      {"fontStyle18bold", fontStyle18bold},
      {"fontStyle20w500", fontStyle20w500},
      {"fontStyle20w500Black", fontStyle20w500Black},
      {"fontStyleDefault", fontStyleDefault},
      {"fontStyleDefaultBold", fontStyleDefaultBold},
      {"fontStyle14Button", fontStyle14Button},
      {"fontStyle15ButtonRed", fontStyle15ButtonRed},
      {"fontStyle13W500", fontStyle13W500},
      {"fontStyleForAppbar", fontStyleForAppbar},
      {"fontStyleForLabelFloating", fontStyleForLabelFloating},
      {"fontStyleForLabelGrey", fontStyleForLabelGrey},
      {"fontStyleForError", fontStyleForError},
  };
  auto* holder = new QWidget;
  auto* grid = new QGridLayout(holder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(6);
  int i = 0;
  for (const Entry& entry : entries) {
    auto* label = new QLabel(QString::fromLatin1(entry.name), holder);
    // The position in the table is kept on the label as a property, which lets a label be matched
    // to its entry from outside.
    label->setProperty("styleGetter", i);
    entry.getter().applyTo(label);
    // The styles meant for filled buttons are shown on their fill.
    const QString name = QString::fromLatin1(entry.name);
    // The fill is chosen by the entry's text, so renaming an entry in the table means renaming it
    // here as well.
    if (name == QLatin1String("fontStyle15ButtonRed")) {
      label->setStyleSheet(
          QStringLiteral("background: #f81100; border-radius: 6px; padding: 2px 6px;"));
    } else if (name == QLatin1String("fontStyleDefault") ||
               name == QLatin1String("fontStyle14Button") ||
               name == QLatin1String("fontStyle20w500Black")) {
      label->setStyleSheet(
          QStringLiteral("background: #f1ccb3; border-radius: 6px; padding: 2px 6px;"));
    }
    // The label may not grow beyond its text, so a coloured fill hugs the words and does not
    // stretch across the grid column.
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // The getter is copied into the handler and called on each change of theme. With the label as
    // context, the connection ends when the label is destroyed.
    QObject::connect(&Appearance::instance(), &Appearance::themeChanged, label,
                     [label, getter = entry.getter] { getter().applyTo(label); });
    // Entries fill the grid from left to right, two to a row: entry 5 goes to row 2, column 1, and
    // the last of the 17, entry 16, stands alone in row 8.
    grid->addWidget(label, i / 2, i % 2);
    ++i;
  }
  return holder;
}

}  // namespace

GalleryPage::GalleryPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("galleryPage"));
  setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new MyAppBar(QStringLiteral("Widget gallery"), false));
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("galleryContent"));
  content_->setAutoFillBackground(true);
  // The layout is attached before the widget is given to the scroll area. QScrollArea requires
  // this order; with a layout added later the content would not show. The sections can still be
  // added afterwards, since they go into the existing layout.
  auto* grid = new QGridLayout(content_);
  grid->setContentsMargins(16, 16, 16, 24);
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(20);
  scroll->setWidget(content_);
  outer->addWidget(scroll, 1);

  // App bars.
  auto* tabs = new QTabBar;
  tabs->addTab(QStringLiteral("My plan"));
  tabs->addTab(QStringLiteral("Team plan"));
  tabs->setExpanding(true);
  tabs->setDrawBase(false);
  // The ink colour is written into the style sheet as text and cannot follow the theme by itself,
  // so the whole sheet is built again on each change. The single argument replaces both places
  // marked %1.
  auto styleTabs = [tabs] {
    const QString ink =
        Appearance::instance().isDark() ? QStringLiteral("#f1ccb3") : QStringLiteral("#000000");
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { background: transparent; padding: 10px;"
                                       " font-weight: 700; color: %1; }"
                                       "QTabBar::tab:selected { border-bottom: 3px solid %1; }")
                            .arg(ink));
  };
  styleTabs();
  connect(&Appearance::instance(), &Appearance::themeChanged, tabs, styleTabs);
  // The bars differ in their arguments: the second passes an empty list of actions, while the
  // fourth passes std::nullopt together with a tab bar and a height of 120.
  auto* bars = column(
      {new MyAppBar(QStringLiteral("Back with the home action"), true),
       new MyAppBar(QStringLiteral("Password recovery (no actions)"), true, QList<QWidget*>{}),
       new MyAppBar(QStringLiteral("A very long title that does not fit the bar at all"), false),
       new MyAppBar(QStringLiteral("Tabbed screen"), true, std::nullopt, tabs, 120)},
      12);
  grid->addWidget(section("app_bars", "MyAppBar", bars), 0, 0, 1, 2);

  grid->addWidget(section("text_styles", "Text styles", textStyles()), 1, 0);

  // Form fields.
  static TextEditingController email(QStringLiteral("rep@example.com"));
  static TextEditingController empty;
  static TextEditingController wrong(QStringLiteral("not an e-mail"));
  static TextEditingController arabic(QStringLiteral("Dr. Ali علي"));
  static TextEditingController phone(QStringLiteral("0770123"));
  static TextEditingController notes(QStringLiteral("First line of a note\nSecond line"));
  static TextEditingController password(QStringLiteral("secret"));
  auto* wrongField = new CustomTextFormField(
      {.controller = &wrong,
       .labelText = QStringLiteral("Email"),
       .prefixIcon = AppIcons::envelope(),
       .maxLines = 1,
       .validator = [](const QString& text) {
         return text.contains('@') ? std::nullopt
                                   : std::optional<QString>(QStringLiteral("Enter a valid email"));
       }});
  // Validation is started by hand so that the error is visible at once. The text has no @ sign, so
  // the validator returns its message; std::nullopt would mean that the text is accepted.
  wrongField->validate();
  auto* eye = new QToolButton;
  eye->setAutoRaise(true);
  eye->setIcon(glyphIcon(AppIcons::eyeSlash(), AppColor::peach, 18));
  auto* fields = column({
      new CustomTextLabel(QStringLiteral("Account")),
      new CustomTextFormField({.controller = &email,
                               .labelText = QStringLiteral("Email"),
                               .prefixIcon = AppIcons::envelope(),
                               .maxLines = 1}),
      new CustomTextFormField({.controller = &password,
                               .labelText = QStringLiteral("Password"),
                               .prefixIcon = AppIcons::lock(),
                               .suffixIcon = eye,
                               .obscureText = true}),
      new CustomTextFormField({.controller = &empty,
                               .labelText = QStringLiteral("Name"),
                               .hintText = QStringLiteral("Your full name"),
                               .prefixIcon = AppIcons::user(),
                               .maxLines = 1}),
      wrongField,
      new CustomTextFormField(
          {.controller = &arabic, .labelText = QStringLiteral("Doctor"), .maxLines = 1}),
      new CustomTextFormField(
          {.controller = &phone,
           .labelText = QStringLiteral("Phone"),
           .keyboardType = KeyboardType::phone,
           .maxLines = 1,
           .inputFormatters = std::vector<TextInputFormatter>{ArabicToWesternNumberFormatter()}}),
      new CustomTextFormField({.controller = &notes, .labelText = QStringLiteral("Notes")}),
      new CustomTextFormField({.controller = &empty,
                               .labelText = QStringLiteral("Disabled"),
                               .hintText = QStringLiteral("Not editable"),
                               .maxLines = 1,
                               .enabled = false}),
  });
  // The fields take the right column of rows 1 and 2, beside the text styles in row 1 and the
  // drop-downs in row 2. A section moved into either of those cells would overlap them.
  grid->addWidget(section("text_fields", "CustomTextFormField and CustomTextLabel", fields), 1, 1,
                  2, 1);

  // Drop-downs.
  QVariantList zones;
  // The menus take their items as a QVariantList, so the strings are wrapped one by one.
  for (const QString& zone : AppList::zonesList()) {
    zones << zone;
  }
  QVariantList positions;
  for (const QString& position : AppList::positionList()) {
    positions << position;
  }
  // The preset choices are taken by position, so the zone list needs at least five entries and the
  // position list at least four; at() does not allow an index past the end.
  auto* menus = column({
      new CustomDropMenu({.items = zones,
                          .selectedItem = AppList::zonesList().at(4),
                          .showSearchBox = true,
                          .common = {.labelText = QStringLiteral("Zone")}}),
      new CustomDropMenu({.items = positions,
                          .common = {.labelText = QStringLiteral("Position"),
                                     .hintText = QStringLiteral("Choose a position")}}),
      new CustomDropMenuMulti({.items = positions,
                               .selectedItems = {positions.at(2), positions.at(3)},
                               .showSearchBox = true,
                               .title = QStringLiteral("Positions"),
                               .common = {.labelText = QStringLiteral("Audience")}}),
  });
  grid->addWidget(section("drop_downs", "CustomDropMenu and CustomDropMenuMulti", menus), 2, 0);

  // Buttons.
  auto* idle = new ButtonDownload(QStringLiteral("Sign in"), quick, AppColor::peach);
  idle->button()->setScheduler(holdState);
  // Keeps no held scheduler, because its task does not end while the page is normally in use.
  auto* running = new ButtonDownload(QStringLiteral("Send"), never, AppColor::peach);
  running->setObjectName(QStringLiteral("galleryRunning"));
  auto* done = new ButtonDownload(QStringLiteral("Add"), quick, AppColor::peach);
  done->setObjectName(QStringLiteral("galleryDone"));
  done->button()->setScheduler(holdState);
  auto* failed = new ButtonDownload(QStringLiteral("Update"), failing, AppColor::peach);
  failed->setObjectName(QStringLiteral("galleryFailed"));
  failed->button()->setScheduler(holdState);
  auto* disabled = new ButtonDownload(QStringLiteral("Export"), quick, AppColor::peach, true);
  // Pressed only after the schedulers are in place. The quick task ends without suspending, so its
  // button can reach the completed state during press() itself, and a scheduler set later could
  // come too late to hold it.
  running->button()->press();
  done->button()->press();
  failed->button()->press();
  // Grouped by kind: the download buttons in their states first, then the action buttons, then the
  // elevated and floating ones. The handlers are empty, so clicking these samples has no effect.
  auto* buttons =
      column({row({idle, running, done}), row({failed, disabled}),
              row({new CustomActionButton(
                       QStringLiteral("Approve"), [] {}, AppColor::peach),
                   new CustomActionButton(
                       QStringLiteral("Reject"), [] {}, AppColor::red),
                   new ActionButton(
                       QStringLiteral("Add training"), [] {}, AppColor::peach)}),
              row({new CustomElevatedButton(QStringLiteral("Save"), [] {}),
                   new CustomElevatedButtonRed(QStringLiteral("Delete"), [] {}),
                   new CustomFloatingButton({.tooltip = QStringLiteral("Add new call"),
                                             .routeName = QStringLiteral("/dailyreportform")}),
                   new FloatingButtonDesign})},
             6);
  grid->addWidget(section("buttons", "Buttons", buttons), 3, 0, 1, 2);

  // Rows and cards.
  auto* rows =
      column({new CustomListTile(QStringLiteral("Zone"), AppList::zonesList().at(0)),
              new CustomListTile(QStringLiteral("Adress"), QStringLiteral("Al-Mansour, street 14")),
              new SurveyDesign(QStringLiteral("Baghdad region"), [] {}),
              new SurveyDesign(AppList::categoryList().at(4), [] {})});
  grid->addWidget(section("rows", "CustomListTile and SurveyDesign", rows), 4, 0);

  // Pictures and the waiting indicator.
  const QString picture = qEnvironmentVariable("KESTALON_GALLERY_PICTURE");
  const QString loading = qEnvironmentVariable("KESTALON_GALLERY_SLOW_URL");
  auto* pictures =
      row({new CustomeImage(picture, 90.0, 140.0), new CustomeImageCircular(picture, 90, 90),
           new CustomeImage(QStringLiteral("http://127.0.0.1:9/missing.png"), 90.0, 140.0),
           new CustomeImageCircular(loading, 90, 90), new WaitingIndicator(),
           new WaitingIndicator(28)});
  grid->addWidget(
      section("pictures", "CustomeImage, CustomeImageCircular and WaitingIndicator", pictures), 4,
      1);

  auto* limited =
      new QLabel(QStringLiteral("ResponsiveDesign: this text is limited to 700 wide "
                                "and centred when the window is wider than 450."));
  limited->setWordWrap(true);
  limited->setAlignment(Qt::AlignCenter);
  limited->setAutoFillBackground(true);
  auto* responsive = new ResponsiveDesign(limited);
  responsive->setMinimumHeight(60);
  grid->addWidget(section("responsive", "ResponsiveDesign", responsive), 5, 0, 1, 2);
  grid->addWidget(section("flow_layout", "FlowLayout", flowLayoutBody()), 6, 0);
  grid->addWidget(section("refresh_wrapper", "RefreshWrapper (refreshing)", refreshWrapperBody()),
                  6, 1);
  grid->addWidget(section("type_ahead", "TypeAheadField", typeAheadBody()), 7, 0);
  grid->addWidget(section("date_range", "DateRangePicker", dateRangeBody()), 7, 1);
  grid->addWidget(section("data_grid", "DataGrid", dataGridSample()), 8, 0, 1, 2);
  grid->addWidget(section("code_field", "OneTimeCodeField", codeFieldSamples()), 9, 0);
  grid->addWidget(section("card_list", "CardList (rows and tiles)", cardListBody()), 10, 0, 1, 2);
  // Row 11 holds nothing and absorbs any spare height, so the sections in rows 0 to 10 are not
  // pulled apart in a tall window. It has to stay below the last section when more are added.
  grid->setRowStretch(11, 1);
  // Runs once here for the first colouring, after the last call of section(). A section added
  // below this line would keep its default look until the theme next changes.
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this, limited] {
    restyle();
    fontStyle15().applyTo(limited);
  });
  fontStyle15().applyTo(limited);
  QPalette p = limited->palette();
  // A peach tint at about a third of full opacity marks the area the label really takes up, which
  // makes the width limit visible. It is painted because the label fills its own background.
  p.setColor(QPalette::Window, QColor(241, 204, 179, 90));
  limited->setPalette(p);
}

// Wraps a body with a caption and a divider. The name becomes the object name, by which a section
// can be looked up, and should therefore be unique. The recorded pointers do not own anything: the
// label belongs to the holder, and the holder to the page once the caller adds it to the grid.
QWidget* GalleryPage::section(const QString& name, const QString& caption, QWidget* body) {
  auto* holder = new QWidget;
  holder->setObjectName(name);
  holder->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(12, 10, 12, 12);
  layout->setSpacing(8);
  auto* label = new QLabel(caption, holder);
  captions_ << label;
  layout->addWidget(label);
  auto* divider = new QFrame(holder);
  divider->setProperty("divider", true);
  layout->addWidget(divider);
  layout->addWidget(body);
  // Sections in the same grid row share the height of the taller one; the stretch puts the extra
  // space below the body, so the caption stays at the top.
  layout->addStretch(1);
  sections_ << qMakePair(name, holder);
  return holder;
}

// Colours set directly on a palette do not change with the theme, so they are read from the
// current theme and set again here. It can be called any number of times, as it only overwrites
// earlier values.
void GalleryPage::restyle() {
  for (QLabel* caption : captions_) {
    fontStyle18bold().applyTo(caption);
  }
  // The cast gives both pointers the same type, without which the braced list would not compile.
  for (QWidget* w : {static_cast<QWidget*>(this), content_}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, AppTheme::current().scaffoldBackground);
    w->setPalette(p);
  }
  for (auto& [name, holder] : sections_) {
    // The palette is copied, changed in one role and set back, so the holder's other colours are
    // preserved.
    QPalette p = holder->palette();
    p.setColor(QPalette::Window, AppTheme::current().scaffoldBackground);
    holder->setPalette(p);
  }
}
