// The keyboard map over the three kinds of focusable control of the forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "services/time_limits.h"
#include "state/app_shell.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/screen.h"
#include "state/services.h"
#include "wait.h"
#include "widgets/drop_down_panel.h"
#include "widgets/text_editing_controller.h"
#include "widgets/type_ahead_field.h"
#include "window_clicks.h"

namespace {

// Sends key and mouse events to a shown window holding an AppShell and its Navigator, then checks
// which control acted, where the focus went and which routes remain. The fixture registers "/home"
// and "/form"; openForm starts again from "/home", opens a new form over it and focuses one
// control, and the tests read the outcome from form_ and the route names. Opening, closing and
// focus changes may finish in the event loop, so the tests run it before they check. The
// enumerators follow the form's tab order, because the first test finds a neighbour by adding or
// subtracting one.
enum class Target { busyButton, dropDown, textField };

// A form between two plain line edits, so that focus can move both ways.
struct KeyForm {
  // The widgets are borrowed: the form's screen is their parent. The controller and the press
  // counter live here, and the text field and the button's action hold their addresses, so this
  // struct stays in one place on the heap.
  QLineEdit* first = nullptr;
  ButtonDownload* busy = nullptr;
  CustomDropMenu* drop = nullptr;
  CustomTextFormField* text = nullptr;
  QLineEdit* last = nullptr;
  TypeAheadField* suggest = nullptr;
  CustomDropMenuMulti* search = nullptr;
  TextEditingController controller;
  int presses = 0;
};

// There is no co_await, so the count has risen by the time the call returns and the button's
// action is finished at once.
QCoro::Task<> countPress(int* presses) {
  ++*presses;
  co_return;
}

// The text is taken by value, so the coroutine frame owns its copy. "Al" gives the two rows "Al
// Pharmacy" and "Al Clinic".
QCoro::Task<QVariantList> suggestionsFor(QString text) {
  co_return QVariantList{text + " Pharmacy", text + " Clinic"};
}

class KeyMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The services and the overlay host are shared by the process, so they are emptied before a
    // test as well as after it.
    Services::instance().reset();
    OverlayHost::instance().clear();
    // The "/form" builder captures the fixture and fills form_ anew at each opening, while "/home"
    // is a bare widget that serves as the place to go back to.
    auto* navigator = new Navigator(
        {{"/home", [] { return new QWidget; }}, {"/form", [this] { return buildForm(); }}});
    shell_ = new AppShell(navigator, &window_);
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shell_);
    window_.resize(600, 500);
    window_.show();
    window_.activateWindow();
    // Qt gives keyboard focus within the active window, so hasFocus() would stay false without
    // this wait. A failure here skips the test body.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }
  void TearDown() override {
    OverlayHost::instance().clear();
    Services::instance().reset();
    // The copy was taken when the fixture was constructed, before a test body could shorten a
    // delay, and TearDown also runs after a failed ASSERT.
    TimeLimits::current() = savedLimits_;
  }

  QWidget* buildForm() {
    // Replaces the previous form's record, so counts and text start afresh and pointers read from
    // the old one must not be kept across an opening.
    form_ = std::make_unique<KeyForm>();
    auto* screen = new Screen;
    auto* column = new QVBoxLayout(screen);
    form_->first = new QLineEdit(screen);
    // The action captures the address of this form's counter, not the fixture, so a press counts
    // for the form the button belongs to.
    form_->busy = new ButtonDownload(
        "Send", [presses = &form_->presses] { return countPress(presses); }, Qt::white, false,
        screen);
    form_->drop = new CustomDropMenu({.items = {"Basra", "Erbil"}}, screen);

    form_->text =
        new CustomTextFormField({.controller = &form_->controller, .maxLines = 1}, screen);
    form_->last = new QLineEdit(screen);
    form_->suggest = new TypeAheadField(
        {.suggestions = [](QString text) { return suggestionsFor(std::move(text)); }}, screen);
    form_->search = new CustomDropMenuMulti(
        {.items = {"MSL", "Manager", "CRM"}, .showSearchBox = true, .title = "Who"}, screen);
    // The column repeats the order of creation, which is Qt's default tab order: first, busy,
    // drop, text, last, suggest, search. Moving a control changes the neighbours the first test
    // expects.
    for (QWidget* each : {static_cast<QWidget*>(form_->first), static_cast<QWidget*>(form_->busy),
                          static_cast<QWidget*>(form_->drop), static_cast<QWidget*>(form_->text),
                          static_cast<QWidget*>(form_->last), static_cast<QWidget*>(form_->suggest),
                          static_cast<QWidget*>(form_->search)}) {
      column->addWidget(each);
    }
    return screen;
  }

  // A fresh form on top of "/home", the target focused.
  QWidget* openForm(Target target) {
    Navigator* navigator = shell_->navigator();
    // Resets the stack, so that after the opening it reads "/home", "/form" whatever the previous
    // case left behind.
    navigator->startWith("/home");
    detach(navigator->open("/form"));
    // focusOf reads form_, which the "/form" builder sets, so this has to come after the opening.
    QWidget* focus = focusOf(target);
    // A hidden widget does not get the focus at once, so visibility is awaited before setFocus and
    // the focus itself after it.
    runUntil([&] { return focus->isVisible(); });
    focus->setFocus();
    runUntil([&] { return focus->hasFocus(); });
    return focus;
  }

  // Gives the widget that receives the keys, which for the button and the text field is an inner
  // one; the drop-down takes them itself.
  QWidget* focusOf(Target target) const {
    switch (target) {
      case Target::busyButton:
        return form_->busy->button();
      case Target::dropDown:
        return form_->drop;
      case Target::textField:
        return form_->text->lineEdit();
    }
    return nullptr;
  }

  // Whether the target did what activation does: pressed, opened, typed.
  bool activated(Target target) const {
    switch (target) {
      case Target::busyButton:
        return form_->presses > 0;
      case Target::dropDown:
        return form_->drop->panel() != nullptr;
      case Target::textField:
        // Space counts as activation here because it types a blank, which makes the text
        // non-empty.
        return !form_->text->lineEdit()->text().isEmpty();
    }
    return false;
  }

  QWidget window_;
  AppShell* shell_ = nullptr;  // owned by window_
  // Set by buildForm, so it is null until "/form" is first opened.
  std::unique_ptr<KeyForm> form_;
  // Restored after each test, whatever it changed and wherever it stopped.
  const TimeLimits savedLimits_ = TimeLimits::current();
};

