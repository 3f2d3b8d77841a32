#pragma once

#include <memory>
#include <vector>

#include "app/api/QVUser.h"
#include "app/core/QVModel.h"

// The result of sign-in, registration, profile and user-detail requests. The login screens
// fill `name` and `passsword` with what was typed before signing in.
struct QVUserModel : QVModel {
  std::optional<double> profit_rate;
  std::optional<QString> name;
  std::optional<QString> passsword;
  std::shared_ptr<QVUser> user;
};
BOOST_DESCRIBE_STRUCT(QVUserModel, (QVModel), (profit_rate, name, passsword, user))

// A list of users: followees, fans, search results.
struct QVUsers : QVModel {
  std::vector<std::shared_ptr<QVUser>> users;
};
BOOST_DESCRIBE_STRUCT(QVUsers, (QVModel), (users))

// Whether a user with the given name, e-mail or phone exists.
struct QVUserCheck : QVModel {
  bool exist = false;
};
BOOST_DESCRIBE_STRUCT(QVUserCheck, (QVModel), (exist))

// The invitation link; the inherited `msg` carries the invitation text.
struct QVUserShare : QVModel {
  std::optional<QString> url;
};
BOOST_DESCRIBE_STRUCT(QVUserShare, (QVModel), (url))
