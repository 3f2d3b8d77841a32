/*
 * Builds the account requests: registration, sign-in, codes, profile edits, following and lookups.
 * Each method gathers its parameters, picks a verb and path, and moves the caller's three
 * callbacks into a request template, so the answer arrives through them and not as a return value.
 * Optional arguments go through setIfPresent. Requests that depend on who is signed in pass
 * authTokenHeaders(), the others an empty header argument. The profile save is the one with real
 * logic: it rebuilds the whole editable profile and then replaces a single field.
 */
#include "app/api/QVUserTool.h"

#include <QVariantList>

#include "app/api/QVRequestParams.h"
#include "app/api/QVUserModel.h"
#include "app/core/QVBaseTool+Requests.h"
#include "platform/graphics/image.h"

using QVRequestParams::setIfPresent;

namespace {

// Both markers are filled in one pass, so a percent sign in the ID text is not taken for a marker.
// ID text "42" with action "follow" gives "/api/v2/users/42/follow".
QString userPath(const QVUserIDText& userID, const char* action) {
  return QStringLiteral("/api/v2/users/%1/%2").arg(userID.text(), QLatin1String(action));
}

// The editable profile as the profile save sends it, before one field is replaced.
net::Params profileParameters(const QVUser* user) {
  // All five keys are inserted even when `user` is null, with gender false and the others empty as
  // the defaults. The keys must match those in profileKey, because the save replaces a default by
  // inserting under the same key.
  net::Params parameters;
  parameters.insert(QStringLiteral("summary"), user && user->summary ? *user->summary : QString());
  parameters.insert(QStringLiteral("gender"), user ? user->gender : false);
  // Each pointer is tested before it is followed, and a city without an id counts as no city. A
  // known city goes out as a number, a missing one as an empty string.
  if (user && user->city && user->city->id)
    parameters.insert(QStringLiteral("city_id"), *user->city->id);
  else
    parameters.insert(QStringLiteral("city_id"), QString());
  // Null varieties and those without an id are skipped: ids 3, none and 7 give the list 3, 7.
  // Being in user_cties is what counts; the `select` mark is not looked at. With no user the list
  // is sent empty.
  QVariantList varietyIDs;
  if (user) {
    for (const auto& variety : user->user_cties) {
      if (variety && variety->id) varietyIDs.append(*variety->id);
    }
  }
  parameters.insert(QStringLiteral("user_cty_ids"), varietyIDs);
  // Unlike city_id, the code is sent as decimal text, so 3 becomes "3".
  parameters.insert(QStringLiteral("exp"),
                    user && user->exp ? QString::number(*user->exp) : QString());
  return parameters;
}

// Translates the caller's field number, 1 to 5, into the parameter to replace. Any other number
// gives nullptr, which the save takes as "replace nothing". A key added here also needs its
// default in profileParameters, or saves of the other fields will leave it out.
const char* profileKey(qint64 type) {
  switch (type) {
    case 1:
      return "summary";
    case 2:
      return "gender";
    case 3:
      return "city_id";
    case 4:
      return "user_cty_ids";
    case 5:
      return "exp";
    default:
      return nullptr;
  }
}

}  // namespace

// The map is passed on as it comes, without the key selection userWithName makes, so the caller
// must supply exactly the keys the service is to receive.
void QVUserTool::usersThirdRegWithUserInfor(const net::Params& userInfor,
                                            Success<QVUserModel> success, Failure failure,
                                            Completion completion) {
  POST<QVUserModel>(QStringLiteral("/api/v2/users/third_reg"), {}, userInfor, std::move(success),
                    std::move(failure), std::move(completion), QStringLiteral("user"));
}

// An unset value leaves its key out, but an empty string is a value and is sent: a `login` holding
// "" still produces the "login" key.
void QVUserTool::userLoginWithLogin(const std::optional<QString>& login,
                                    const std::optional<QString>& password,
                                    Success<QVUserModel> success, Failure failure,
                                    Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("login"), login);
  setIfPresent(parameters, QStringLiteral("password"), password);
  POST<QVUserModel>(QStringLiteral("/api/v2/users/login"), {}, parameters, std::move(success),
                    std::move(failure), std::move(completion), QStringLiteral("user"));
}

