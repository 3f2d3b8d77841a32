#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "app/core/QVBaseTool.h"

namespace gfx {
class Image;
}
struct QVModel;
struct QVUserModel;
struct QVUserCheck;
struct QVUsers;
struct QVUserShare;
struct QVProducts;
struct QVOrders;
struct QVMessages;
struct QVUserBonusTasks;
struct QVInvides;

// A user id as the paths take it: a number is written as its decimal text, a text as it is.
// Both conversions are implicit so that callers pass whichever they hold.
class QVUserIDText {
 public:
  QVUserIDText(qint64 id) : text_(QString::number(id)) {}
  QVUserIDText(const QString& id) : text_(id) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// Everything the broker knows about users. A value the caller leaves out is not sent. The
// requests whose results are lists of other kinds (products, orders, messages, bonus tasks and
// invitees) are defined in QVUserTool+<kind>.cpp.
//
// The requests whose callers go on with the answer's "user" require it: a success status
// without one reaches failure (QVBaseTool). They are the three that sign a user in (login,
// registration, the registration check), the user by id and the signed-in user's detail, the
// profile save, the avatar upload and the push switches.
class QVUserTool : public QVBaseTool {
 public:
  // Registration check of a QQ, WeChat or Weibo account: the dictionary is sent unchanged.
  static void usersThirdRegWithUserInfor(const net::Params& userInfor, Success<QVUserModel> success,
                                         Failure failure, Completion completion);
  static void userLoginWithLogin(const std::optional<QString>& login,
                                 const std::optional<QString>& password,
                                 Success<QVUserModel> success, Failure failure,
                                 Completion completion);
  static void userLogoutWithSuccess(Success<QVModel> success, Failure failure,
                                    Completion completion);
  static void userSendCode(const std::optional<QString>& phone, Success<QVModel> success,
                           Failure failure, Completion completion);
  static void userSendPasswordCodeWithPhone(const std::optional<QString>& phone,
                                            const std::optional<QString>& email,
                                            Success<QVModel> success, Failure failure,
                                            Completion completion);
  static void userUpdatePasswordWithPhone(const std::optional<QString>& phone,
                                          const std::optional<QString>& email,
                                          const std::optional<QString>& code,
                                          const std::optional<QString>& password,
                                          const std::optional<QString>& password_confirmation,
                                          Success<QVUserModel> success, Failure failure,
                                          Completion completion);
  static void userCheckWithName(const std::optional<QString>& name,
                                const std::optional<QString>& email,
                                const std::optional<QString>& phone, Success<QVUserCheck> success,
                                Failure failure, Completion completion);
  // Registration. With `infor` given and `type` false, the social account's "provider",
  // "uid", "username", "avatar" and "token" are copied from it.
  static void userWithName(const std::optional<QString>& name, const std::optional<QString>& phone,
                           const std::optional<QString>& password,
                           const std::optional<QString>& password_confirmation,
                           const std::optional<QString>& phone_code, bool type,
                           const std::optional<net::Params>& infor, Success<QVUserModel> success,
                           Failure failure, Completion completion);
  // The profile save: the whole editable profile of userModel's user, with the field chosen by
  // `type` (1 "summary", 2 "gender", 3 "city_id", 4 "user_cty_ids", 5 "exp") replaced by
  // `value` (a null value leaves that field out). `userID` is not used.
  static void userUpdateInforWithType(qint64 type, const std::shared_ptr<QVUserModel>& userModel,
                                      const std::optional<QVUserIDText>& userID,
                                      const QVariant& value, Success<QVUserModel> success,
                                      Failure failure, Completion completion);
  static void userShareWithSuccess(Success<QVUserShare> success, Failure failure,
                                   Completion completion);
  static void userBonusTasksWithSuccess(Success<QVUserBonusTasks> success, Failure failure,
                                        Completion completion);
  static void userFolloweesWithUserID(const QVUserIDText& userID, std::optional<qint64> page,
                                      std::optional<qint64> per_page, std::optional<qint64> offset,
                                      Success<QVUsers> success, Failure failure,
                                      Completion completion);
  static void userFollowersWithUserID(const QVUserIDText& userID, std::optional<qint64> page,
                                      std::optional<qint64> per_page, std::optional<qint64> offset,
                                      Success<QVUsers> success, Failure failure,
                                      Completion completion);
  static void userFollowWithUserID(const QVUserIDText& userID, Success<QVModel> success,
                                   Failure failure, Completion completion);
  static void userUnfollowWithUserID(const QVUserIDText& userID, Success<QVModel> success,
                                     Failure failure, Completion completion);
  // The image as JPEG at quality 0.5, the one file of a multipart PUT.
  static void userUpdateAvatarWithImage(const gfx::Image& image, Success<QVUserModel> success,
                                        Failure failure, Completion completion);
  static void userUpdatePhoneWithPhone(const std::optional<QString>& phone,
                                       const std::optional<QString>& code, Success<QVModel> success,
                                       Failure failure, Completion completion);
  static void userVerifyCodeWithPhone(const std::optional<QString>& phone,
                                      const std::optional<QString>& code, Success<QVModel> success,
                                      Failure failure, Completion completion);
  static void userSendEmailWithEmail(const std::optional<QString>& email, Success<QVModel> success,
                                     Failure failure, Completion completion);
  static void userUpdateEmailWithEmail(const std::optional<QString>& email,
                                       const std::optional<QString>& code,
                                       Success<QVUserModel> success, Failure failure,
                                       Completion completion);
  static void userTradeProductsWithUserID(qint64 userID, Success<QVProducts> success,
                                          Failure failure, Completion completion);
  static void userOrdersWithID(const QVUserIDText& userID, std::optional<qint64> productID,
                               std::optional<qint64> page, std::optional<qint64> per_page,
                               std::optional<qint64> offset, Success<QVOrders> success,
                               Failure failure, Completion completion);
  static void userFolloweeOrdersWithPage(std::optional<qint64> page, std::optional<qint64> per_page,
                                         std::optional<qint64> offset, Success<QVOrders> success,
                                         Failure failure, Completion completion);
  static void userDetialWithSuccess(Success<QVUserModel> success, Failure failure,
                                    Completion completion);
  // Exact-name search: the keywords go under "q[name_eq]".
  static void userSearchWithKeywords(const std::optional<QString>& keywords,
                                     std::optional<qint64> limit, Success<QVUsers> success,
                                     Failure failure, Completion completion);
  static void userWithUserID(qint64 userID, Success<QVUserModel> success, Failure failure,
                             Completion completion);
  // The push switches; the dictionary is sent unchanged.
  static void updateSwitchStateWithStates(const net::Params& states, Success<QVUserModel> success,
                                          Failure failure, Completion completion);
  static void getInvideAccountWithSuccess(Success<QVUserModel> success, Failure failure,
                                          Completion completion);
  static void getInvideUserListWithPage(std::optional<qint64> page, std::optional<qint64> per_page,
                                        std::optional<qint64> offset, Success<QVInvides> success,
                                        Failure failure, Completion completion);
  // The message-centre categories.
  static void userMessagesWithSuccess(Success<QVMessages> success, Failure failure,
                                      Completion completion);
};
