/*
 * Builds ready-filled bodies for the gallery: wrapped tiles, long card lists, a list caught
 * refreshing, a doctor search and a date range. Each public function returns a new widget without
 * a parent, which the caller has to place. Bodies that set their own colours do so once while
 * building and again on each themeChanged signal, with one of their own widgets as the receiver,
 * so the connection ends with that widget. The refresh and the "slow" search share one
 * long-running task that keeps them in their busy state.
 */
#include "widget_sections.h"

#include <qcoro/qcorotimer.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "model/design/action_buttons.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/type_ahead_look.h"
#include "model/function/date_pick.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "view/report/survey_list.h"
#include "widgets/card_list.h"
#include "widgets/date_range_picker.h"
#include "widgets/flow_layout.h"
#include "widgets/refresh_wrapper.h"
#include "widgets/type_ahead_field.h"

namespace {

bool dark() {
  return Appearance::instance().isDark();
}

// Suspends until the timer first fires, after 3600 * 1000 = 3,600,000 ms, without blocking the
// event loop. The timer lives in the coroutine's frame and so lasts as long as the wait.
QCoro::Task<> holdForAnHour() {
  QTimer timer;
  timer.start(3600 * 1000);
  co_await timer;
}

QWidget* tile(const FontGlyph& glyph, const QString& title) {
  auto* card = new QWidget;
  card->setObjectName(QStringLiteral("galleryTile"));
  card->setFixedSize(104, 96);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(6, 10, 6, 8);
  auto* icon = new QLabel(card);
  icon->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(title, card);
  text->setObjectName(QStringLiteral("galleryTileTitle"));
  text->setTextFormat(Qt::PlainText);
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  column->addWidget(icon, 1);
  column->addWidget(text);
  // The glyph is captured by copy, because this lambda runs again on theme changes, long after the
  // reference passed in may have gone.
  auto restyle = [card, icon, text, glyph] {
    // The selector limits the border to the card; a bare rule would reach the labels too. In dark
    // mode the border is transparent rather than left out, so its pixel of width stays and the
    // contents do not shift.
    card->setStyleSheet(
        QStringLiteral(
            "#galleryTile { background: %1; border-radius: 14px; border: 1px solid %2; }")
            .arg(AppTheme::current().cardColor.name(),
                 dark() ? QStringLiteral("transparent") : QStringLiteral("#e6e6e6")));
    icon->setPixmap(glyphPixmap(glyph, AppColor::peach, 32));
    fontStyle13W500().applyTo(text);
  };
  restyle();
  QObject::connect(&Appearance::instance(), &Appearance::themeChanged, card, restyle);
  return card;
}

struct Doctor {
  const char* name;
  const char* pharmacy;
  const char* region;
};

// The position in this table is the identity of a doctor: the search returns indices, and the row
// builder looks them up here.
const Doctor kDoctors[] = {
    {"Ali Hassan", "Al-Noor Pharmacy", "Karkh"},  {"Alia Kareem", "Shifa Pharmacy", "Rusafa"},
    {"Omar Ali", "Al-Noor Pharmacy", "Karkh"},    {"Dr. علي حسين", "صيدلية الشفاء", "Najaf"},
    {"Sara Jalil", "Dijla Pharmacy", "Adhamiya"},
};

// The text is taken by value because the coroutine may suspend, and a reference could be dangling
// when it resumes.
QCoro::Task<QVariantList> findDoctors(QString text) {
  if (text == QLatin1String("slow")) {
    co_await holdForAnHour();
  }
  QVariantList found;
  for (int i = 0; i < static_cast<int>(std::size(kDoctors)); ++i) {
    // Ignores case and looks at name and pharmacy, not at the region: "noor" finds entries 0 and
    // 2, "karkh" nothing. An empty text is contained in every name, so it finds all.
    if (QString::fromUtf8(kDoctors[i].name).contains(text, Qt::CaseInsensitive) ||
        QString::fromUtf8(kDoctors[i].pharmacy).contains(text, Qt::CaseInsensitive)) {
      found << i;
    }
  }
  co_return found;
}

QWidget* noDoctorFound(const QString& text) {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(8, 12, 8, 12);
  column->setSpacing(10);
  auto* label = new QLabel(QStringLiteral("No results found for \"%1\"").arg(text));
  // The label repeats what the user typed. As plain text, something like "<b>" is shown as typed
  // and not read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  fontStyle15Bold().applyTo(label);
  column->addWidget(label);
  column->addWidget(new CustomActionButton(
                        QStringLiteral("Reload Doctor's List"), [] {}, AppColor::peach),
                    0, Qt::AlignHCenter);
  return view;
}

}  // namespace

QWidget* flowLayoutBody() {
  auto* holder = new QWidget;
  // Makes the tiles wrap. Five tiles of 104 already fill 520 without gaps, so with gaps of 8 a row
  // takes four (4 * 104 + 3 * 8 = 440), and nine tiles fall into rows of 4, 4 and 1.
  holder->setFixedWidth(520);
  auto* flow = new FlowLayout(holder, 8, 8);
  const std::pair<char32_t, const char*> tiles[] = {
      {0xF1C0, "Database"},      {0xF682, "Survey"},   {0xF784, "Plan"},
      {0xF4C4, "Needs Request"}, {0xE555, "Vacation"}, {0xF080, "Analysis"},
      {0xF56E, "Gallery"},       {0xF249, "ToDo"},     {0xE533, "Family"}};
  for (const auto& [code, title] : tiles) {
    flow->addWidget(tile(AppIcons::solid(code, QStringLiteral("\u25A0")), title));
  }
  return holder;
}

