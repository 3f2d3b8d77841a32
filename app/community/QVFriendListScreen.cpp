/*
 * Runs a paged list of people for the signed-in user and switches between a table and an empty
 * text. The paged list asks for pages through the derived screen's fetch() and hands each one to
 * showPage(), which updates followArr_, the array behind the table's rows. When a page settles,
 * the refresh controls are ended first and only then may the derived screen start another refresh.
 * Loading begins in viewDidLoad(), and the table is created only once there are people to show.
 */
#include "app/community/QVFriendListScreen.h"

#include <utility>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/QVBaseViewController.h"
#include "app/base/QVViewController.h"
#include "app/base/UIViewControllerPush.h"
#include "app/community/QVDecimalID.h"
#include "app/community/QVSuperDetailViewController.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/session/QVLoginKeys.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

// Serves both as the size asked for and as the measure of a full page in showPage(), so the two
// must stay the same number.
constexpr qint64 kPageSize = 20;
constexpr double kRowHeight = 69;

}  // namespace

// Used both to register the cell factory and to dequeue; the two must agree.
template <class Base>
const QString QVFriendListScreen<Base>::kReuseIdentifier = QStringLiteral("FollowCell");

// The request lambda calls the pure virtual fetch(), so the first load waits for viewDidLoad(),
// when the derived object is complete. kit_ is declared before list_ and is therefore constructed
// before it is passed on here.
template <class Base>
QVFriendListScreen<Base>::QVFriendListScreen()
    : list_(
          kit_, Load::People,
          [this](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
                 auto completion) {
            const auto userID =
                QVDecimalID(rt::UserDefaults::standard().string(QVLoginKeys::kUserID));
            if (!userID) return;
            fetch(*userID, page, perPage, offset, std::move(success), std::move(failure),
                  std::move(completion));
          },
          kPageSize, [](const QVUsers& page) { return static_cast<qint64>(page.users.size()); }) {
  list_.onPage(
      [this](std::shared_ptr<QVUsers> page, bool first) { showPage(std::move(page), first); });
  // The exchange lowers the flag before the hook runs, so the refresh started by the hook does not
  // call it again when its own page settles.
  list_.onSettled([this] {
    if (tableView_) QVRefreshControls::endRefreshing(*tableView_);
    // Told once the page is over, so that a refresh it starts is not ended with this page.
    if (std::exchange(tableJustCreated_, false)) tableWasCreated();
  });
}