// The token headers are the only thing that says which session ends. They are built during this
// call, so the stored token must not be cleared before it.
void QVUserTool::userLogoutWithSuccess(Success<QVModel> success, Failure failure,
                                       Completion completion) {
  DELETE<QVModel>(QStringLiteral("/api/v2/users/logout"), authTokenHeaders(), {},
                  std::move(success), std::move(failure), std::move(completion));
}

// No token headers are passed, so this can be called before anyone has signed in.
void QVUserTool::userSendCode(const std::optional<QString>& phone, Success<QVModel> success,
                              Failure failure, Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("phone"), phone);
  POST<QVModel>(QStringLiteral("/api/v2/users/send_code"), {}, parameters, std::move(success),
                std::move(failure), std::move(completion));
}

// Either contact will do, and no choice is made between them: if both are set, both are sent, and
// if neither is, the request has no parameters.
void QVUserTool::userSendPasswordCodeWithPhone(const std::optional<QString>& phone,
                                               const std::optional<QString>& email,
                                               Success<QVModel> success, Failure failure,
                                               Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("phone"), phone);
  setIfPresent(parameters, QStringLiteral("email"), email);
  POST<QVModel>(QStringLiteral("/api/v2/users/send_password_code"), {}, parameters,
                std::move(success), std::move(failure), std::move(completion));
}

// Works for a user who cannot sign in: no token headers are passed, and the phone or e-mail
// together with the code has to identify the account. The two passwords are forwarded as given and
// not compared here, so a caller who wants to catch a mismatch early must do it first.
void QVUserTool::userUpdatePasswordWithPhone(const std::optional<QString>& phone,
                                             const std::optional<QString>& email,
                                             const std::optional<QString>& code,
                                             const std::optional<QString>& password,
                                             const std::optional<QString>& password_confirmation,
                                             Success<QVUserModel> success, Failure failure,
                                             Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("phone"), phone);
  setIfPresent(parameters, QStringLiteral("email"), email);
  setIfPresent(parameters, QStringLiteral("code"), code);
  setIfPresent(parameters, QStringLiteral("password"), password);
  setIfPresent(parameters, QStringLiteral("password_confirmation"), password_confirmation);
  PUT<QVUserModel>(QStringLiteral("/api/v2/users/update_password_with_code"), {}, parameters,
                   std::move(success), std::move(failure), std::move(completion));
}

// The values that are set travel in one request, so asking about a single one means leaving the
// other two unset. With just a phone given, "phone" is the sole parameter.
void QVUserTool::userCheckWithName(const std::optional<QString>& name,
                                   const std::optional<QString>& email,
                                   const std::optional<QString>& phone,
                                   Success<QVUserCheck> success, Failure failure,
                                   Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("name"), name);
  setIfPresent(parameters, QStringLiteral("email"), email);
  setIfPresent(parameters, QStringLiteral("phone"), phone);
  GET<QVUserCheck>(QStringLiteral("/api/v2/users/check"), {}, parameters, std::move(success),
                   std::move(failure), std::move(completion));
}

// Creates the account, so there is no token to send yet. The typed fields go in first; data from a
// social sign-in may follow, under keys that differ from theirs and so cannot overwrite them.
void QVUserTool::userWithName(const std::optional<QString>& name,
                              const std::optional<QString>& phone,
                              const std::optional<QString>& password,
                              const std::optional<QString>& password_confirmation,
                              const std::optional<QString>& phone_code, bool type,
                              const std::optional<net::Params>& infor, Success<QVUserModel> success,
                              Failure failure, Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("name"), name);
  setIfPresent(parameters, QStringLiteral("phone"), phone);
  setIfPresent(parameters, QStringLiteral("password"), password);
  setIfPresent(parameters, QStringLiteral("password_confirmation"), password_confirmation);
  setIfPresent(parameters, QStringLiteral("phone_code"), phone_code);
  // With `type` true the social data is ignored even when `infor` is present.
  if (infor && !type) {
    // Works as an allow list: other entries of `infor` are not sent, and a listed key that is
    // missing or null is skipped. A map with a "provider", a null "uid" and an "age" adds just
    // "provider".
    for (const char* socialKey : {"provider", "uid", "username", "avatar", "token"}) {
      const QString key = QLatin1String(socialKey);
      const auto found = infor->constFind(key);
      if (found != infor->constEnd() && !found->isNull()) parameters.insert(key, *found);
    }
  }
  POST<QVUserModel>(QStringLiteral("/api/v2/users"), {}, parameters, std::move(success),
                    std::move(failure), std::move(completion), QStringLiteral("user"));
}

