/*
 * Checks how a tree of parameters becomes form text. A table of trees goes through net::formEncode
 * and is compared byte for byte. Two further tests look at the steps on their own:
 * net::flattenParams must give name and value pairs that are still unescaped, and
 * net::percentEncodeQueryText must turn text into escaped UTF-8.
 */
#include "platform/net/form_encoding.h"

#include <gtest/gtest.h>

#include <QVariantHash>
#include <cmath>
#include <limits>

namespace {

struct EncodeCase {
  const char* what;
  net::Params params;
  const char* expected;
};

// Names the list type, so a braced list becomes one QVariantList value in a parameter table.
QVariantList list(std::initializer_list<QVariant> items) {
  return QVariantList(items);
}

TEST(FormEncodeTest, EncodesTreesOfParameters) {
  // A QHash has no fixed order of its own, so the sorted result expected below has to come from
  // the encoder.
  QVariantHash hash;
  hash.insert("z", 1);
  hash.insert("m", 2);
  // Nesting adds [key] for a dictionary and [] for an array, and the brackets are then escaped:
  // list, list[], list[][a] ends as list%5B%5D%5Ba%5D. The id is 2^53 + 1, which a double can't
  // hold, so integers must not pass through one.
  const EncodeCase cases[] = {
      {"names in ascending order",
       {{"per_page", 20}, {"page", 1}, {"offset", 0}},
       "offset=0&page=1&per_page=20"},
      {"nested dictionary",
       {{"user", QVariantMap{{"name", "a"}, {"age", 3}}}},
       "user%5Bage%5D=3&user%5Bname%5D=a"},
      {"array keeps its order", {{"ids", list({3, 1, 2})}}, "ids%5B%5D=3&ids%5B%5D=1&ids%5B%5D=2"},
      {"dictionaries inside an array",
       {{"list", list({QVariantMap{{"a", 1}}, QVariantMap{{"b", 2}}})}},
       "list%5B%5D%5Ba%5D=1&list%5B%5D%5Bb%5D=2"},
      {"hash keys sorted too", {{"h", hash}}, "h%5Bm%5D=2&h%5Bz%5D=1"},
      {"empty containers give no pairs",
       {{"e", QVariantMap()}, {"l", QVariantList()}, {"x", 1}},
       "x=1"},
      {"? and / stay, delimiters are escaped",
       {{"q", "a/b?c=d&e f+g#h[i]:@!$'()*,;%"}},
       "q=a/b?c%3Dd%26e%20f%2Bg%23h%5Bi%5D%3A%40%21%24%27%28%29%2A%2C%3B%25"},
      {"unreserved characters stay", {{"u", "AZaz09-._~"}}, "u=AZaz09-._~"},
      {"UTF-8 Chinese", {{"name", "张三"}}, "name=%E5%BC%A0%E4%B8%89"},
      {"names are escaped", {{"a b", "c"}}, "a%20b=c"},
      {"ordinal order of names", {{"b", 1}, {"B", 2}, {"a", 3}}, "B=2&a=3&b=1"},
      {"bools and doubles",
       {{"flag", true}, {"off", false}, {"price", 1.23456}, {"whole", 2.0}, {"tiny", 1e-7}},
       "flag=1&off=0&price=1.23456&tiny=1e-07&whole=2"},
      {"whole doubles in digits",
       {{"qty", 1e6}, {"lots", -100000.0}, {"huge", 1e20}},
       "huge=1e%2B20&lots=-100000&qty=1000000"},
      {"large integers exactly", {{"id", qint64(9007199254740993LL)}}, "id=9007199254740993"},
      {"null values give bare names",
       {{"a", QVariant()}, {"b", QVariant::fromValue(nullptr)}, {"c", ""}},
       "a&b&c="},
      {"no parameters", {}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(net::formEncode(c.params), QByteArray(c.expected)) << c.what;
  }
}

TEST(FormEncodeTest, NonFiniteNumbersAreTextNotUndefinedBehaviour) {
  // As a double, 0.1f is 0.10000000149011612; the expected text is the short form.
  const net::Params params{{"a", std::nan("")},
                           {"b", std::numeric_limits<double>::infinity()},
                           {"c", -std::numeric_limits<double>::infinity()},
                           {"d", 0.1f}};
  EXPECT_EQ(net::formEncode(params), QByteArray("a=nan&b=inf&c=-inf&d=0.1"));
}

TEST(FormEncodeTest, FlattenedFieldsKeepRawNamesAndValues) {
  const auto fields = net::flattenParams(
      {{"user", QVariantMap{{"nick name", "小明"}}}, {"tags", list({"a&b"})}, {"n", QVariant()}});
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].name, "n");
  // A null has no value at all, unlike an empty string; that is what separates "b" from "c=" in
  // the table above.
  EXPECT_FALSE(fields[0].value.has_value());
  EXPECT_EQ(fields[1].name, "tags[]");
  EXPECT_EQ(fields[1].value, QString("a&b"));
  EXPECT_EQ(fields[2].name, "user[nick name]");
  EXPECT_EQ(fields[2].value, QString("小明"));
}

TEST(FormEncodeTest, FourByteCharactersAreEncodedWhole) {
  // QString holds this character as two UTF-16 halves, which must be joined before they become
  // four UTF-8 bytes.
  EXPECT_EQ(net::percentEncodeQueryText(QString::fromUtf8("😀")), QByteArray("%F0%9F%98%80"));
}

}  // namespace
