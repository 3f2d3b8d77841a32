/*
 * Reads and saves the demo user's profile over HTTP and checks what the broker stores. Saves go as
 * form bodies to PUT /api/v2/users, with list brackets escaped as %5B%5D. Each test reads the
 * profile through detail(), which makes a fresh request, so its assertions see the stored state
 * and not just the answer to a save.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/broker/broker_fixture.h"

namespace brokertest {
namespace {

class ProfileTest : public BrokerFixture {
 protected:
  boost::json::object detail() {
    auto answer = get("/api/v2/users/detail", demoToken);
    EXPECT_EQ(answer->status, 200);
    return jsonOf(answer).at("user").as_object();
  }
  static std::string text(const boost::json::object& object, const char* key) {
    return std::string(object.at(key).as_string());
  }
};

TEST_F(ProfileTest, TheDemoProfileIsWhatTheEditorStartsFrom) {
  const auto user = detail();
  const auto& city = user.at("city").as_object();
  EXPECT_EQ(city.at("id"), 1101);
  EXPECT_EQ(text(city, "province_title"), "广东");
  EXPECT_EQ(text(city, "title"), "广州");
  EXPECT_EQ(user.at("user_cties").as_array().size(), 2u);
  EXPECT_EQ(user.at("exp"), 2);
  EXPECT_EQ(user.at("message_switch"), true);
  EXPECT_EQ(user.at("order_switch"), true);
  EXPECT_EQ(user.at("product_switch"), false);
  EXPECT_EQ(text(user, "email"), "demo@example.com");
}

TEST_F(ProfileTest, AnExperienceReadsBackWithTheSheetsLabel) {
  const char* labels[] = {"无", "初学者", "一般", "专业", "资深"};
  // The code is the index of its label, so exp=3 must read back as 专业, both in the answer to the
  // save and in a later read.
  for (int code = 0; code < 5; ++code) {
    auto saved = put("/api/v2/users", "exp=" + std::to_string(code), demoToken);
    ASSERT_EQ(saved->status, 200) << saved->body;
    const auto user = jsonOf(saved).at("user").as_object();
    EXPECT_EQ(text(user, "exp_name"), labels[code]) << code;
    EXPECT_EQ(text(detail(), "exp_name"), labels[code]) << code;
  }
}

TEST_F(ProfileTest, ACityOrVarietyThatNamesNothingIsRefusedAndChangesNothing) {
  struct Case {
    const char* form;
    bool accepted;
  };
  // The refused forms come first because they expect the demo city 1101 and its two varieties to
  // be still there; the accepted form moves the city to 1102. The third form has a good city and
  // one good variety beside the unknown 99, so a save that went field by field would show up as a
  // change.
  const Case cases[] = {
      {"summary=x&city_id=9999&user_cty_ids%5B%5D=1", false},
      {"summary=x&city_id=abc", false},
      {"summary=x&city_id=1102&user_cty_ids%5B%5D=1&user_cty_ids%5B%5D=99", false},
      {"summary=x&city_id=1102&user_cty_ids%5B%5D=", false},
      {"summary=moved&city_id=1102&user_cty_ids%5B%5D=2", true},
  };
  for (const Case& c : cases) {
    auto answer = put("/api/v2/users", c.form, demoToken);
    const auto user = detail();
    if (c.accepted) {
      EXPECT_EQ(answer->status, 200) << c.form;
      EXPECT_EQ(user.at("city").as_object().at("id"), 1102) << c.form;
      EXPECT_EQ(text(user, "summary"), "moved");
    } else {
      EXPECT_EQ(answer->status, 422) << c.form;
      EXPECT_FALSE(jsonOf(answer).at("error").as_string().empty()) << c.form;
      EXPECT_EQ(user.at("city").as_object().at("id"), 1101) << c.form;
      EXPECT_EQ(user.at("user_cties").as_array().size(), 2u) << c.form;
      EXPECT_NE(text(user, "summary"), "x") << c.form;
    }
  }
}

// An empty city_id is accepted where abc is refused, and the key is then absent rather than null.
TEST_F(ProfileTest, AnEmptyCityClearsTheRegion) {
  ASSERT_EQ(put("/api/v2/users", "city_id=&user_cty_ids%5B%5D=1", demoToken)->status, 200);
  EXPECT_FALSE(detail().contains("city"));
}

}  // namespace
}  // namespace brokertest
