// bench_card_list: 5,000 cards in the shared card list, in an open window in
// the application's theme and font:
//   - rows (the directory's SurveyDesign cards) and tiles (its region tiles);
//   - a page scroll from the top to the end and back, one page a step;
//   - filter keystrokes in a search field over the cards, the one that brings
//     all 5,000 back included.
// Each step is timed with its posted events and its repaint. Prints the
// median and the tail of each step and exits 1 when a goal fails.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <vector>

#include "../frame_goal.h"
#include "model/design/list_rows.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "view/survey/surveyregionadmin_tile.h"
#include "widgets/card_list.h"

namespace {

constexpr int kCards = 5000;

struct Bench {
  QStringList all;
  QStringList shown;
  QWidget window;
  QLineEdit* search = nullptr;
  CardList* list = nullptr;

  Bench(CardList::Layout layout,
        const CardList::Build& build,
        std::function<void(QWidget*, const QString&)> show) {
    const QStringList names{"Al-Ashar", "Abu Al-Khasib", "Al-Zubair", "Shatt Al-Arab",
                            "Al-Qurna", "Al-Maqal",      "Al-Jazair", "Al-Hartha"};
    for (int i = 0; i < kCards; ++i) {
      all << QStringLiteral("%1 %2").arg(names[i % 8]).arg(i);
    }
    shown = all;
    window.resize(1280, 720);
    auto* column = new QVBoxLayout(&window);
    search = new QLineEdit(&window);
    column->addWidget(search);
    list = new CardList(
        layout, build,
        [this, show = std::move(show)](QWidget* card, int row) { show(card, shown.at(row)); },
        &window);
    column->addWidget(list, 1);
    QObject::connect(search, &QLineEdit::textChanged, list, [this](const QString& text) {
      shown.clear();
      for (const QString& title : all) {
        if (text.isEmpty() || title.toLower().contains(text.toLower())) {
          shown << title;
        }
      }
      list->setCount(static_cast<int>(shown.size()));
    });
    list->setCount(kCards);
    window.show();
    QApplication::processEvents();
    window.repaint();
  }

  // One step: what it does, the events it posts, the repaint.
  double time(const std::function<void()>& step) {
    QElapsedTimer clock;
    clock.start();
    step();
    QApplication::processEvents();
    window.repaint();
    return clock.nsecsElapsed() / 1e6;
  }

  std::vector<double> scrollEndToEnd() {
    std::vector<double> times;
    QScrollBar* bar = list->verticalScrollBar();
    for (int round = 0; round < 2; ++round) {
      while (bar->value() < bar->maximum()) {
        times.push_back(time([bar] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }));
      }
      while (bar->value() > bar->minimum()) {
        times.push_back(time([bar] { bar->triggerAction(QAbstractSlider::SliderPageStepSub); }));
      }
    }
    return times;
  }

  // Five letters typed and erased, six times, from the middle of the list.
  std::vector<double> keystrokes() {
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    search->setFocus();
    std::vector<double> times;
    const char keys[] = {'a', 'l', '-', 'a', 's'};
    for (int round = 0; round < 6; ++round) {
      for (std::size_t i = 0; i < 2 * sizeof keys; ++i) {
        times.push_back(time([&] {
          if (i < sizeof keys) {
            QTest::keyClick(search, keys[i]);
          } else {
            QTest::keyClick(search, Qt::Key_Backspace);
          }
        }));
      }
    }
    return times;
  }
};

int judge(const char* what, const std::vector<double>& times) {
  return reportAgainstGoal(what, times, 16);
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  AppTheme::install();
  int status = 0;
  // "rows" or "tiles" on the command line runs only that half.
  const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (only.isEmpty() || only == QLatin1String("rows")) {
    CardList::Layout layout;
    SurveyDesign sample(QStringLiteral("Ag"), nullptr);
    layout.rowHeight = sample.sizeHint().height();
    layout.spacing = 0;
    Bench rows(
        layout,
        [](QWidget* parent) {
          auto* card = new SurveyDesign(QString(), nullptr, parent);
          card->setTapLook(true);
          return card;
        },
        [](QWidget* card, const QString& title) {
          static_cast<SurveyDesign*>(card)->setTitle(title);
        });
    status |= judge("5,000 cards, rows: one page scrolled", rows.scrollEndToEnd());
    status |= judge("5,000 cards, rows: one filter keystroke", rows.keystrokes());
    std::printf("rows: %d cards built\n", rows.list->builtCards());
  }
  if (only.isEmpty() || only == QLatin1String("tiles")) {
    using surveyregionadmin::CategoryTile;
    CardList::Layout layout;
    layout.mode = CardList::Mode::tiles;
    layout.tileSize = QSize(CategoryTile::kWidth, CategoryTile::tileHeight());
    layout.spacing = 5;
    Bench tiles(
        layout,
        [](QWidget* parent) {
          return new CategoryTile(AppIcons::locationDot(), QString(), nullptr, parent);
        },
        [](QWidget* card, const QString& title) {
          static_cast<CategoryTile*>(card)->setTitle(title);
        });
    status |= judge("5,000 cards, tiles: one page scrolled", tiles.scrollEndToEnd());
    status |= judge("5,000 cards, tiles: one filter keystroke", tiles.keystrokes());
    std::printf("tiles: %d cards built\n", tiles.list->builtCards());
  }
  return status;
}
