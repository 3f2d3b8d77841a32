/*
 * Runs the text checks of NSStringMatch over tables of sample texts and compares the answers. One
 * table pairs each check with texts it must accept and texts it must reject; the first test walks
 * both lists, and the second asks the same rows about a null QString. The last two tests cover the
 * widening of Chinese characters and the emoji test, whose results depend on UTF-16 units rather
 * than on visible characters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/core/NSStringMatch.h"

namespace {

using Validator = std::function<bool(const QString&)>;

// A row of the table: `name` only labels failures, and the texts are UTF-8 bytes that the tests
// decode before calling `check`.
struct ValidatorCase {
  const char* name;
  Validator check;
  std::vector<const char*> accepted;
  std::vector<const char*> rejected;
};

const std::vector<ValidatorCase>& validatorCases() {
  using namespace NSStringMatch;
  // Built once, on the first call, and shared by both loops, so a row added here is also tested
  // against the empty text. Line endings differ by check: the number check takes one terminator at
  // the end ("12\r\n" passes, "12\n\n" fails), while the validation code and e-mail rows reject
  // even one.
  static const std::vector<ValidatorCase> cases = {
      {"validation code",
       matchValidationCode,
       {"123456", "０１２３４５"},
       {"12345", "1234567", "12345a", "123456\r"}},
      {"number",
       matchNumber,
       {"12.5", "0", "12", "12\n", "12\r", "12\r\n", "12.5\u2028"},
       {".5", "12.", "-3", "1.2.3", "1e5", "12\n\n", "12\r\r"}},
      {"e-mail",
       matchEmail,
       {"a.b_c%d+e-f@mail.example.com", "x@y.cn", "x@y.info"},
       {"x@y.c", "x@y.museum", "x@y", "@y.cn", "x y@y.cn", "x@y.cn\n"}},
      {"mobile phone",
       matchMobilePhone,
       {"13812345678", "13012345678", "14712345678", "15012345678", "17712345678", "18912345678"},
       {"15412345678", "17412345678", "18412345678", "14612345678", "12812345678", "138123456789",
        "1381234567", "15,12345678"}},
      {"car number",
       matchCarNumber,
       {"京A12345", "京AB_12张", "沪a1b2c3"},
       {"京112345", "AA12345", "京A1234"}},
      {"identity card",
       matchIdentityCard,
       {"110101990101123", "11010119900101123X", "11010119900101123x", "110101199001011234"},
       {"1101011990010112", "11010119900101123Y", "X10101199001011234"}},
      {"user name",
       matchUserName,
       {"ab_1", "张三", "张三李四王五赵六", "abcdefghijklmnop", "user张"},
       {"ab1", "张三李四王五赵六钱", "abcdefghijklmnopq", "ab c1", "ab-c1", "一二", "张一"}},
      {"password",
       matchPassword,
       {"abc123", "ABCDEFGHIJ123456"},
       {"abc12", "abc_123", "abc 123", "ABCDEFGHIJ1234567", "密码密码密码"}},
      {"real name",
       matchRealName,
       {"张三", "欧阳娜娜娜"},
       {"张", "欧阳娜娜娜娜", "Zhang", "张 三"}},
      {"integer", matchInteger, {"0", "0123", "0123\r"}, {"1.5", "-1", "1a"}},
      {"bank card",
       matchBankCard,
       {"6222021234567890", "6222021234567890123"},
       {"62220212345678901", "622202123456789012", "622202123456789", "62220212345678901234"}},
  };
  return cases;
}

TEST(TextValidatorsTest, EachValidatorAcceptsAndRejectsItsCases) {
  for (const ValidatorCase& c : validatorCases()) {
    for (const char* text : c.accepted) {
      // EXPECT rather than ASSERT lets the loop go on after a failure, so one run lists all the
      // texts that fail.
      EXPECT_TRUE(c.check(QString::fromUtf8(text))) << c.name << ": " << text;
    }
    for (const char* text : c.rejected) {
      EXPECT_FALSE(c.check(QString::fromUtf8(text))) << c.name << ": " << text;
    }
  }
}

TEST(TextValidatorsTest, EveryValidatorRejectsTheEmptyText) {
  // The integer pattern would match an empty text; the non-empty rule comes first.
  for (const ValidatorCase& c : validatorCases())
    EXPECT_FALSE(c.check(QString())) << c.name;
}

// A widened unit becomes the two letters HZ, so a length taken afterwards counts it twice. The
// user name rows agree with this: 张三 counts 4 and passes like "ab_1", while 张一 counts 2 + 1 = 3
// and fails like "ab1", because 一 is not widened.
TEST(TextValidatorsTest, ChineseCharactersWidenPerUtf16Unit) {
  using NSStringMatch::replaceChineseCharacters;
  EXPECT_EQ(replaceChineseCharacters(QStringLiteral("张三a")), QStringLiteral("HZHZa"));
  // U+4E00 and U+9FFF lie just outside the widened range.
  EXPECT_EQ(replaceChineseCharacters(QStringLiteral("一丁\u9FFE\u9FFF")),
            QStringLiteral("一HZHZ\u9FFF"));
  // A character beyond the basic plane is two units, neither in the range.
  EXPECT_EQ(replaceChineseCharacters(QStringLiteral("\U00020000")), QStringLiteral("\U00020000"));
}

TEST(TextValidatorsTest, EmojiTestFollowsTheFirstUnitsOfEachCharacter) {
  struct Case {
    const char16_t* text;
    bool emoji;
  };
  // Characters beyond the basic plane arrive as surrogate pairs: U+1F600 is D83D DE00 and is
  // accepted, U+1F900 is D83E DD00 and is not. The musical symbol is D834 DD1E.
  const Case
      cases[] =
          {
              {u"\U0001F600", true},     // grinning face
              {u"abc\U0001F44D", true},  // thumbs up after text
              {u"\U0001D11E", true},     // musical symbol: within the pictographic planes checked
              {u"\U0001F900", false},    // beyond the checked block
              {u"1\u20E3", true},        // keycap
              {u"\u00A9", true},         // ©
              {u"\u00AE", true},          {u"\u2764", true},  // heavy heart
              {u"\u2B50", true},          {u"\u3030", true},
              {u"\u00A9\uFE0F", false},  // a variation selector makes it a two-unit sequence
              {u"e\u0301", false},        {u"中文汉字", false},
              {u"plain text 123", false}, {u"", false},
          };
  for (const Case& c : cases) {
    // Without a length, fromUtf16 reads up to the terminating zero, so u"" becomes an empty text
    // and must give false.
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(NSStringMatch::stringContainsEmoji(text), c.emoji) << text.toStdString();
  }
}

}  // namespace
