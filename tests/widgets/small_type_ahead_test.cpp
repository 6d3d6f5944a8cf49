// The type-ahead field in a window, over a source whose answers the test
// holds and releases; the pause after typing is shortened.
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>
#include <vector>

#include "services/time_limits.h"
#include "gate.h"
#include "wait.h"
#include "widgets/spinner.h"
#include "widgets/type_ahead_field.h"

namespace {

// Drives the field with key and mouse events and checks what its popup shows and what the source
// was asked. Typing starts the debounce timer; when it runs out the field calls Source::ask, whose
// answer is a list of indexes into kDoctors that rowOf turns into rows. With `hold` set, each
// question stops at its own gate, so a test decides when and in which order answers arrive.
// Waiting goes through runUntil, since answers come by way of the event loop.
struct Doctor {
  QString name;
  QString pharmacy;
  QString region;
};

const std::vector<Doctor> kDoctors = {
    {"Ali Hassan", "Al-Noor", "Karkh"},
    {"Alia Kareem", "Shifa", "Rusafa"},
    {"Omar Ali", "Al-Noor", "Karkh"},
    {"Sara Jabir", "Dijla", "Adhamiya"},
};

// The doctors whose name or pharmacy holds the text, as their indexes; each
// answer waits for its own gate while `hold` is set.
class Source {
 public:
  // Has to be set before the question is asked: ask() looks at it once, on its way to the gate.
  bool hold = false;
  bool fail = false;
  QStringList asked;
  // A gate is added for each question, held or not, so gates.at(n) belongs to asked.at(n). The
  // pointers keep a gate at its address when the vector grows, as a waiting ask() still refers to
  // it.
  std::vector<std::unique_ptr<Gate>> gates;

  // The text is taken by value because the coroutine needs it after the wait, when the caller's
  // string may be gone.
  QCoro::Task<QVariantList> ask(QString text) {
    asked << text;
    gates.push_back(std::make_unique<Gate>());
    Gate* gate = gates.back().get();
    if (hold) {
      co_await qCoro(gate, &Gate::opened);
    }
    // Thrown inside the coroutine, the error reaches whoever awaits the task, after the gate if
    // the question was held.
    if (fail) {
      throw std::runtime_error("the list could not be read");
    }
    QVariantList found;
    // Name and pharmacy are searched, the region is not: "noor" finds 0 and 2 by their pharmacy,
    // "ali" finds 0, 1 and 2 by name.
    for (int i = 0; i < static_cast<int>(kDoctors.size()); ++i) {
      if (kDoctors[i].name.contains(text, Qt::CaseInsensitive) ||
          kDoctors[i].pharmacy.contains(text, Qt::CaseInsensitive)) {
        found << i;
      }
    }
    co_return found;
  }
};

class TypeAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The limits are shared beyond this fixture, so the old values are kept for TearDown; the
    // short pause is set before the field is made.
    saved_ = TimeLimits::current();
    TimeLimits::current().typeAheadDebounceMs = 1;
    field_ = new TypeAheadField(
        {.suggestions = [this](QString text) { return source_.ask(std::move(text)); },
         .rowOf =
             [](const QVariant& item) {
               // The item is the index that ask() put into its answer; at() throws if it is out of
               // range.
               const Doctor& d = kDoctors.at(item.toInt());
               return TypeAheadRow{d.name, d.pharmacy, d.region};
             },
         .emptyBuilder = [this](const QString& text) { return emptyView(text); }},
        &window_);
    other_ = new QLineEdit(&window_);
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(field_);
    layout->addWidget(other_);
    layout->addStretch(1);
    window_.resize(420, 600);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    line()->setFocus();
  }

  void TearDown() override { TimeLimits::current() = saved_; }

  // Builds the view for a search without results: the text asked for and a button that counts its
  // clicks in reloads_. It is made without a parent, so the receiver has to take it over.
  QWidget* emptyView(const QString& text) {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    auto* label = new QLabel(QStringLiteral("No results found for \"%1\"").arg(text));
    label->setObjectName(QStringLiteral("emptyText"));
    // Plain text keeps typed characters such as "<" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    auto* reload = new QPushButton(QStringLiteral("Reload Doctor's List"));
    QObject::connect(reload, &QPushButton::clicked, [this] { ++reloads_; });
    column->addWidget(label);
    column->addWidget(reload);
    return view;
  }

  QLineEdit* line() const { return field_->lineEdit(); }
  TypeAheadPopup* popup() const { return field_->popup(); }
  // The popup's state counts only while it is open, so both are checked.
  bool shows(TypeAheadPopup::State state) const {
    return field_->isPopupOpen() && popup()->state() == state;
  }
  // The titles of the rows shown, joined by "|".
  std::string titles() const {
    QStringList result;
    for (int row = 0; row < popup()->model()->rowCount(); ++row) {
      result << popup()->model()->rowAt(row).title;
    }
    return result.join('|').toStdString();
  }
  // The ASSERT leaves only this helper, not the calling test. A list still open from earlier
  // typing could satisfy the wait at once, so callers start with a closed one.
  void typeAndWait(const QString& text) {
    QTest::keyClicks(line(), text);
    ASSERT_TRUE(runUntil([this] { return shows(TypeAheadPopup::State::rows); }));
  }

  TimeLimits saved_;
  // Declared before window_ and so destroyed after it: the field, a child of the window, calls
  // into the source.
  Source source_;
  QWidget window_;
  TypeAheadField* field_{};
  QLineEdit* other_{};
  int reloads_ = 0;
};