QWidget* cardListBody() {
  auto* holder = new QWidget;
  holder->setFixedHeight(260);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  QStringList titles;
  for (int i = 1; i <= 5000; ++i) {
    titles << QStringLiteral("Region %1").arg(i);
  }
  // Rows: 5,000 SurveyDesign cards, of which only those around the view exist.
  auto* rows = new SurveyList;
  rows->setRows(titles, [](int) {});
  row->addWidget(rows, 1);
  // Tiles, wrapped and centred as the flow layout centres them.
  CardList::Layout layout;
  layout.mode = CardList::Mode::tiles;
  // Must match the fixed size set in tile(); change both together.
  layout.tileSize = QSize(104, 96);
  // The first function makes a card without a title and the second fills it in for an index, so
  // whatever depends on the index belongs in the second. That one holds its own copy of the
  // titles, as it runs after this function has returned.
  auto* tiles = new CardList(
      layout, [](QWidget*) { return tile(AppIcons::locationDot(), QString()); },
      [titles](QWidget* card, int index) {
        // Finds the label by the object name given in tile(). Renaming it there alone would leave
        // a null pointer here.
        card->findChild<QLabel*>(QStringLiteral("galleryTileTitle"))->setText(titles.at(index));
      });
  tiles->setCount(static_cast<int>(titles.size()));
  row->addWidget(tiles, 1);
  return holder;
}

QWidget* refreshWrapperBody() {
  auto* list = new QListWidget;
  for (const char* zone : {"Baghdad - Karkh", "Baghdad - Rusafa", "Basra", "Najaf", "Erbil",
                           "Mosul", "Kirkuk", "Diyala"}) {
    list->addItem(QString::fromLatin1(zone));
  }
  list->setFixedHeight(220);
  auto* wrapper = new RefreshWrapper(list);
  wrapper->setObjectName(QStringLiteral("galleryRefresh"));
  wrapper->setAction(holdForAnHour);
  auto restyle = [wrapper, list] {
    wrapper->setLook({.background = dark() ? AppColor::darkCanvas : QColor(Qt::white),
                      .color = dark() ? AppColor::peach : QColor(Qt::black)});
    fontStyle15().applyTo(list);
  };
  restyle();
  QObject::connect(&Appearance::instance(), &Appearance::themeChanged, wrapper, restyle);
  // Started once shown, so the spinner is in the picture.
  QTimer::singleShot(0, wrapper, [wrapper] { wrapper->refresh(); });
  return wrapper;
}

QWidget* typeAheadBody() {
  // Static, so that its address outlives this call. Every body built here shares the one
  // controller and thus its text.
  static TextEditingController search;
  auto* field = new TypeAheadField(
      {.suggestions = findDoctors,
       .rowOf =
           [](const QVariant& item) {
             const Doctor& d = kDoctors[item.toInt()];
             return TypeAheadRow{QString::fromUtf8(d.name), QString::fromUtf8(d.pharmacy),
                                 QString::fromUtf8(d.region)};
           },
       .fieldBuilder =
           [] {
             return new CustomTextFormField({.controller = &search,
                                             .hintText = QStringLiteral("Doctor or Pharmacy Name"),
                                             .prefixIcon = AppIcons::magnifier(),
                                             .maxLines = 1});
           },
       .emptyBuilder = noDoctorFound,
       .look = typeAheadLook()});
  field->setObjectName(QStringLiteral("galleryTypeAhead"));
  // The anchor is the field's decoration, which only this field type offers, hence the cast.
  if (auto* text = qobject_cast<CustomTextFormField*>(field->field())) {
    field->setAnchor(text->decoration());
  }
  QObject::connect(&Appearance::instance(), &Appearance::themeChanged, field,
                   [field] { field->setLook(typeAheadLook()); });
  return field;
}

QWidget* dateRangeBody() {
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  // The picker gets its look in the constructor, so a theme change replaces the whole picker. A
  // range picked by hand is then lost, and the sample range comes back.
  auto build = [holder, column] {
    if (auto* old = holder->findChild<DateRangePicker*>()) {
      // Deleted at once, which also takes it out of the layout, so the holder never has two
      // pickers.
      delete old;
    }
    auto* picker = new DateRangePicker(datePickerLook(), QDate(2024, 3, 1));
    // A fixed today, like the fixed month above, keeps the pictures the same on any day.
    picker->setToday(QDate(2024, 3, 20));
    // The range is set as a user would, with the start clicked first and the end second.
    picker->clickDay(QDate(2024, 3, 4));
    picker->clickDay(QDate(2024, 3, 12));
    QPalette p = picker->palette();
    p.setColor(QPalette::Window, dark() ? AppColor::darkCanvas : QColor(Qt::white));
    picker->setPalette(p);
    // Without this, a plain widget does not paint the window colour set in its palette.
    picker->setAutoFillBackground(true);
    column->addWidget(picker, 0, Qt::AlignLeft);
  };
  build();
  QObject::connect(&Appearance::instance(), &Appearance::themeChanged, holder, build);
  return holder;
}
