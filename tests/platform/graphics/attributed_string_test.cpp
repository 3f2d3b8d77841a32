/*
 * Checks how an attributed string splits, merges and carries its runs of attributes through edits.
 * Ranges are written as {location, length}, not as start and end, and the expected run lists cover
 * the text in order without gaps. A test edits a text, then compares either its whole run list or
 * the attributes at single positions. The edits within a test build on one another, so an
 * expectation holds only after the calls above it.
 */
#include "platform/graphics/attributed_string.h"

#include <gtest/gtest.h>

namespace {

using gfx::AttributedString;
using gfx::Range;
using gfx::TextAttributes;

// One sample sets only a colour and the other only a font, so a test can tell attributes that were
// merged from attributes that were replaced.
const TextAttributes kRed{.foregroundColor = QColor(Qt::red)};
const TextAttributes kBig{.font = gfx::Font::system(20)};

// Drops the attributes and keeps the ranges, so a test can state how the text is split in one
// line.
std::vector<Range> runRanges(const AttributedString& text) {
  std::vector<Range> ranges;
  for (const auto& run : text.runs())
    ranges.push_back(run.range);
  return ranges;
}

TEST(AttributedStringTest, SettingAttributesSplitsRunsAndEqualNeighboursMerge) {
  AttributedString text(QStringLiteral("0123456789"));
  ASSERT_TRUE(text.setAttributes(kRed, Range{2, 3}));
  // Colouring characters 2 to 4 leaves 0 to 1 and 5 to 9 plain: ten characters in runs of 2, 3 and
  // 5.
  EXPECT_EQ(runRanges(text), (std::vector<Range>{{0, 2}, {2, 3}, {5, 5}}));
  EXPECT_EQ(text.attributesAt(4), kRed);
  EXPECT_EQ(text.attributesAt(5), TextAttributes{});

  // This range begins where the red run ends, at 2 + 3 = 5, so the two must join into one run of 3
  // + 2 = 5 characters.
  ASSERT_TRUE(text.setAttributes(kRed, Range{5, 2}));
  EXPECT_EQ(runRanges(text), (std::vector<Range>{{0, 2}, {2, 5}, {7, 3}}));

  // Setting replaces what was there, so empty attributes wipe the red and the three runs, now
  // equal, become one.
  ASSERT_TRUE(text.setAttributes({}, Range{0, 10}));
  EXPECT_EQ(runRanges(text), (std::vector<Range>{{0, 10}}));

  Range effective;
  text.setAttributes(kBig, Range{3, 4});
  // The second argument receives the whole run around the index: 5 lies in the run from 3 to 6.
  text.attributesAt(5, &effective);
  EXPECT_EQ(effective, (Range{3, 4}));
}

TEST(AttributedStringTest, AddingAttributesMergesIntoEachRunItCovers) {
  AttributedString text(QStringLiteral("abcdef"), kBig);
  text.setAttributes(kRed, Range{0, 2});
  // Characters 1 to 3 straddle the border at 2 between the red run and the big one, so the kern
  // has to join two different sets of attributes.
  ASSERT_TRUE(text.addAttributes(TextAttributes{.kern = 1.5}, Range{1, 3}));

  // Red was set, not added, so no font from kBig is left here.
  EXPECT_EQ(text.attributesAt(0), kRed);
  TextAttributes redKerned = kRed;
  redKerned.kern = 1.5;
  EXPECT_EQ(text.attributesAt(1), redKerned);
  TextAttributes bigKerned = kBig;
  bigKerned.kern = 1.5;
  EXPECT_EQ(text.attributesAt(2), bigKerned);
  EXPECT_EQ(text.attributesAt(4), kBig);

  ASSERT_TRUE(text.removeAttribute(gfx::AttributeKey::Kern, Range{0, 6}));
  EXPECT_EQ(text.attributesAt(2), kBig);
}

TEST(AttributedStringTest, RangesOutsideTheTextChangeNothing) {
  AttributedString text(QStringLiteral("0123456789"));
  const AttributedString before = text;
  // Against ten characters, 5 + 6 ends one too far, 11 lies past the end even with no length, and
  // 1 plus the largest int would overflow in a plain int sum.
  for (Range range : {Range{5, 6}, Range{-1, 2}, Range{11, 0}, Range{3, -1},
                      Range{1, std::numeric_limits<int>::max()}}) {
    EXPECT_FALSE(text.setAttributes(kRed, range)) << range.location << "," << range.length;
    EXPECT_FALSE(text.addAttributes(kRed, range));
    EXPECT_FALSE(text.replaceCharacters(range, QStringLiteral("x")));
    EXPECT_TRUE(text.substring(range).isEmpty());
  }
  EXPECT_EQ(text, before);
  // An empty range inside the text, even at its end, is fine and changes nothing.
  EXPECT_TRUE(text.setAttributes(kRed, Range{10, 0}));
  EXPECT_EQ(text, before);
  EXPECT_EQ(text.attributesAt(10), TextAttributes{});
  EXPECT_EQ(text.attributesAt(-1), TextAttributes{});
}

TEST(AttributedStringTest, RangesCountUtf16CodeUnits) {
  // The emoji is one character but two code units, as the platform counts.
  AttributedString text(QStringLiteral("a\U0001F600b"));
  EXPECT_EQ(text.length(), 4);
  ASSERT_TRUE(text.setAttributes(kRed, Range{1, 2}));
  EXPECT_EQ(text.attributesAt(3), TextAttributes{});
  EXPECT_EQ(text.substring(Range{1, 2}).string(), QStringLiteral("\U0001F600"));
}

TEST(AttributedStringTest, JoinsPartsWithTheirAttributes) {
  const auto joined = AttributedString::fromParts(
      {QStringLiteral("我已阅读并同意"), QStringLiteral("用户协议\n"), QStringLiteral("并同意")},
      {kBig, kRed, kBig});
  EXPECT_EQ(joined.string(), QStringLiteral("我已阅读并同意用户协议\n并同意"));
  // The line break counts with the part it ends: 4 characters and the break make 5, so the last
  // part starts at 12.
  EXPECT_EQ(runRanges(joined), (std::vector<Range>{{0, 7}, {7, 5}, {12, 3}}));
  EXPECT_EQ(joined.attributesAt(8), kRed);

  EXPECT_TRUE(AttributedString::fromParts({}, {}).isEmpty());
  // A part without a dictionary of its own gets no attributes rather than failing.
  const auto partial =
      AttributedString::fromParts({QStringLiteral("a"), QStringLiteral("b")}, {kRed});
  EXPECT_EQ(partial.attributesAt(1), TextAttributes{});
}

TEST(AttributedStringTest, AppendingAndReplacingKeepTheNeighboursAttributes) {
  AttributedString text(QStringLiteral("abc"), kRed);
  text.append(AttributedString(QStringLiteral("def"), kBig));
  text.append(QStringLiteral("g"), kBig);
  EXPECT_EQ(runRanges(text), (std::vector<Range>{{0, 3}, {3, 4}}));

  // Replacement text takes the attributes of the first character it replaces.
  ASSERT_TRUE(text.replaceCharacters(Range{2, 3}, QStringLiteral("XY")));
  EXPECT_EQ(text.string(), QStringLiteral("abXYfg"));
  // The replaced "cde" began with a red character, so both new ones are red and the big run now
  // starts at 4.
  EXPECT_EQ(text.attributesAt(3), kRed);
  EXPECT_EQ(text.attributesAt(4), kBig);
  // Inserted text takes the attributes of the character before it.
  ASSERT_TRUE(text.replaceCharacters(Range{6, 0}, QStringLiteral("!")));
  EXPECT_EQ(text.attributesAt(6), kBig);

  const AttributedString middle = text.substring(Range{1, 4});
  EXPECT_EQ(middle.string(), QStringLiteral("bXYf"));
  // Runs of a substring count from its own start: the red "bXY" becomes {0, 3} and the big "f" {3,
  // 1}.
  EXPECT_EQ(runRanges(middle), (std::vector<Range>{{0, 3}, {3, 1}}));
}

}  // namespace
