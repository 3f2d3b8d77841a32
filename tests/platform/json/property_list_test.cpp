/*
 * Checks how property list XML becomes an optional JSON value. Root fragments are wrapped in a
 * complete document and parsed, and the result is compared with JSON text parsed by Boost or
 * expected to be empty. The last test goes through a file in a scratch directory, first while the
 * file is missing and then once it is written.
 */
#include "platform/json/property_list.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <boost/json/parse.hpp>

#include "tests/support/test_env.h"

namespace {

QByteArray plist(const char* root) {
  // Starting from a QByteArray makes + join the parts; two plain char pointers cannot be added.
  return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)") +
         root + "</plist>";
}

TEST(PropertyListTest, ReadsEveryKindIntoTheJsonValueOfTheSameShape) {
  // The &amp; comes back as a plain &, the spaces around -12 are dropped, and the self-closed
  // string gives an empty text rather than null.
  const auto value = jsonmap::parsePropertyList(plist(R"(
<dict>
  <key>rules</key>
  <array>
    <dict>
      <key>question</key><string>怎样邀请 &amp; 领奖?</string>
      <key>step</key><integer> -12 </integer>
      <key>rate</key><real>2.5</real>
      <key>shown</key><true/>
      <key>hidden</key><false/>
      <key>empty</key><string/>
      <key>nothing</key><array/>
    </dict>
  </array>
  <key>none</key><dict/>
</dict>)"));
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, boost::json::parse(R"({
    "rules": [{"question": "怎样邀请 & 领奖?", "step": -12, "rate": 2.5, "shown": true,
               "hidden": false, "empty": "", "nothing": []}],
    "none": {}})"));
}

TEST(PropertyListTest, AnythingElseIsUnreadable) {
  const char* cases[] = {
      "",
      "<dict><key>a</key><date>2016-10-20T00:00:00Z</date></dict>",
      "<dict><key>a</key><data>AAAA</data></dict>",
      "<dict><key>a</key><integer>1.5</integer></dict>",
      "<dict><key>a</key><real>many</real></dict>",
      "<dict><key>a</key><key>b</key></dict>",
      "<dict><string>no key</string></dict>",
      "<dict><key>a</key></dict>",
      "<array><string>unclosed</array>",
      "<string>one</string><string>two</string>",
      "<string>with <b>markup</b></string>",
  };
  for (const char* root : cases)
    EXPECT_FALSE(jsonmap::parsePropertyList(plist(root))) << root;
  EXPECT_FALSE(jsonmap::parsePropertyList("<dict/>")) << "no <plist> around the root";
  EXPECT_FALSE(jsonmap::parsePropertyList("not xml at all"));

  // The tags are balanced, so what gets this refused is its nesting, one array deeper than
  // kPropertyListMaxDepth.
  QByteArray deep;
  for (int i = 0; i < jsonmap::kPropertyListMaxDepth + 1; ++i)
    deep += "<array>";
  for (int i = 0; i < jsonmap::kPropertyListMaxDepth + 1; ++i)
    deep += "</array>";
  EXPECT_FALSE(jsonmap::parsePropertyList(plist(deep.constData())));
}

TEST(PropertyListTest, AFileThatIsMissingGivesNothing) {
  testenv::ScratchDir scratch;
  const QString path = scratch.path() + QStringLiteral("/list.plist");
  EXPECT_FALSE(jsonmap::readPropertyList(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(plist("<array><integer>3</integer></array>"));
  // Closing flushes QFile's buffer; without it the read below could find an empty file.
  file.close();
  EXPECT_EQ(jsonmap::readPropertyList(path), boost::json::parse("[3]"));
}

}  // namespace
