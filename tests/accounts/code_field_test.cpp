// The five-box code field on its own: typing, Backspace, paste and refused keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "widgets/one_time_code_field.h"

namespace {

// Runs each test on a fresh five-box field. Keys go to the field's focus proxy, which the tests
// take as the current box, and a spy counts the completed signals.
class CodeField : public ::testing::Test {
 protected:
  void SetUp() override {
    field_.show();
    completed_ = std::make_unique<QSignalSpy>(&field_, &OneTimeCodeField::completed);
  }

  // The box that takes the next key.
  int current() const {
    // Compares the focus proxy with each box, so the answer does not depend on the window having
    // the keyboard focus; -1 means that the proxy is none of the boxes.
    for (int i = 0; i < field_.length(); ++i) {
      if (field_.focusProxy() == field_.box(i)) {
        return i;
      }
    }
    return -1;
  }

  // Carries the character in the event's text with key code 0, so characters without a Qt key of
  // their own can be sent too.
  void key(const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field_.focusProxy(), &press);
  }
  // For keys known by their code, such as Backspace or Ctrl+V.
  void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(field_.focusProxy(), code, modifiers);
  }

  OneTimeCodeField field_{5};
  std::unique_ptr<QSignalSpy> completed_;
};

TEST_F(CodeField, DigitsMoveForwardAndTheLastStartsOneCheck) {
  key("4");
  EXPECT_EQ(current(), 1);
  key("8");
  key("2");
  key("1");
  EXPECT_EQ(current(), 4);
  // Four of five digits must not complete the code; the fifth does so once, with the whole code as
  // the signal's argument.
  EXPECT_TRUE(completed_->isEmpty());
  key("3");
  EXPECT_EQ(field_.code(), "48213");
  ASSERT_EQ(completed_->size(), 1);
  EXPECT_EQ(completed_->first().at(0).toString(), "48213");
}

TEST_F(CodeField, BackspaceClearsThenMovesBack) {
  key("1");
  key("2");
  key("3");
  EXPECT_EQ(current(), 3);
  key(Qt::Key_Backspace);  // the current box is empty: the one before goes
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(field_.code(), "12");
  key("7");
  EXPECT_EQ(field_.code(), "127");
  // Box 2 holds the 7. Focusing it explicitly makes it the target, so Backspace empties that box
  // and stays there instead of moving back.
  field_.box(2)->setFocus();
  QTest::keyClick(field_.box(2), Qt::Key_Backspace);  // a full box is cleared in place
  EXPECT_EQ(field_.code(), "12");
  EXPECT_EQ(current(), 2);
  // Two digits are left and the current box is empty: two presses remove the 2 and the 1, and the
  // other two show that Backspace at the empty first box changes nothing.
  for (int i = 0; i < 4; ++i) {
    key(Qt::Key_Backspace);
  }
  EXPECT_EQ(field_.code(), "");
  EXPECT_EQ(current(), 0);
}

struct Refused {
  const char* name;
  QString text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails.
void PrintTo(const Refused& c, std::ostream* out) {
  *out << c.name;
}

class RefusedKeys : public CodeField, public ::testing::WithParamInterface<Refused> {};

// The accepted 5 comes first, so a refused key has both a digit it could disturb and a position it
// could move.
TEST_P(RefusedKeys, LeaveTheBoxesAsTheyWere) {
  key("5");
  key(GetParam().text);
  EXPECT_EQ(field_.code(), "5");
  EXPECT_EQ(current(), 1);
}

// U+06F3 is a digit too, but lies outside the Arabic-Indic range U+0660 to U+0669 and is refused.
// The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(CodeField,
                         RefusedKeys,
                         ::testing::Values(Refused{"letter", "a"},
                                           Refused{"space", " "},
                                           Refused{"ampersand", "&"},
                                           Refused{"persianDigit", QString(QChar(0x06F3))}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CodeField, ArabicIndicDigitsBecomeAscii) {
  key(QString(QChar(0x0663)));  // ٣
  key(QString(QChar(0x0660)));  // ٠
  EXPECT_EQ(field_.code(), "30");
}

TEST_F(CodeField, APastedCodeFillsEveryBoxAndStartsOneCheck) {
  key("9");  // a paste of a whole code starts over from the first box
  // The paste mixes two Arabic-Indic digits with ASCII ones and has white space around them; the
  // field must trim it and convert it to 12345.
  QApplication::clipboard()->setText(QStringLiteral(" ١٢345\n"));
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field_.code(), "12345");
  ASSERT_EQ(completed_->size(), 1);
  EXPECT_EQ(completed_->first().at(0).toString(), "12345");
}

TEST_F(CodeField, APasteWithOtherCharactersIsRefused) {
  QApplication::clipboard()->setText(QStringLiteral("12a45"));
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field_.code(), "");
  EXPECT_TRUE(completed_->isEmpty());
}

TEST_F(CodeField, ClearEmptiesEveryBoxAndStartsAtTheFirst) {
  field_.enter("12345", 0);
  field_.clear();
  EXPECT_EQ(field_.code(), "");
  EXPECT_EQ(current(), 0);
  // The one signal comes from enter(); clearing must not add another.
  EXPECT_EQ(completed_->size(), 1);
}

}  // namespace