TEST_F(KeyMapTest, OnlySpaceActivatesTabMovesFocusAndEscGoesBack) {
  enum class Then { activates, nothing, nextFocus, previousFocus, back };
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Then then;
  };
  // Shift+Tab reaches Qt widgets as Key_Backtab, and the Enter of the number pad is a key apart
  // from Return, so both are listed in their own right.
  const Case cases[] = {
      {"Space", Qt::Key_Space, Qt::NoModifier, Then::activates},
      {"Enter", Qt::Key_Enter, Qt::KeypadModifier, Then::nothing},
      {"Return", Qt::Key_Return, Qt::NoModifier, Then::nothing},
      {"Down", Qt::Key_Down, Qt::NoModifier, Then::nothing},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, Then::nextFocus},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, Then::previousFocus},
      {"Esc", Qt::Key_Escape, Qt::NoModifier, Then::back},
  };
  for (const Target target : {Target::busyButton, Target::dropDown, Target::textField}) {
    for (const Case& c : cases) {
      const std::string label =
          std::string(c.name) + " on target " + std::to_string(static_cast<int>(target));
      // A new form for each pair of target and key, so one key's effect cannot pass for the next
      // one's.
      QWidget* focus = openForm(target);
      ASSERT_TRUE(focus->hasFocus()) << label;
      QTest::keyClick(focus, c.key, c.modifiers);
      runFor(20);
      const QStringList routes = shell_->navigator()->routeNames();
      if (c.then == Then::back) {
        // The form has been left, so there is no focus or activation on it to check.
        EXPECT_EQ(routes, QStringList{"/home"}) << label;
        continue;
      }
      EXPECT_EQ(routes, (QStringList{"/home", "/form"})) << label;
      // Checked for the keys that should do nothing and for Tab too: a Tab typed into the text
      // field would fail here.
      EXPECT_EQ(activated(target), c.then == Then::activates) << label;
      // From dropDown (1) the next is 2, the text field's line edit. textField is the last
      // enumerator, so its neighbour is named outright and no value past the end is cast.
      QWidget* next = target == Target::textField
                          ? static_cast<QWidget*>(form_->last)
                          : focusOf(static_cast<Target>(static_cast<int>(target) + 1));
      // The mirror case: dropDown (1) gives 0, the button, and busyButton, having no enumerator
      // before it, names the first line edit.
      QWidget* previous = target == Target::busyButton
                              ? static_cast<QWidget*>(form_->first)
                              : focusOf(static_cast<Target>(static_cast<int>(target) - 1));
      QWidget* expected = c.then == Then::nextFocus       ? next
                          : c.then == Then::previousFocus ? previous
                                                          : focus;
      if (c.then == Then::activates && target == Target::dropDown) {
        continue;  // the open list has the focus
      }
      EXPECT_EQ(QApplication::focusWidget(), expected) << label;
    }
  }
}

