#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QVScreenKit;
struct QVUser;

namespace ui {
class TableView;
class ViewController;
}  // namespace ui

// A row that shows a person and whether the signed-in user follows him.
class QVFollowRow {
 public:
  virtual ~QVFollowRow() = default;
  virtual const std::shared_ptr<QVUser>& shownUser() const = 0;
  virtual void setFollowState(bool followed) = 0;
};

// Following and unfollowing a person, as every community screen that offers it does:
//
// - A screen that asks for sign-in presents the modal login when nobody is signed in
//   (gotoLogin) and sends nothing; nothing is retried after a sign-in.
// - Otherwise its progress text shows while the request is out (none: no HUD), the follow
//   (POST, 201) or unfollow (DELETE, 200) goes out for the person's id, and on success his
//   `follow` flag changes, the success text shows and `done` runs with the record the request
//   was for. Any failure shows the failure text; the flag stays.
// - While a follow or unfollow of a person is out, another one for him sends nothing (a second
//   DELETE would answer 404 after the first one's success).
// - A person without an id sends nothing.
//
// The answers belong to the screen whose kit sends them: they run nothing once it is released.
class QVFollowAction {
 public:
  struct Texts {
    bool needsSignIn = true;
    std::optional<QString> progress;
    QString success;
    QString failure;
  };
  using Done = std::function<void(QVUser& user)>;

  QVFollowAction(QVScreenKit& kit, ui::ViewController& screen);

  // Both answer whether a request went out.
  bool follow(const std::shared_ptr<QVUser>& user, const Texts& texts, Done done);
  bool unfollow(const std::shared_ptr<QVUser>& user, const Texts& texts, Done done);

  // After an answer for `user`: his state goes to every record of `users` with his id and to
  // every visible row of `table` (QVFollowRow) that shows him now; a list reloaded meanwhile
  // holds records of its own.
  static void spread(const QVUser& user, const std::vector<std::shared_ptr<QVUser>>& users,
                     ui::TableView& table);

  // Whether a follow or unfollow of the person with `id` is out.
  bool isOut(qint64 id) const { return out_.count(id) != 0; }

 private:
  bool send(const std::shared_ptr<QVUser>& user, bool following, const Texts& texts, Done done);

  QVScreenKit& kit_;
  ui::ViewController& screen_;
  std::set<qint64> out_;
};