// Saves one field by sending the whole editable profile with that field replaced. For type 2 and
// value true, "gender" becomes true and the other four keys repeat what userModel holds. The model
// should therefore be up to date, since old values in it are written back along with the change.
void QVUserTool::userUpdateInforWithType(qint64 type, const std::shared_ptr<QVUserModel>& userModel,
                                         const std::optional<QVUserIDText>&, const QVariant& value,
                                         Success<QVUserModel> success, Failure failure,
                                         Completion completion) {
  // A null model and a model without a user both end up as a null pointer, which profileParameters
  // answers with its defaults.
  net::Params parameters = profileParameters(userModel ? userModel->user.get() : nullptr);
  // A number profileKey does not know skips the replacement, and the profile goes out as the model
  // holds it.
  if (const char* key = profileKey(type)) {
    // Replaced by nothing, the field is left out rather than sent empty.
    if (value.isNull())
      parameters.remove(QLatin1String(key));
    else
      parameters.insert(QLatin1String(key), value);
  }
  PUT<QVUserModel>(QStringLiteral("/api/v2/users"), authTokenHeaders(), parameters,
                   std::move(success), std::move(failure), std::move(completion),
                   QStringLiteral("user"));
}

// No user is named in the path, so the token headers decide whose invitation link comes back.
void QVUserTool::userShareWithSuccess(Success<QVUserShare> success, Failure failure,
                                      Completion completion) {
  GET<QVUserShare>(QStringLiteral("/api/v2/users/share"), authTokenHeaders(), {},
                   std::move(success), std::move(failure), std::move(completion));
}

// The path names the user and no token headers are passed, so the list of any user can be asked
// for, not just one's own. Unset paging values are left out.
void QVUserTool::userFolloweesWithUserID(const QVUserIDText& userID, std::optional<qint64> page,
                                         std::optional<qint64> per_page,
                                         std::optional<qint64> offset, Success<QVUsers> success,
                                         Failure failure, Completion completion) {
  net::Params parameters;
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  GET<QVUsers>(userPath(userID, "followees"), {}, parameters, std::move(success),
               std::move(failure), std::move(completion));
}

// The opposite direction of userFolloweesWithUserID: the same parameters and result type, with the
// last path segment making the difference.
void QVUserTool::userFollowersWithUserID(const QVUserIDText& userID, std::optional<qint64> page,
                                         std::optional<qint64> per_page,
                                         std::optional<qint64> offset, Success<QVUsers> success,
                                         Failure failure, Completion completion) {
  net::Params parameters;
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  GET<QVUsers>(userPath(userID, "followers"), {}, parameters, std::move(success),
               std::move(failure), std::move(completion));
}

// Two users are involved: the path names the one to be followed, and the token headers stand for
// the one who follows.
void QVUserTool::userFollowWithUserID(const QVUserIDText& userID, Success<QVModel> success,
                                      Failure failure, Completion completion) {
  POST<QVModel>(userPath(userID, "follow"), authTokenHeaders(), {}, std::move(success),
                std::move(failure), std::move(completion));
}

// Undoing a follow changes both the verb and the last segment: it is a DELETE on "unfollow", not
// on "follow".
void QVUserTool::userUnfollowWithUserID(const QVUserIDText& userID, Success<QVModel> success,
                                        Failure failure, Completion completion) {
  DELETE<QVModel>(userPath(userID, "unfollow"), authTokenHeaders(), {}, std::move(success),
                  std::move(failure), std::move(completion));
}

// The picture travels as bytes and three descriptive strings through a longer form of PUT, while
// the ordinary parameters stay empty. The JPEG is encoded at 0.5 while the arguments are
// evaluated, so a large image takes up the calling thread before the request starts.
void QVUserTool::userUpdateAvatarWithImage(const gfx::Image& image, Success<QVUserModel> success,
                                           Failure failure, Completion completion) {
  PUT<QVUserModel>(QStringLiteral("/api/v2/users/update_avatar"), authTokenHeaders(), {},
                   image.jpegData(0.5), QStringLiteral("avatar"), QStringLiteral("avatar.jpg"),
                   QStringLiteral("avatar/jpeg"), std::move(success), std::move(failure),
                   std::move(completion), QStringLiteral("user"));
}