// With the sign-out dialog open, Tab then Space switched the home tab behind
// it: a dialog holds the keyboard. It takes the focus when shown, Tab cycles
// through its own controls only, nothing behind it hears a key or fires a
// mnemonic, and the focus comes back when it closes.
TEST_F(KeyMapTest, ADialogHoldsTheKeyboardAndGivesTheFocusBack) {
  QWidget* behind = openForm(Target::busyButton);
  int behindMnemonic = 0;
  // The ampersand makes Alt+B its shortcut, and the form's screen as parent puts it behind the
  // dialog.
  auto* mnemonic = new QPushButton("&Behind", form_->first->parentWidget());
  // A child added to a parent already on show stays hidden until shown, and a hidden button's
  // mnemonic would prove nothing.
  mnemonic->show();
  QObject::connect(mnemonic, &QPushButton::clicked, [&] { ++behindMnemonic; });
  int yes = 0;
  int no = 0;
  // Null until the dialog's builder has run and again once the button is destroyed, so the wait
  // below can test it at any moment.
  QPointer<QPushButton> yesButton;
  QPointer<QPushButton> noButton;
  Navigator* navigator = shell_->navigator();
  // The builder writes to this test's locals by reference. It ignores the closing callback, so
  // pressing Yes or No merely counts and the dialog stays open until back().
  detach(navigator->showDialog([&](std::function<void(const QVariant&)>) {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    yesButton = new QPushButton("Yes", content);
    noButton = new QPushButton("No", content);
    QObject::connect(yesButton, &QPushButton::clicked, [&] { ++yes; });
    QObject::connect(noButton, &QPushButton::clicked, [&] { ++no; });
    row->addWidget(yesButton);
    row->addWidget(noButton);
    return content;
  }));
  ASSERT_TRUE(runUntil([&] { return yesButton && yesButton->isVisible(); }));
  QWidget* barrier = navigator->topPage();
  EXPECT_EQ(QApplication::focusWidget(), barrier) << "no control of its own is pressed at once";

  // Looks up the focus afresh at each press, as a keyboard would, and falls back to the active
  // window when no widget has it.
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : QApplication::activeWindow(), key, modifiers);
    runFor(10);
  };
  press(Qt::Key_Space);
  // keyClick delivers to the widget it is given whatever has the focus, so this passes only if the
  // key is stopped on its way to the button.
  QTest::keyClick(behind, Qt::Key_Space);  // a key meant for a control behind
  press(Qt::Key_B, Qt::AltModifier);
  runFor(20);
  EXPECT_EQ(form_->presses, 0);
  EXPECT_EQ(behindMnemonic, 0) << "a mnemonic behind the dialog fired";
  EXPECT_EQ(yes + no, 0);

  QStringList visited;
  // From the barrier three Tabs visit Yes, No and, wrapping round, Yes; the Shift+Tab after them
  // wraps back from Yes to No.
  for (int i = 0; i < 3; ++i) {
    press(Qt::Key_Tab);
    visited << QApplication::focusWidget()->property("text").toString();
  }
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  visited << QApplication::focusWidget()->property("text").toString();
  EXPECT_EQ(visited, (QStringList{"Yes", "No", "Yes", "No"}));
  // The focus rests on No after the Shift+Tab, so this press must count there.
  press(Qt::Key_Space);
  EXPECT_EQ(no, 1) << "the dialog's own control is pressed";
  EXPECT_EQ(form_->presses, 0);
  // The dialog is a route of its own with an empty name, still on top after its button was
  // pressed.
  EXPECT_EQ(navigator->routeNames(), (QStringList{"/home", "/form", ""}));

  navigator->back();
  ASSERT_TRUE(runUntil([&] { return !navigator->isDialogOnTop(); }));
  ASSERT_TRUE(runUntil([&] { return QApplication::focusWidget() == behind; }))
      << "the focus came back where it was";
  press(Qt::Key_Space);
  // Exactly 1: neither Space sent while the dialog was open was held back and delivered later.
  EXPECT_EQ(form_->presses, 1) << "keys reach the screen again";
}

