#include <boost/json.hpp>

#include "app/api/QVOrder.h"
#include "app/api/QVOrderTool.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "tests/app/request_table.h"

namespace {

using requesttable::Probe;
namespace json = boost::json;

class RequiredRecordTest : public requesttable::RequestTableTest {};

// The requests whose callers go on with the record: a sign-in stores the user, a placed order is
// shown. An answer without that record is a failure with the status as received, never a
// success with a null record.
TEST_F(RequiredRecordTest, ASuccessStatusWithoutTheRecordIsAFailure) {
  struct Request {
    const char* name;
    const char* path;
    const char* record;
    std::function<void(Probe&)> call;
  };
  const Request requests[] = {
      {"login", "/api/v2/users/login", "user",
       [](Probe& p) {
         QVUserTool::userLoginWithLogin(QStringLiteral("demo"), QStringLiteral("secret"),
                                        p.success<QVUserModel>(), p.failure(), p.completion());
       }},
      {"registration", "/api/v2/users", "user",
       [](Probe& p) {
         QVUserTool::userWithName(QStringLiteral("demo"), QStringLiteral("13800138000"),
                                  QStringLiteral("secret"), QStringLiteral("secret"),
                                  QStringLiteral("123456"), true, std::nullopt,
                                  p.success<QVUserModel>(), p.failure(), p.completion());
       }},
      {"registration check", "/api/v2/users/third_reg", "user",
       [](Probe& p) {
         QVUserTool::usersThirdRegWithUserInfor({{QStringLiteral("uid"), QStringLiteral("demo")}},
                                                p.success<QVUserModel>(), p.failure(),
                                                p.completion());
       }},
      {"order", "/api/v2/orders", "order",
       [](Probe& p) {
         QVOrderTool::ordersCreatWithQty(1, 201, 1, 1, 0, 0.0, std::nullopt,
                                         p.success<QVOrderModel>(), p.failure(), p.completion());
       }},
  };
  const std::pair<const char*, broker::Answer> answers[] = {
      {"an empty list", broker::Answer::json(201, json::array{})},
      {"an empty object", broker::Answer::json(201, json::object{})},
      {"the record as a list", broker::Answer::json(201, json::parse(R"({"user":[],"order":[]})"))},
      {"the record as null",
       broker::Answer::json(201, json::parse(R"({"user":null,"order":null})"))},
      {"no body", broker::Answer::empty(201)},
  };
  for (const Request& request : requests) {
    for (const auto& [shape, answer] : answers) {
      SCOPED_TRACE(std::string(request.name) + " answered with " + shape);
      server.clearScripts();
      server.script("POST", request.path, answer);
      const auto probe = call(request.call);
      EXPECT_EQ(probe->order, (std::vector<std::string>{"failure", "completion"}));
      EXPECT_EQ(probe->status, 201);
      EXPECT_FALSE(probe->hasModel());
    }
    // With the record the request succeeds as before.
    server.clearScripts();
    server.script("POST", request.path,
                  broker::Answer::json(201, json::object{{request.record, json::object{}}}));
    const auto probe = call(request.call);
    EXPECT_EQ(probe->order, (std::vector<std::string>{"completion", "success"})) << request.name;
  }
}

}  // namespace
