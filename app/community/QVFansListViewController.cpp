/*
 * Supplies what the shared list screen leaves open for fans: the request, the text for an empty
 * list and the row type. Loading and paging stay in QVFriendListScreen, which reaches this class
 * through the overridden methods. makeCell() and fillCell() belong together, as the second relies
 * on the type the first creates.
 */
#include "app/community/QVFansListViewController.h"

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/community/QVFansCell.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVTool.h"

QVFansListViewController::QVFansListViewController() = default;
QVFansListViewController::~QVFansListViewController() = default;

void QVFansListViewController::viewDidLoad() {
  QVFriendListScreen::viewDidLoad();
  // Set after the base has loaded, so this colour replaces any the base gave the view.
  view()->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
}

void QVFansListViewController::viewWillAppear(bool animated) {
  QVFriendListScreen::viewWillAppear(animated);
  // Recorded on each appearance, so coming back from a screen pushed on top counts again.
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("粉丝界面"));
}

void QVFansListViewController::fetch(qint64 userID, qint64 page, qint64 perPage, qint64 offset,
                                     QVBaseTool::Success<QVUsers> success,
                                     QVBaseTool::Failure failure,
                                     QVBaseTool::Completion completion) {
  // The paging values go through unchanged; the callbacks are moved, so they must not be used
  // after this call.
  QVUserTool::userFollowersWithUserID(userID, page, perPage, offset, std::move(success),
                                      std::move(failure), std::move(completion));
}

QString QVFansListViewController::emptyText() const {
  return QStringLiteral("你还没有粉丝哦!");
}

QSizeF QVFansListViewController::hintSize() const {
  return QSizeF(160, 44);
}

std::shared_ptr<ui::TableViewCell> QVFansListViewController::makeCell(const QString& identifier) {
  return ui::View::create<QVFansCell>(ui::TableViewCellStyle::Default, identifier);
}

void QVFansListViewController::fillCell(ui::TableViewCell& cell,
                                        const std::shared_ptr<QVUser>& user) {
  // The cast is unchecked: the cell has to come from makeCell(), and the user must not be null.
  static_cast<QVFansCell&>(cell).fillCellWithPushModel(*user);
}
