/*
 * Supplies the rows, texts and requests of the followee list on top of the shared paging screen.
 * Each page's users are marked as followed before they become rows, and a tap on a row's icon then
 * follows or unfollows according to the flag the user carries at that moment. Both paths end in
 * followDidChange(), which carries the new state over to the rows. Refreshing goes through the
 * table's pull-down header, so it needs a table to exist.
 */
#include "app/community/QVFollowListViewController.h"

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/community/QVFollowCell.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/navigation_controller.h"

QVFollowListViewController::QVFollowListViewController() = default;
QVFollowListViewController::~QVFollowListViewController() = default;

void QVFollowListViewController::viewWillAppear(bool animated) {
  QVFriendListScreen::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("关注列表界面"));
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
  // On the first appearance there may be no table yet; refreshTable() then does nothing and the
  // load begun in viewDidLoad() stands alone.
  refreshTable();
}

void QVFollowListViewController::tableWasCreated() {
  refreshTable();
}

void QVFollowListViewController::refreshTable() {
  if (!tableView()) return;
  if (const auto header = ui::refreshHeader(*tableView())) header->beginRefreshing();
}

void QVFollowListViewController::fetch(qint64 userID, qint64 page, qint64 perPage, qint64 offset,
                                       QVBaseTool::Success<QVUsers> success,
                                       QVBaseTool::Failure failure,
                                       QVBaseTool::Completion completion) {
  QVUserTool::userFolloweesWithUserID(userID, page, perPage, offset, std::move(success),
                                      std::move(failure), std::move(completion));
}

QString QVFollowListViewController::emptyText() const {
  return QStringLiteral("你还没有关注任何人哦!");
}

QSizeF QVFollowListViewController::hintSize() const {
  return QSizeF(200, 44);
}

// Runs before the page joins followArr(), and the pointers are shared, so the flag set here is the
// one that fillCell() and the tap read later. Null entries are passed over.
void QVFollowListViewController::willShow(const std::vector<std::shared_ptr<QVUser>>& people) {
  for (const auto& user : people) {
    if (user) user->follow = true;
  }
}

std::shared_ptr<ui::TableViewCell> QVFollowListViewController::makeCell(const QString& identifier) {
  return ui::View::create<QVFollowCell>(ui::TableViewCellStyle::Default, identifier);
}

void QVFollowListViewController::fillCell(ui::TableViewCell& cell,
                                          const std::shared_ptr<QVUser>& user) {
  // The cast holds because the table's one cell factory calls makeCell(), which builds a
  // QVFollowCell.
  auto& row = static_cast<QVFollowCell&>(cell);
  row.fillCellWithPushModel(user);
  const std::weak_ptr<QVUser> weakUser = user;
  // The row keeps neither the screen nor the user alive through this block; a tap after either has
  // gone does nothing. The flag is read at the tap, not when the row is filled, so one block
  // serves both directions.
  row.setFollowBlock([weak = weak_from_this(), this, weakUser] {
    const auto alive = weak.lock();
    const auto shown = weakUser.lock();
    if (!alive || !shown) return;
    if (shown->follow)
      unfollowMasterWithUserID(shown);
    else
      followMasterWithUserID(shown);
  });
}

void QVFollowListViewController::followMasterWithUserID(const std::shared_ptr<QVUser>& user) {
  static const QVFollowAction::Texts texts{false, QStringLiteral("关注中..."),
                                           QStringLiteral("关注成功!"),
                                           QStringLiteral("关注失败,稍后再试!")};
  follows_.follow(user, texts, [this](QVUser& followed) { followDidChange(followed); });
}

void QVFollowListViewController::unfollowMasterWithUserID(const std::shared_ptr<QVUser>& user) {
  static const QVFollowAction::Texts texts{false, QStringLiteral("取消关注中..."),
                                           QStringLiteral("取消关注成功!"),
                                           QStringLiteral("取消关注失败,稍后再试!")};
  follows_.unfollow(user, texts, [this](QVUser& unfollowed) { followDidChange(unfollowed); });
}

void QVFollowListViewController::followDidChange(QVUser& user) {
  // The answer can arrive after an empty page 1 has removed the table, and spread() takes the
  // table by reference.
  if (tableView()) QVFollowAction::spread(user, followArr(), *tableView());
}
