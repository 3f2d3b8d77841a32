#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QVEditItem;
struct QVUserCty;
struct QVUserModel;

// A group of rows of the edit-profile table: its header text (none for a group without a title)
// and height, and its rows.
class QVEditGroup {
 public:
  static std::shared_ptr<QVEditGroup> groupWithHeader(
      const QString& header, double headerHeight, std::vector<std::shared_ptr<QVEditItem>> items);

  QString header;
  double headerHeight = 0;
  std::vector<std::shared_ptr<QVEditItem>> items;
};

// The edit-profile table, built whole from a user record:
//
//   (no header, 10)      "头像" avatar, "昵称" name (read-only), "个人签名" signature (opens the
//                        signature editor), "性别" gender, "地区" "<province> <city>" ("--" for a
//                        missing half)
//   "投资相关" (40)      "投资品种" the varieties as tags (opens the varieties editor),
//                        "投资经验" the server's experience label
//   "账号相关" (40)      "邮箱": a verified address read-only; else "未绑定邮箱", opening the
//                        e-mail binding screen
//
// The avatar row is 77 points high, the others 48. A record without a user gives the same rows
// with nothing filled in.
class QVEdit {
 public:
  static std::shared_ptr<QVEdit> editWithUser(const std::shared_ptr<QVUserModel>& userModel);
  // The varieties' names in order.
  static QStringList breedsWithUser_cties(const std::vector<std::shared_ptr<QVUserCty>>& cties);

  std::vector<std::shared_ptr<QVEditGroup>> groups;
};
