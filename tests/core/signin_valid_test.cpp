/*
 * Feeds short, long and malformed texts to validInput and validPassword and compares the message
 * that comes back, with no message read as an empty string. The e-mail cases go through one
 * parameterized body with limits 2 and 50; the plain-text and password cases call the functions
 * directly.
 */
#include <gtest/gtest.h>

#include "model/auth/validauth.h"

namespace {

struct EmailCase {
  QString value;
  const char* message;  // "" when valid
};

class ValidInput : public ::testing::TestWithParam<EmailCase> {};

TEST_P(ValidInput, GivesTheFirstFailingRule) {
  const auto message = validInput(GetParam().value, 2, 50, "email");
  EXPECT_EQ(message.value_or(""), QString::fromUtf8(GetParam().message));
}

// The one-letter and the empty case expect the e-mail message although both are shorter than 2, so
// the format is judged before the length. The last address is well formed but has 40 + 11 = 51
// characters, one over the limit.
INSTANTIATE_TEST_SUITE_P(Email,
                         ValidInput,
                         ::testing::Values(EmailCase{"rep@kestalon.demo", ""},
                                           EmailCase{"Rep@Kestalon.DEMO", ""},
                                           EmailCase{"a.b@[10.0.0.1]", ""},
                                           EmailCase{"\"a b\"@x.io", ""},
                                           EmailCase{"rep@kestalon.d", "E-mail not valid"},
                                           EmailCase{"a", "E-mail not valid"},
                                           EmailCase{"a..b@x.io", "E-mail not valid"},
                                           EmailCase{"a b@x.io", "E-mail not valid"},
                                           EmailCase{"", "E-mail not valid"},
                                           EmailCase{QString(40, 'a') + "@example.io",
                                                     "The value can't be more than 50"}));

TEST(ValidInputOther, LengthThenRequired) {
  EXPECT_EQ(validInput("a", 2, 5, "text").value_or(""), "The value can't be less than 2");
  // With a minimum of 0 an empty text cannot be too short, which leaves the required rule to
  // answer.
  EXPECT_EQ(validInput("", 0, 5, "text").value_or(""), "This is required");
  EXPECT_FALSE(validInput("abc", 0, 5, "text"));
}

TEST(ValidPassword, SixToFifteen) {
  // Both bounds are inclusive: 5 and 16 characters fail, 6 and 15 pass.
  EXPECT_EQ(validPassword("12345").value_or(""), "The value can't be less than 6");
  EXPECT_FALSE(validPassword("123456"));
  EXPECT_FALSE(validPassword(QString(15, 'x')));
  EXPECT_EQ(validPassword(QString(16, 'x')).value_or(""), "The value can't be more than 15");
}

}  // namespace