// The token headers select the account whose number changes; `phone` is the new number and `code`
// goes with it.
void QVUserTool::userUpdatePhoneWithPhone(const std::optional<QString>& phone,
                                          const std::optional<QString>& code,
                                          Success<QVModel> success, Failure failure,
                                          Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("phone"), phone);
  setIfPresent(parameters, QStringLiteral("code"), code);
  PUT<QVModel>(QStringLiteral("/api/v2/users/update_phone"), authTokenHeaders(), parameters,
               std::move(success), std::move(failure), std::move(completion));
}

// Sends the same two values as userUpdatePhoneWithPhone, but without token headers, so nothing in
// the request ties them to a signed-in account.
void QVUserTool::userVerifyCodeWithPhone(const std::optional<QString>& phone,
                                         const std::optional<QString>& code,
                                         Success<QVModel> success, Failure failure,
                                         Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("phone"), phone);
  setIfPresent(parameters, QStringLiteral("code"), code);
  POST<QVModel>(QStringLiteral("/api/v2/users/verify_code"), {}, parameters, std::move(success),
                std::move(failure), std::move(completion));
}

// The e-mail counterpart of userSendCode, likewise without token headers.
void QVUserTool::userSendEmailWithEmail(const std::optional<QString>& email,
                                        Success<QVModel> success, Failure failure,
                                        Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("email"), email);
  POST<QVModel>(QStringLiteral("/api/v2/users/send_email"), {}, parameters, std::move(success),
                std::move(failure), std::move(completion));
}

// Mirrors userUpdatePhoneWithPhone, except that success delivers a QVUserModel instead of a bare
// QVModel.
void QVUserTool::userUpdateEmailWithEmail(const std::optional<QString>& email,
                                          const std::optional<QString>& code,
                                          Success<QVUserModel> success, Failure failure,
                                          Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("email"), email);
  setIfPresent(parameters, QStringLiteral("code"), code);
  PUT<QVUserModel>(QStringLiteral("/api/v2/users/update_email"), authTokenHeaders(), parameters,
                   std::move(success), std::move(failure), std::move(completion));
}

// Fetches the signed-in user's own record: the path holds no ID, so the token headers decide. For
// a user known by ID, use userWithUserID.
void QVUserTool::userDetialWithSuccess(Success<QVUserModel> success, Failure failure,
                                       Completion completion) {
  GET<QVUserModel>(QStringLiteral("/api/v2/users/detail"), authTokenHeaders(), {},
                   std::move(success), std::move(failure), std::move(completion),
                   QStringLiteral("user"));
}

// The brackets in "q[name_eq]" are part of the key, which must be sent exactly so. Without
// keywords the key is left out and the request carries no name condition.
void QVUserTool::userSearchWithKeywords(const std::optional<QString>& keywords,
                                        std::optional<qint64> limit, Success<QVUsers> success,
                                        Failure failure, Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("limit"), limit);
  setIfPresent(parameters, QStringLiteral("q[name_eq]"), keywords);
  GET<QVUsers>(QStringLiteral("/api/v2/users/search"), authTokenHeaders(), parameters,
               std::move(success), std::move(failure), std::move(completion));
}

// Here the token headers stand for the viewer and the path for the user being viewed: ID 42 gives
// "/api/v2/users/42".
void QVUserTool::userWithUserID(qint64 userID, Success<QVUserModel> success, Failure failure,
                                Completion completion) {
  GET<QVUserModel>(QStringLiteral("/api/v2/users/%1").arg(userID), authTokenHeaders(), {},
                   std::move(success), std::move(failure), std::move(completion),
                   QStringLiteral("user"));
}

// `states` is sent unchanged, so the caller chooses the keys, and a switch left out of the map is
// not mentioned in the request.
void QVUserTool::updateSwitchStateWithStates(const net::Params& states,
                                             Success<QVUserModel> success, Failure failure,
                                             Completion completion) {
  PUT<QVUserModel>(QStringLiteral("/api/v2/users/update_switch"), authTokenHeaders(), states,
                   std::move(success), std::move(failure), std::move(completion),
                   QStringLiteral("user"));
}

// The figures come back in a QVUserModel, whose `user` has the bonus and invitation fields. The
// token headers say whose they are.
void QVUserTool::getInvideAccountWithSuccess(Success<QVUserModel> success, Failure failure,
                                             Completion completion) {
  GET<QVUserModel>(QStringLiteral("/api/v2/users/invited_bonus"), authTokenHeaders(), {},
                   std::move(success), std::move(failure), std::move(completion));
}
