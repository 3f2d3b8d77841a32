/*
 * Follow and unfollow both run through send(), which marks the person's id in out_, sends the
 * request through the screen's kit and removes the mark when the request ends. On success the
 * shared record changes before `done` runs, so `done` can pass that record to spread() to update
 * the other records and visible rows.
 */
#include "app/community/QVFollowAction.h"

#include <utility>

#include "app/api/QVUser.h"
#include "app/api/QVUserTool.h"
#include "app/core/QVHUD.h"
#include "app/core/QVScreenKit.h"
#include "app/session/QVLogin.h"
#include "app/signin/UIViewControllerGoLogin.h"
#include "platform/ui/containers/table_view.h"

// Both are kept as references, so the kit and the screen must outlive this object.
QVFollowAction::QVFollowAction(QVScreenKit& kit, ui::ViewController& screen)
    : kit_(kit), screen_(screen) {}

bool QVFollowAction::follow(const std::shared_ptr<QVUser>& user, const Texts& texts, Done done) {
  return send(user, true, texts, std::move(done));
}

bool QVFollowAction::unfollow(const std::shared_ptr<QVUser>& user, const Texts& texts, Done done) {
  return send(user, false, texts, std::move(done));
}

bool QVFollowAction::send(const std::shared_ptr<QVUser>& user, bool following, const Texts& texts,
                          Done done) {
  // Tested before the record is looked at, so the login appears even for a person without an id.
  if (texts.needsSignIn && !QVLogin::isLoginState()) {
    UIViewControllerGoLogin::gotoLogin(screen_);
    return false;
  }
  if (!user || !user->id || isOut(*user->id)) return false;
  const qint64 id = *user->id;
  // Marked before sending: if the request ended at once, a later insert would leave the id blocked
  // for good.
  out_.insert(id);

  // Holds the record and a copy of the texts, because the list may be reloaded and the caller's
  // texts gone by the time the answer comes.
  auto success = [user, following, texts, done = std::move(done)](int, const net::HeaderFields&,
                                                                  std::shared_ptr<QVModel>) {
    user->follow = following;
    QVHUD::showSuccessWithStatus(texts.success);
    if (done) done(*user);
  };
  auto failure = [texts](int, const net::HeaderFields*, std::shared_ptr<QVError>,
                         const net::Error&) {
    QVHUD::dismiss();
    QVHUD::showErrorWithStatus(texts.failure);
  };

  QVScreenKit::Request request = kit_.request();
  if (texts.progress) std::move(request).progress(*texts.progress);
  // The only place a mark is removed; without it this person could not be followed or unfollowed
  // again from this screen.
  std::move(request).finally([this, id] { out_.erase(id); });
  if (following)
    return std::move(request).send(QVUserTool::userFollowWithUserID, id, std::move(success),
                                   std::move(failure), nullptr);
  return std::move(request).send(QVUserTool::userUnfollowWithUserID, id, std::move(success),
                                 std::move(failure), nullptr);
}

void QVFollowAction::spread(const QVUser& user, const std::vector<std::shared_ptr<QVUser>>& users,
                            ui::TableView& table) {
  for (const auto& each : users) {
    // Two empty ids compare equal, so `user` needs an id, or every record without one would match.
    if (each && each->id == user.id) each->follow = user.follow;
  }
  for (const auto& visible : table.visibleCells()) {
    // Rows of another kind give null here and are skipped.
    auto* row = dynamic_cast<QVFollowRow*>(visible.get());
    if (row && row->shownUser() && row->shownUser()->id == user.id)
      row->setFollowState(user.follow);
  }
}