TEST_F(TypeAheadTest, AsksOnceTypingPauses) {
  QTest::keyClicks(line(), QStringLiteral("ali"));
  // Nothing is asked while the pause runs; the field has the whole text.
  EXPECT_TRUE(field_->debounceTimer().isActive());
  EXPECT_TRUE(source_.asked.isEmpty());
  EXPECT_FALSE(field_->isPopupOpen());
  ASSERT_TRUE(runUntil([this] { return shows(TypeAheadPopup::State::rows); }));
  EXPECT_EQ(source_.asked, QStringList{"ali"});
  EXPECT_EQ(titles(), "Ali Hassan|Alia Kareem|Omar Ali");
}

TEST_F(TypeAheadTest, WaitingThenRows) {
  source_.hold = true;
  QTest::keyClicks(line(), QStringLiteral("noor"));
  ASSERT_TRUE(runUntil([this] { return shows(TypeAheadPopup::State::pending); }));
  EXPECT_TRUE(popup()->findChild<FadingCubeSpinner*>()->isVisible());
  EXPECT_EQ(popup()->model()->rowCount(), 0);
  emit source_.gates.at(0)->opened();
  ASSERT_TRUE(runUntil([this] { return shows(TypeAheadPopup::State::rows); }));
  EXPECT_EQ(titles(), "Ali Hassan|Omar Ali");
  const TypeAheadRow row = popup()->model()->rowAt(1);
  EXPECT_EQ(row.subtitle, "Al-Noor");
  EXPECT_EQ(row.trailing, "Karkh");
}

// "a" matches all four doctors and "ara" only Sara Jabir, so a late first answer that got through
// would change the titles.
TEST_F(TypeAheadTest, OnlyTheLatestAnswerShows) {
  source_.hold = true;
  QTest::keyClicks(line(), QStringLiteral("a"));
  ASSERT_TRUE(runUntil([this] { return source_.asked.size() == 1; }));
  QTest::keyClicks(line(), QStringLiteral("ra"));
  ASSERT_TRUE(runUntil([this] { return source_.asked.size() == 2; }));
  emit source_.gates.at(1)->opened();
  ASSERT_TRUE(runUntil([this] { return shows(TypeAheadPopup::State::rows); }));
  emit source_.gates.at(0)->opened();  // the answer for "a" comes last
  QCoreApplication::processEvents();
  EXPECT_EQ(titles(), "Sara Jabir");
}