template <class Base>
QVFriendListScreen<Base>::~QVFriendListScreen() {
  // The table is shared and may outlive this screen; it must not keep calling it for rows or taps.
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

template <class Base>
void QVFriendListScreen<Base>::viewDidLoad() {
  Base::viewDidLoad();
  list_.reload();
}

template <class Base>
void QVFriendListScreen<Base>::loadNewData() {
  list_.reload();
}

template <class Base>
void QVFriendListScreen<Base>::loadMoreData() {
  // When no further page is requested, the footer is ended here instead of in the settled handler.
  if (list_.loadMore()) return;
  if (tableView_) {
    if (const auto footer = ui::refreshFooter(*tableView_)) footer->endRefreshing();
  }
}

// Emptiness is judged on all rows, not on the page. With pages of 20, 20 and 0 users, the third
// leaves 40 rows, keeps the table and hides the footer. A page 1 with 0 users clears the rows
// first and so ends in the empty text.
template <class Base>
void QVFriendListScreen<Base>::showPage(std::shared_ptr<QVUsers> page, bool first) {
  if (first) followArr_.clear();
  // Comes before the append so that derived screens can adjust the users before a row is drawn
  // from them.
  willShow(page->users);
  followArr_.insert(followArr_.end(), page->users.begin(), page->users.end());
  if (followArr_.empty()) {
    removeTableView();
    addNofansHint();
    return;
  }
  if (hintLabel_) {
    hintLabel_->removeFromSuperview();
    hintLabel_.reset();
  }
  // The table is kept from page to page, so the flag is raised only for a new one and is consumed
  // when this page settles.
  if (!tableView_) {
    creatTableView();
    tableJustCreated_ = true;
  }
  tableView_->reloadData();
  // 20 users count as full and 19 do not; the footer shows only if the paged list also expects
  // more.
  const bool fullPage = static_cast<qint64>(page->users.size()) >= kPageSize;
  if (const auto footer = ui::refreshFooter(*tableView_))
    footer->setHidden(!fullPage || !list_.hasMore());
}

template <class Base>
void QVFriendListScreen<Base>::creatTableView() {
  tableView_ = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  // Needs the screen to be owned by a shared_ptr already. The cast leads from the base pointer to
  // this class, which implements both table interfaces.
  const auto self = std::dynamic_pointer_cast<QVFriendListScreen>(this->shared_from_this());
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  tableView_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  tableView_->setTableFooterView(ui::View::create<ui::View>());
  tableView_->setRowHeight(kRowHeight);
  // Must be registered before showPage() reloads the table, since cellForRowAtIndexPath() dequeues
  // by this identifier.
  tableView_->registerCellFactory(
      kReuseIdentifier, [this](const QString& identifier) { return makeCell(identifier); });
  this->view()->addSubview(tableView_);
  tableView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  ui::setRefreshHeader(*tableView_, QVRefreshControls::header(
                                        QVBind::block(this, &QVFriendListScreen::loadNewData)));
  ui::setRefreshFooter(*tableView_, QVRefreshControls::footer(
                                        QVBind::block(this, &QVFriendListScreen::loadMoreData)));
}

// Resetting the pointer matters as much as removing the view: tableView() turns null, which other
// code tests, and the next page with users builds a new table and triggers tableWasCreated()
// again.
template <class Base>
void QVFriendListScreen<Base>::removeTableView() {
  if (!tableView_) return;
  tableView_->setDataSource({});
  tableView_->setDelegate({});
  tableView_->removeFromSuperview();
  tableView_.reset();
}

template <class Base>
void QVFriendListScreen<Base>::addNofansHint() {
  // A repeated empty page 1 keeps the label already on screen instead of stacking a second one.
  if (hintLabel_) return;
  hintLabel_ = ui::View::create<ui::Label>();
  hintLabel_->setText(emptyText());
  hintLabel_->setTextAlignment(gfx::TextAlignment::Center);
  hintLabel_->setTextColor(QColor::fromRgbF(0.5, 0.5, 0.5));
  this->view()->addSubview(hintLabel_);
  const QSizeF size = hintSize();
  hintLabel_->makeConstraints([size](ui::ConstraintMaker& make) {
    make.size().equalTo(size);
    make.center().equalTo(0);
  });
}

template <class Base>
int QVFriendListScreen<Base>::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(followArr_.size());
}

template <class Base>
std::shared_ptr<ui::TableViewCell> QVFriendListScreen<Base>::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier, path);
  // A path beyond the current rows, or a null user, yields the dequeued cell without filling it.
  if (path.row >= 0 && path.row < static_cast<int>(followArr_.size())) {
    if (const auto& user = followArr_[static_cast<std::size_t>(path.row)]) fillCell(*cell, user);
  }
  return cell;
}

template <class Base>
void QVFriendListScreen<Base>::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                       const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= static_cast<int>(followArr_.size())) return;
  const auto& user = followArr_[static_cast<std::size_t>(path.row)];
  if (!user) return;
  auto page = ui::ViewController::create<QVSuperDetailViewController>();
  // An id of 42 is passed as the text "42"; a user without an id still opens the page, with no id
  // set.
  page->setUserID(user->id ? std::optional(QString::number(*user->id)) : std::nullopt);
  UIViewControllerPush::push(*this, page, true);
}

// The member functions are defined in this source file, so each base screen in use must be
// instantiated here; another base would compile against the header but fail to link.
template class QVFriendListScreen<QVBaseViewController>;
template class QVFriendListScreen<QVViewController>;
