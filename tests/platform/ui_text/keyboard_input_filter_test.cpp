/*
 * Runs a table of typed strings through filterTypedText, which drops the characters that a
 * keyboard type has no key for and keeps the rest in order. The result depends on the text already
 * in the input as well, because a decimal keyboard allows one point in total.
 */
#include "platform/ui/text/keyboard_input_filter.h"

#include <gtest/gtest.h>

namespace {

using ui::KeyboardType;

struct FilterCase {
  KeyboardType type;
  QString typed;
  // The text that stays in the input beside what is typed. With "12.3" here a typed point is
  // dropped; with "123" it passes.
  QString remaining;
  QString expected;
};

// Filtering goes character by character and does not reject the whole string: "1.2.3" keeps its
// first point and becomes "1.23", and "-1e5" loses the sign and the letter and becomes "15".
TEST(KeyboardInputFilterTest, EachKeyboardTypesOnlyWhatItsKeysCanType) {
  const QString chinese = QStringLiteral("张三");
  const FilterCase cases[] = {
      {KeyboardType::Default, "a1.中", "", "a1.中"},
      {KeyboardType::EmailAddress, chinese, "", chinese},  // user names may be Chinese
      {KeyboardType::Url, "a b", "", "a b"},
      {KeyboardType::NumbersAndPunctuation, "1,a", "", "1,a"},
      {KeyboardType::Twitter, "@x", "", "@x"},
      {KeyboardType::WebSearch, chinese, "", chinese},
      {KeyboardType::AsciiCapable, "ab中c~", "", "abc~"},
      {KeyboardType::NamePhonePad, "Li 138中", "", "Li 138"},
      {KeyboardType::NumberPad, "12.3a4", "", "1234"},
      {KeyboardType::NumberPad, QStringLiteral("１２"), "", ""},  // full-width digits
      {KeyboardType::PhonePad, "+86 138-0*#,;", "", "+861380*#,;"},
      {KeyboardType::DecimalPad, "12.5", "", "12.5"},
      {KeyboardType::DecimalPad, "1.2.3", "", "1.23"},
      {KeyboardType::DecimalPad, ".", "12.3", ""},  // the text already has its point
      {KeyboardType::DecimalPad, ".", "123", "."},
      {KeyboardType::DecimalPad, "-1e5", "", "15"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::filterTypedText(c.type, c.typed, c.remaining), c.expected)
        << "keyboard " << static_cast<int>(c.type) << " typing " << c.typed.toStdString();
  }
}

}  // namespace