TEST_F(TypeAheadTest, EmptyViewHoldsClickableButtons) {
  QTest::keyClicks(line(), QStringLiteral("zzz"));
  ASSERT_TRUE(runUntil([this] { return shows(TypeAheadPopup::State::empty); }));
  auto* text = popup()->findChild<QLabel*>(QStringLiteral("emptyText"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "No results found for \"zzz\"");
  auto* reload = popup()->emptyView()->findChild<QPushButton*>();
  ASSERT_NE(reload, nullptr);
  ASSERT_TRUE(reload->isVisible());
  // The press lands in the popup and not in the line edit, and still must not close the list.
  QTest::mouseClick(reload, Qt::LeftButton);
  EXPECT_EQ(reloads_, 1);
  EXPECT_TRUE(field_->isPopupOpen());
}

// An exception from the source ends in the same view as an empty answer, with its reload button,
// rather than in a popup left pending.
TEST_F(TypeAheadTest, FailedSourceShowsTheEmptyView) {
  source_.fail = true;
  QTest::keyClicks(line(), QStringLiteral("ali"));
  ASSERT_TRUE(runUntil([this] { return shows(TypeAheadPopup::State::empty); }));
  EXPECT_NE(popup()->emptyView()->findChild<QPushButton*>(), nullptr);
}

TEST_F(TypeAheadTest, ClickPicksARow) {
  QSignalSpy picked(field_, &TypeAheadField::picked);
  typeAndWait(QStringLiteral("ali"));
  QListView* list = popup()->listView();
  // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
  // list.
  const QRect second = list->visualRect(popup()->model()->index(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  ASSERT_EQ(picked.count(), 1);
  EXPECT_EQ(picked.at(0).at(0).toInt(), 1);
  EXPECT_EQ(line()->text(), "Alia Kareem");
  EXPECT_FALSE(field_->isPopupOpen());
  // Writing the pick is no edit: nothing is asked and the list stays shut.
  EXPECT_FALSE(field_->debounceTimer().isActive());
  QCoreApplication::processEvents();
  EXPECT_EQ(source_.asked.size(), 1);
}

// "ali" finds doctors 0, 1 and 2 in that order, so the row number and the picked item are the same
// here. Up with nothing highlighted goes to row 2, and Down from there stays on 2.
TEST_F(TypeAheadTest, Keyboard) {
  QSignalSpy picked(field_, &TypeAheadField::picked);
  struct Case {
    const char* name;
    std::vector<Qt::Key> keys;
    int picked;  // -1: none
    bool open;
  };
  const Case cases[] = {
      {"down, down, return picks the second",
       {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
       1,
       false},
      {"up from none is the last", {Qt::Key_Up, Qt::Key_Enter}, 2, false},
      {"down stops at the last", {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return}, 2, false},
      {"return without a highlight picks nothing", {Qt::Key_Return}, -1, true},
      {"escape closes", {Qt::Key_Down, Qt::Key_Escape}, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picked.clear();
    // A pick writes the doctor's name into the field; without clearing, the next "ali" would be
    // added to it.
    line()->clear();
    typeAndWait(QStringLiteral("ali"));
    for (Qt::Key key : c.keys) {
      QTest::keyClick(line(), key);
    }
    EXPECT_EQ(picked.count(), c.picked < 0 ? 0 : 1);
    if (c.picked >= 0 && !picked.isEmpty()) {
      EXPECT_EQ(picked.at(0).at(0).toInt(), c.picked);
    }
    EXPECT_EQ(field_->isPopupOpen(), c.open);
    // Return without a highlight leaves the list open, and the next case must not take those rows
    // for its own.
    field_->closePopup();
  }
}

TEST_F(TypeAheadTest, KeysNeverOpenTheList) {
  // setText() emits textChanged but not textEdited, so the field holds a text that nobody typed.
  line()->setText(QStringLiteral("ali"));
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_PageDown}) {
    QTest::keyClick(line(), key);
    EXPECT_FALSE(field_->debounceTimer().isActive());
    EXPECT_FALSE(field_->isPopupOpen());
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(source_.asked.isEmpty());
}

TEST_F(TypeAheadTest, ClosedListDropsTheAnswerOnItsWay) {
  source_.hold = true;
  QTest::keyClicks(line(), QStringLiteral("ali"));
  ASSERT_TRUE(runUntil([this] { return shows(TypeAheadPopup::State::pending); }));
  QTest::mouseClick(other_, Qt::LeftButton);  // a press elsewhere
  EXPECT_FALSE(field_->isPopupOpen());
  // The answer is released only after the press has closed the list, and must not open it again.
  emit source_.gates.at(0)->opened();
  QCoreApplication::processEvents();
  EXPECT_FALSE(field_->isPopupOpen());
}

TEST_F(TypeAheadTest, AnswerAfterTheFieldHasGone) {
  source_.hold = true;
  QTest::keyClicks(line(), QStringLiteral("ali"));
  ASSERT_TRUE(runUntil([this] { return source_.asked.size() == 1; }));
  // The suspended ask() and its gate belong to source_, not to the field, so the question can
  // still be answered after this.
  delete field_;
  field_ = nullptr;
  emit source_.gates.at(0)->opened();
  QCoreApplication::processEvents();
  EXPECT_EQ(window_.findChild<TypeAheadPopup*>(), nullptr);
}

}  // namespace