// Esc in a new field report with the doctor suggestions open left the form
// and lost what was typed: the keyboard map took it as a back before the
// suggestions heard it. With a pop-up open Esc closes that pop-up only; the
// next one, with nothing open over the form, goes back.
TEST_F(KeyMapTest, EscClosesAnOpenPopUpFirstAndGoesBackOnlyThen) {
  // Suggestions then open about as soon as the text is typed; TearDown puts the delay back.
  TimeLimits::current().typeAheadDebounceMs = 1;
  enum class PopUp { dropDown, suggestions };
  for (const PopUp popUp : {PopUp::dropDown, PopUp::suggestions}) {
    const std::string label = popUp == PopUp::dropDown ? "drop-down" : "suggestions";
    QWidget* focus = openForm(Target::textField);
    // Typed text stands for the user's work: it has to survive the closing of the pop-up.
    QTest::keyClicks(focus, "kept");
    std::function<bool()> isOpen;
    if (popUp == PopUp::dropDown) {
      form_->drop->setFocus();
      QTest::keyClick(form_->drop, Qt::Key_Space);
      // The panel pointer is null while no list exists, so it is tested before its visibility, and
      // it is read anew at each call.
      isOpen = [this] { return form_->drop->panel() && form_->drop->panel()->isVisible(); };
    } else {
      QLineEdit* line = form_->suggest->lineEdit();
      line->setFocus();
      QTest::keyClicks(line, "Al");
      // An open pop-up is not enough: it must have reached the state that shows rows, or Esc would
      // be tried too early.
      isOpen = [this] {
        return form_->suggest->isPopupOpen() &&
               form_->suggest->popup()->state() == TypeAheadPopup::State::rows;
      };
    }
    ASSERT_TRUE(runUntil(isOpen)) << label;

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    runFor(20);
    EXPECT_FALSE(isOpen()) << label;
    EXPECT_EQ(shell_->navigator()->routeNames(), (QStringList{"/home", "/form"})) << label;
    EXPECT_EQ(form_->text->lineEdit()->text(), "kept") << label;
    if (popUp == PopUp::suggestions) {
      // Esc closes the suggestions and leaves the words that brought them up.
      EXPECT_EQ(form_->suggest->lineEdit()->text(), "Al");
    }

    // The same key again, sent wherever the focus is now: with the pop-up gone it must leave the
    // form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    runFor(20);
    EXPECT_EQ(shell_->navigator()->routeNames(), QStringList{"/home"}) << label;
  }
}

