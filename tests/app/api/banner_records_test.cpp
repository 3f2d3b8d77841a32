/*
 * Checks how banner JSON becomes QVBanner records, without a server. Each test passes a literal
 * body through the banner() helper, which parses and maps it, and then looks at the fields. The
 * cases cover a full record, missing or mistyped fields, and a type the app has no target for.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "app/api/QVBanner.h"
#include "platform/json/mapper.h"

namespace {

// A parse failure is reported together with the body, so a typo in a test's JSON can be told from
// a mapping failure. The result is null when the JSON is not an object.
std::shared_ptr<QVBanner> banner(const char* body) {
  const auto json = jsonmap::parse(QByteArray(body));
  EXPECT_TRUE(json) << body;
  return jsonmap::mapObject<QVBanner>(json.get());
}

// The option object also holds an "extra" key that is not checked below; it must not stop the
// other fields from being mapped.
TEST(BannerRecordsTest, AnAppTargetCarriesItsKeyAndEveryOptionField) {
  const auto target = banner(R"({
      "id": 4, "title": "入金送好礼", "url": "https://img.example.test/b4.png",
      "link": "", "type": "app", "push_key": "1",
      "option": {"product_id": 101, "chart_name": "欧元美元", "chart_symbol": "EUR/USD",
                 "chart_sub_category": "4", "faq_url": "https://h.example.test/faq",
                 "faq_title": "常见问题", "user_id": 10001, "match_id": 7, "extra": true}})");
  ASSERT_TRUE(target);
  EXPECT_EQ(target->id, 4);
  EXPECT_EQ(target->type, QStringLiteral("app"));
  EXPECT_EQ(target->push_key, QStringLiteral("1"));
  EXPECT_EQ(target->link, QString());
  // Stops the test here if the option is missing, since the next line dereferences it.
  ASSERT_TRUE(target->option);
  const QVBannerOption& option = *target->option;
  EXPECT_EQ(option.product_id, 101);
  EXPECT_EQ(option.chart_name, QStringLiteral("欧元美元"));
  EXPECT_EQ(option.chart_symbol, QStringLiteral("EUR/USD"));
  EXPECT_EQ(option.chart_sub_category, QStringLiteral("4"));
  EXPECT_EQ(option.faq_url, QStringLiteral("https://h.example.test/faq"));
  EXPECT_EQ(option.faq_title, QStringLiteral("常见问题"));
  EXPECT_EQ(option.user_id, 10001);
  EXPECT_EQ(option.match_id, 7);
}

TEST(BannerRecordsTest, MissingAndMistypedFieldsStayEmpty) {
  struct Case {
    const char* body;
    bool hasOption;
    // An empty optional means the field must stay unset, which differs from being zero or an empty
    // text.
    std::optional<QString> pushKey;
    std::optional<qint64> userID;
    std::optional<QString> chartName;
  };
  // Scalars are converted where they fit: the number 4 becomes the text "4" and the text "42"
  // becomes the number 42. Lists, objects, "forty" and 1e40, which is far above the qint64 limit
  // of about 9.2e18, leave the field unset. An option that is null or a text gives no option,
  // while an empty object gives one with nothing in it.
  const Case cases[] = {
      {R"({"type": "h5", "title": "活动", "link": "https://h.example.test/a"})", false,
       std::nullopt, std::nullopt, std::nullopt},
      {R"({"type": "app", "push_key": 4, "option": null})", false, QStringLiteral("4"),
       std::nullopt, std::nullopt},
      {R"({"type": "app", "push_key": "2", "option": "user 5"})", false, QStringLiteral("2"),
       std::nullopt, std::nullopt},
      {R"({"type": "app", "push_key": ["1"], "option": {"user_id": "42"}})", true, std::nullopt, 42,
       std::nullopt},
      {R"({"type": "app", "option": {"user_id": "forty", "chart_name": {"zh": "x"}}})", true,
       std::nullopt, std::nullopt, std::nullopt},
      {R"({"type": "app", "option": {"user_id": 1e40, "chart_name": 5}})", true, std::nullopt,
       std::nullopt, QStringLiteral("5")},
      {R"({"type": 5, "option": {}})", true, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const auto target = banner(c.body);
    ASSERT_TRUE(target);
    EXPECT_EQ(bool(target->option), c.hasOption);
    EXPECT_EQ(target->push_key, c.pushKey);
    // The option's fields can be compared only when there is one; its absence was already checked
    // above.
    if (!target->option) continue;
    EXPECT_EQ(target->option->user_id, c.userID);
    EXPECT_EQ(target->option->chart_name, c.chartName);
  }
  EXPECT_FALSE(banner(R"([{"type": "h5"}])")) << "a list is not a banner";
}

// The mapper keeps an unfamiliar type as it was sent, so deciding what a banner opens is left to
// the code that uses the record.
TEST(BannerRecordsTest, ATypeThatLeadsNowhereIsStillABanner) {
  const auto target = banner(R"({"id": 9, "type": "video", "url": "https://img/9.png"})");
  ASSERT_TRUE(target);
  EXPECT_EQ(target->type, QStringLiteral("video"));
  EXPECT_EQ(target->url, QStringLiteral("https://img/9.png"));
}

}  // namespace
