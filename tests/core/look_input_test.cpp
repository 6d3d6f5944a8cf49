/*
 * Checks how typed and picked input ends up as text: digits turned to ASCII, reading direction,
 * default and own filters, form errors and dates. The formatter, the direction and the date are
 * plain calls compared with expected values. The field tests send key events to a field's line
 * edit, or set the controller's text, and read the outcome from the controller or the field.
 * Fields are given the addresses of their controller and form, so those are declared first and
 * outlive them.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "model/design/custom_text_form_field.h"
#include "model/function/arabic_number_formatter.h"
#include "model/function/date_pick.h"
#include "model/function/text_direction.h"

namespace {

// Puts both selection offsets at the text's end, as a caret after typing: "07" gives 2 and 2.
TextEditValue value(const QString& text) {
  const int end = static_cast<int>(text.size());
  return {text, end, end};
}

TEST(LookInput, ArabicDigitsBecomeAsciiAndOtherEditsAreRefused) {
  struct Case {
    QString before;
    QString after;
    QString kept;
  };
  const Case cases[] = {
      {"", u"\u0661\u0662\u0663"_qs, "123"},  // Arabic-Indic one, two, three
      {"07", u"07\u0669"_qs, "079"},          // mixed with ASCII digits
      {"12", "12a", "12"},                    // a Latin letter after digits
      {"12", u"12\u0663x"_qs, "12"},          // converted, then refused as a whole
      {"123", "", ""},                        // clearing the field
      {"5", "5 ", "5"},                       // a blank is no digit
  };
  for (const Case& c : cases) {
    const TextEditValue kept = ArabicToWesternNumberFormatter()(value(c.before), value(c.after));
    EXPECT_EQ(kept.text, c.kept) << c.after.toStdString();
    // An unchanged text means the edit was refused, and then the whole value must match: going
    // from "12" to "12a" has to leave the offsets at 2, not move them to 3.
    if (kept.text == c.before && c.after != c.before && !c.kept.isEmpty()) {
      EXPECT_EQ(kept, value(c.before)) << "a refused edit keeps the old selection";
    }
  }
}

TEST(LookInput, TextDirectionFollowsTheArabicBlocks) {
  // Each block is tried at its first and last code point, and the code points right after U+077F
  // and U+08FF must already give left to right.
  const std::pair<QString, Qt::LayoutDirection> cases[] = {
      {"", Qt::LeftToRight},
      {"Dr. Ali 42", Qt::LeftToRight},
      {u"Dr. Ali \u0639\u0644\u064A"_qs, Qt::RightToLeft},  // one Arabic word
      {u"\u0600"_qs, Qt::RightToLeft},
      {u"\u06FF"_qs, Qt::RightToLeft},
      {u"\u0750"_qs, Qt::RightToLeft},
      {u"\u077F"_qs, Qt::RightToLeft},
      {u"\u08A0"_qs, Qt::RightToLeft},
      {u"\u08FF"_qs, Qt::RightToLeft},
      {u"\u0780"_qs, Qt::LeftToRight},  // Thaana, between the blocks
      {u"\u05D0"_qs, Qt::LeftToRight},  // Hebrew is not among them
      {u"\u0900"_qs, Qt::LeftToRight},
  };
  for (const auto& [text, direction] : cases) {
    EXPECT_EQ(getTextDirection(text), direction) << text.toStdString();
  }
}

TEST(LookInput, AmpersandIsDroppedOnlyWithoutFiltersOfTheCaller) {
  TextEditingController plain;
  CustomTextFormField byDefault({.controller = &plain, .maxLines = 1});
  QTest::keyClicks(byDefault.lineEdit(), "a&b&");
  EXPECT_EQ(plain.text(), "ab");

  TextEditingController digits;
  CustomTextFormField ownFilters(
      {.controller = &digits,
       .maxLines = 1,
       .inputFormatters = std::vector<TextInputFormatter>{ArabicToWesternNumberFormatter()}});
  QTest::keyClicks(ownFilters.lineEdit(), "1&2");
  EXPECT_EQ(digits.text(), "12");  // refused by the digit filter, not by a default one

  TextEditingController free;
  // An empty list differs from one left out: it switches the default filter off.
  CustomTextFormField noFilters(
      {.controller = &free, .maxLines = 1, .inputFormatters = std::vector<TextInputFormatter>{}});
  QTest::keyClicks(noFilters.lineEdit(), "R&D");
  EXPECT_EQ(free.text(), "R&D");
}

TEST(LookInput, DirectionIsDecidedAtBuildAndAgainAtRebuild) {
  TextEditingController name(u"Ali \u0639\u0644\u064A"_qs);
  CustomTextFormField field({.controller = &name, .maxLines = 1});
  EXPECT_EQ(field.textDirection(), Qt::RightToLeft);
  // The text holds no Arabic any more, yet the direction lags behind until rebuild() looks at it.
  name.setText("Ali 7");
  EXPECT_EQ(field.textDirection(), Qt::RightToLeft);
  field.rebuild();
  EXPECT_EQ(field.textDirection(), Qt::LeftToRight);
}

TEST(LookInput, FormValidatesEveryFieldAndShowsTheErrors) {
  FormKey form;
  TextEditingController email;
  TextEditingController name("Ali");
  auto required = [](const QString& text) -> std::optional<QString> {
    // No value means the text is valid; a string is the error to show.
    return text.isEmpty() ? std::optional<QString>("Required") : std::nullopt;
  };
  CustomTextFormField first({.controller = &email, .validator = required, .form = &form});
  CustomTextFormField second({.controller = &name, .validator = required, .form = &form});
  // One bad field fails the form, and a later validate() also clears an error that no longer
  // holds.
  EXPECT_FALSE(form.validate());
  EXPECT_EQ(first.errorText(), "Required");
  EXPECT_EQ(second.errorText(), "");
  email.setText("a@b.c");
  EXPECT_TRUE(form.validate());
  EXPECT_EQ(first.errorText(), "");
}

TEST(LookInput, PickedDatesHaveNoLeadingZeros) {
  EXPECT_EQ(formatPickedDate(QDate(2025, 1, 5)), "2025-1-5");
  EXPECT_EQ(formatPickedDate(QDate(2025, 3, 7)), "2025-3-7");
  EXPECT_EQ(formatPickedDate(QDate(2024, 12, 31)), "2024-12-31");
}

}  // namespace
