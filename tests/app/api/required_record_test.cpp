/*
 * Runs a table of sign-in, order and profile calls against a scripted server. The server answers
 * each call five times with a success status but no usable record, and once with the record
 * present. The probe notes the order in which the callbacks fire, and that order tells the two
 * outcomes apart. Scripts are cleared before each new answer, so rounds do not mix.
 */
#include <boost/json.hpp>

#include "app/api/QVOrder.h"
#include "app/api/QVOrderTool.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "platform/graphics/image.h"
#include "tests/app/request_table.h"

namespace {

using requesttable::Probe;
namespace json = boost::json;

class RequiredRecordTest : public requesttable::RequestTableTest {};

// The requests whose callers go on with the record: a sign-in stores the user, a placed order is
// shown, the profile screens rebuild from the user record and the push switches store its
// switches. An answer without that record is a failure with the status as received, never a
// success with a null record.
TEST_F(RequiredRecordTest, ASuccessStatusWithoutTheRecordIsAFailure) {
  struct Request {
    const char* name;
    const char* method;
    // The success code of this request, 201 for the POST rows and 200 for GET and PUT. It is
    // reused for the answers without a record, so the status itself cannot be what makes them
    // fail.
    int status;
    const char* path;
    // Key of the record in the answer. Only the final, successful answer is built from it; the
    // faulty bodies name both possible keys themselves.
    const char* record;
    std::function<void(Probe&)> call;
  };
  QImage square(8, 8, QImage::Format_RGB32);
  // QImage leaves the pixels of a new bitmap uninitialised, so they are filled before the picture
  // is used for the upload.
  square.fill(Qt::red);
  const gfx::Image picture(square);
  const Request requests[] = {
      {"login", "POST", 201, "/api/v2/users/login", "user",
       [](Probe& p) {
         QVUserTool::userLoginWithLogin(QStringLiteral("demo"), QStringLiteral("secret"),
                                        p.success<QVUserModel>(), p.failure(), p.completion());
       }},
      {"registration", "POST", 201, "/api/v2/users", "user",
       [](Probe& p) {
         QVUserTool::userWithName(QStringLiteral("demo"), QStringLiteral("13800138000"),
                                  QStringLiteral("secret"), QStringLiteral("secret"),
                                  QStringLiteral("123456"), true, std::nullopt,
                                  p.success<QVUserModel>(), p.failure(), p.completion());
       }},
      {"registration check", "POST", 201, "/api/v2/users/third_reg", "user",
       [](Probe& p) {
         QVUserTool::usersThirdRegWithUserInfor({{QStringLiteral("uid"), QStringLiteral("demo")}},
                                                p.success<QVUserModel>(), p.failure(),
                                                p.completion());
       }},
      {"order", "POST", 201, "/api/v2/orders", "order",
       [](Probe& p) {
         QVOrderTool::ordersCreatWithQty(1, 201, 1, 1, 0, 0.0, std::nullopt,
                                         p.success<QVOrderModel>(), p.failure(), p.completion());
       }},
      {"user by id", "GET", 200, "/api/v2/users/10001", "user",
       [](Probe& p) {
         QVUserTool::userWithUserID(10001, p.success<QVUserModel>(), p.failure(), p.completion());
       }},
      {"user detail", "GET", 200, "/api/v2/users/detail", "user",
       [](Probe& p) {
         QVUserTool::userDetialWithSuccess(p.success<QVUserModel>(), p.failure(), p.completion());
       }},
      {"profile save", "PUT", 200, "/api/v2/users", "user",
       [](Probe& p) {
         // The profile model is null in this call. The request must still go out, because the
         // status checked below comes from the server's answer.
         QVUserTool::userUpdateInforWithType(2, nullptr, std::nullopt, QVariant(1),
                                             p.success<QVUserModel>(), p.failure(), p.completion());
       }},
      {"avatar upload", "PUT", 200, "/api/v2/users/update_avatar", "user",
       [picture](Probe& p) {
         QVUserTool::userUpdateAvatarWithImage(picture, p.success<QVUserModel>(), p.failure(),
                                               p.completion());
       }},
      {"push switches", "PUT", 200, "/api/v2/users/update_switch", "user",
       [](Probe& p) {
         QVUserTool::updateSwitchStateWithStates({{QStringLiteral("order_switch"), true}},
                                                 p.success<QVUserModel>(), p.failure(),
                                                 p.completion());
       }},
  };
  for (const Request& request : requests) {
    const int status = request.status;
    // Naming "user" and "order" side by side lets one body serve the whole table: for login the
    // "user" entry is the faulty one, for the order call the "order" entry.
    const std::pair<const char*, broker::Answer> answers[] = {
        {"an empty list", broker::Answer::json(status, json::array{})},
        {"an empty object", broker::Answer::json(status, json::object{})},
        {"the record as a list",
         broker::Answer::json(status, json::parse(R"({"user":[],"order":[]})"))},
        {"the record as null",
         broker::Answer::json(status, json::parse(R"({"user":null,"order":null})"))},
        {"no body", broker::Answer::empty(status)},
    };
    for (const auto& [shape, answer] : answers) {
      // Nine requests times five shapes give 45 rounds, so a failed check needs this label, for
      // example "login answered with no body".
      SCOPED_TRACE(std::string(request.name) + " answered with " + shape);
      server.clearScripts();
      server.script(request.method, request.path, answer);
      const auto probe = call(request.call);
      // The whole sequence is compared, so a stray success or a callback fired twice fails the
      // check as well.
      EXPECT_EQ(probe->order, (std::vector<std::string>{"failure", "completion"}));
      // The failure reports the 200 or 201 that came in, not a substitute error code.
      EXPECT_EQ(probe->status, status);
      EXPECT_FALSE(probe->hasModel());
    }
    // With the record the request succeeds as before.
    server.clearScripts();
    // An empty object under the right key is enough, for example {"user": {}} for login. What
    // counts is that the record is there as an object, not which fields it has.
    server.script(request.method, request.path,
                  broker::Answer::json(status, json::object{{request.record, json::object{}}}));
    const auto probe = call(request.call);
    // The order turns round on success: completion fires first and success second, while on
    // failure the failure callback comes before completion.
    EXPECT_EQ(probe->order, (std::vector<std::string>{"completion", "success"})) << request.name;
  }
}

}  // namespace