// With a list open, one Tab moved the focus out to the form while the list
// stayed, and the next Esc closed the form under it; the mouse's back button
// closed the list and the form. While a pop-up is shown Tab stays inside it,
// and Esc or back (wherever the focus is) closes the pop-up alone; a list
// whose focus is taken away closes.
TEST_F(KeyMapTest, APopUpHoldsTabEscAndBackWhileItIsShown) {
  TimeLimits::current().typeAheadDebounceMs = 1;
  enum class PopUp { dropDown, searchList, suggestions };
  enum class Close { esc, escWithFocusOutside, backButton, focusTaken };
  struct Case {
    const char* name;
    PopUp popUp;
    Close close;
  };
  const Case cases[] = {
      {"list, Tab, Esc", PopUp::dropDown, Close::esc},
      {"search list, Tab, Esc", PopUp::searchList, Close::esc},
      {"suggestions, Tab, Esc", PopUp::suggestions, Close::esc},
      {"list, Esc with the focus on the form", PopUp::dropDown, Close::escWithFocusOutside},
      {"suggestions, Esc with the focus on the form", PopUp::suggestions,
       Close::escWithFocusOutside},
      {"list, back button", PopUp::dropDown, Close::backButton},
      {"search list, back button", PopUp::searchList, Close::backButton},
      {"suggestions, back button", PopUp::suggestions, Close::backButton},
      {"search list, focus taken", PopUp::searchList, Close::focusTaken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* focus = openForm(Target::textField);
    QTest::keyClicks(focus, "kept");
    std::function<bool()> isOpen;
    switch (c.popUp) {
      case PopUp::dropDown:
        // These pop-ups are opened by a click, where the test above used the keyboard.
        clickInWindow(form_->drop);
        isOpen = [this] { return form_->drop->panel() && form_->drop->panel()->isVisible(); };
        break;
      case PopUp::searchList:
        clickInWindow(form_->search);
        isOpen = [this] { return form_->search->panel() && form_->search->panel()->isVisible(); };
        break;
      case PopUp::suggestions: {
        QLineEdit* line = form_->suggest->lineEdit();
        clickInWindow(line);
        QTest::keyClicks(line, "Al");
        isOpen = [this] {
          return form_->suggest->isPopupOpen() &&
                 form_->suggest->popup()->state() == TypeAheadPopup::State::rows;
        };
        break;
      }
    }
    ASSERT_TRUE(runUntil(isOpen));
    if (c.popUp == PopUp::searchList) {
      QTest::keyClicks(QApplication::focusWidget(), "M");
    }
    // Remembered before the Tabs, whichever widget the open pop-up gave the focus to.
    QWidget* inside = QApplication::focusWidget();
    // Two Tabs and one Shift+Tab add up to one step forward, so if they moved the focus along the
    // form it would end one control away from where it began.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}) {
      QTest::keyClick(QApplication::focusWidget(), key,
                      key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
      runFor(10);
    }
    ASSERT_TRUE(isOpen()) << "Tab stays inside the open pop-up";
    EXPECT_EQ(QApplication::focusWidget(), inside);

    switch (c.close) {
      case Close::esc:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
      case Close::escWithFocusOutside:
        // The focus put on the form's last field by a program, not by a press.
        if (c.popUp == PopUp::suggestions) {
          // keyClick hands Esc to the named field without moving the focus, so the pop-up cannot
          // have closed for loss of focus before the key arrives.
          QTest::keyClick(form_->last, Qt::Key_Escape);
        } else {
          QTest::keyClick(form_->first, Qt::Key_Escape);
        }
        break;
      case Close::backButton:
        // Sent to the native window, so Qt picks the receiver from the position as it does for a
        // real mouse; mapTo turns the field's centre into window coordinates.
        QTest::mouseClick(window_.windowHandle(), Qt::BackButton, Qt::NoModifier,
                          form_->text->mapTo(&window_, form_->text->rect().center()));
        break;
      case Close::focusTaken:
        // No key or click follows, so the list has to close from the loss of focus alone.
        form_->last->setFocus();
        break;
    }
    runFor(20);
    EXPECT_FALSE(isOpen());
    // Checked for all the ways of closing: one that also went back would leave just "/home".
    EXPECT_EQ(shell_->navigator()->routeNames(), (QStringList{"/home", "/form"}));
    EXPECT_EQ(form_->text->lineEdit()->text(), "kept");
    if (c.popUp == PopUp::suggestions) {
      EXPECT_EQ(form_->suggest->lineEdit()->text(), "Al");
    }
    // With nothing open the same key leaves the form.
    if (c.close == Close::backButton) {
      QTest::mouseClick(window_.windowHandle(), Qt::BackButton, Qt::NoModifier,
                        form_->text->mapTo(&window_, form_->text->rect().center()));
    } else {
      // The focus may lie elsewhere after the different ways of closing, so it is put on a known
      // field before Esc.
      form_->text->lineEdit()->setFocus();
      QTest::keyClick(form_->text->lineEdit(), Qt::Key_Escape);
    }
    runFor(20);
    EXPECT_EQ(shell_->navigator()->routeNames(), QStringList{"/home"});
  }
}

}  // namespace
