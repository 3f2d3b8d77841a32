/*
 * Finds users by name and lists them with a follow button each, the search bar sitting in the
 * navigation bar as its title view. The keyboard's search key and the bar's relabelled cancel
 * button both lead to searchUserWithKey, which empties the list and then sends a request unless
 * the key is blank. The answer fills resultArray_, which the rows, the taps and the follow updates
 * all read. A tap on a row opens that user's detail page; a tap on its follow button goes through
 * follows_ and returns to followDidChange.
 */
#include "app/community/QVUserSearchViewController.h"

#include <utility>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/base/UIViewControllerPush.h"
#include "app/community/QVSearchUserCell.h"
#include "app/community/QVSuperDetailViewController.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIImagehelp.h"
#include "app/core/widgets/UISearchBarCancelButton.h"
#include "platform/runtime/device.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr qint64 kMostUsers = 10;
// What the bar keeps beside its title for the back button.
constexpr double kBackButtonRoom = 50;

// Blank for the search: nothing but ASCII spaces (other blanks, U+3000 among them, count).
bool isBlank(const QString& text) {
  // An empty text has no character to fail the test and counts as blank; " a" does not.
  for (const QChar c : text) {
    if (c != u' ') return false;
  }
  return true;
}

}  // namespace

QVUserSearchViewController::QVUserSearchViewController() = default;

QVUserSearchViewController::~QVUserSearchViewController() {
  // The table exists once the view has loaded. It is detached so that it can't call back into this
  // page if someone still holds it.
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

void QVUserSearchViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  view()->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  addSearchBar();
  addTableView();
}

void QVUserSearchViewController::addSearchBar() {
  // App-wide from now on: the bar-button items of every search bar made have white titles.
  ui::SearchBar::appearance().barButtonTitleColor = Qt::white;
  // As wide as the bar leaves beside the back button.
  const double width = rt::Device::current().screenSize().width();
  // On a screen 375 wide the bar is 325 wide.
  searchBar_ = ui::View::create<ui::SearchBar>(
      QRectF(0, 0, width - kBackButtonRoom, ui::SearchBar::kDefaultHeight));
  // A clear image in place of the bar's own background lets the navigation bar's colour show
  // through.
  searchBar_->setBackgroundImage(UIImagehelp::imageFromColor(Qt::transparent, QSizeF(20, 20)));
  searchBar_->setBackgroundColor(Qt::transparent);
  searchBar_->setPlaceholder(QStringLiteral("请输入用户名"));
  searchBar_->setDelegate(
      std::dynamic_pointer_cast<QVUserSearchViewController>(shared_from_this()));
  searchBar_->setShowsCancelButton(true);
  // The cancel button serves as the search button: it gets the title 搜索, and its taps arrive in
  // searchBarCancelButtonClicked, which searches instead of cancelling.
  const auto search = searchBar_->cancelButton();
  search->setTitle(QStringLiteral("搜索"), ui::ControlState::Normal);
  search->setEnabled(false);
  UISearchBarCancelButton::setCustomCancelBotton(*searchBar_, search);
  searchBar_->searchField()->setAutocorrectionType(ui::TextAutocorrectionType::No);
  searchBar_->setTintColor(QColor(0, 0, 255));
  navigationItem()->setTitleView(searchBar_);
}

void QVUserSearchViewController::addTableView() {
  // The empty frame is enough, as the constraints below pin the table to all the edges of the
  // view.
  tableView_ = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  const auto self = std::dynamic_pointer_cast<QVUserSearchViewController>(shared_from_this());
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  tableView_->setTableFooterView(ui::View::create<ui::View>());
  tableView_->registerCellClass<QVSearchUserCell>(QVSearchUserCell::kReuseIdentifier);
  view()->addSubview(tableView_);
  tableView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
}

// The flag takes the result of becomeFirstResponder, so a refused focus is tried again at the next
// appearance. Once it has worked, coming back from a detail page leaves the keyboard down.
void QVUserSearchViewController::viewDidAppear(bool animated) {
  QVViewController::viewDidAppear(animated);
  // The keyboard comes up as soon as the bar is on screen.
  if (!keyboardShown_) keyboardShown_ = searchBar_->becomeFirstResponder();
}

void QVUserSearchViewController::viewWillDisappear(bool animated) {
  QVViewController::viewWillDisappear(animated);
  // The bar belongs to the navigation item and not to this page's view, so it is told explicitly
  // to give up the keyboard before the next page shows.
  searchBar_->resignFirstResponder();
}

// --- Searching.

void QVUserSearchViewController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
  bar.cancelButton()->setEnabled(false);
}

void QVUserSearchViewController::searchBarTextDidChange(ui::SearchBar&, const QString& searchText) {
  // Clearing the field clears the list at once. Other typing starts no search; that waits for one
  // of the two buttons.
  if (isBlank(searchText)) emptyResults();
}

void QVUserSearchViewController::searchBarSearchButtonClicked(ui::SearchBar& bar) {
  searchUserWithKey(bar.text());
}

void QVUserSearchViewController::searchBarCancelButtonClicked(ui::SearchBar& bar) {
  searchUserWithKey(bar.text());
}

void QVUserSearchViewController::searchUserWithKey(const QString& key) {
  // The old rows go before the request is sent, so results of an earlier key don't stand under the
  // new one, and a blank key simply leaves an empty list.
  emptyResults();
  if (!isBlank(key)) getDataWithKeyword(key);
}

void QVUserSearchViewController::emptyResults() {
  resultArray_.clear();
  // Reloaded together with the clearing, so the table doesn't go on asking for rows that are gone.
  tableView_->reloadData();
}

void QVUserSearchViewController::getDataWithKeyword(const QString& keyword) {
  kit_.request(Load::Search)
      .send(
          QVUserTool::userSearchWithKeywords, keyword, kMostUsers,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUsers> answer) {
            if (!answer) return;
            resultArray_ = answer->users;
            // No reload is needed for an empty answer, because searchUserWithKey emptied the table
            // before sending; the user just gets the message.
            if (resultArray_.empty()) {
              QVHUD::showErrorWithStatus(QStringLiteral("请输入精确的用户名!"));
              return;
            }
            tableView_->reloadData();
          },
          nullptr, nullptr);
}

// --- Rows.

int QVUserSearchViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(resultArray_.size());
}

std::shared_ptr<ui::TableViewCell> QVUserSearchViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = std::static_pointer_cast<QVSearchUserCell>(
      tableView.dequeueReusableCellWithIdentifier(QVSearchUserCell::kReuseIdentifier, path));
  // A row outside the list, or one holding a null user, returns the dequeued cell without filling
  // it.
  if (path.row < 0 || path.row >= static_cast<int>(resultArray_.size())) return cell;
  const auto& user = resultArray_[static_cast<std::size_t>(path.row)];
  if (!user) return cell;
  cell->fillCellWithUser(user);
  // The cell keeps the block, so strong references would tie the page to its own table's cells and
  // keep users alive after a new search. Both are locked at the tap, and if either is gone the tap
  // does nothing. The follow flag is also read then, so the choice matches the user's present
  // state and not the one when the row was drawn.
  const std::weak_ptr<QVUser> weakUser = user;
  cell->setFollowBlock([weak = weak_from_this(), this, weakUser] {
    const auto alive = weak.lock();
    const auto shown = weakUser.lock();
    if (!alive || !shown) return;
    if (shown->follow)
      unfollowMasterWithUserID(shown);
    else
      followMasterWithUserID(shown);
  });
  cell->setFollowState(user->follow);
  return cell;
}

double QVUserSearchViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return sizeScale() * 48;
}

void QVUserSearchViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                         const ui::IndexPath& path) {
  if (path.row >= 0 && path.row < static_cast<int>(resultArray_.size())) {
    const auto& user = resultArray_[static_cast<std::size_t>(path.row)];
    if (user) {
      auto page = ui::ViewController::create<QVSuperDetailViewController>();
      // Gives the page a title right away; it sets the name again itself when its own answer
      // arrives.
      page->setTitle(user->name.value_or(QString()));
      // The detail page takes the id as text. A user without one still opens the page, which then
      // has nothing to load.
      page->setUserID(user->id ? std::optional(QString::number(*user->id)) : std::nullopt);
      UIViewControllerPush::push(*this, page, true);
    }
  }
  // Outside the checks, so the highlight is cleared even when no page was opened.
  tableView.deselectRowAtIndexPath(path, true);
}

void QVUserSearchViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The user's scrolling, not a reload's, puts the keyboard down; the bar is the title view,
  // outside this screen's view.
  if (scrollView.isDragging() || scrollView.isDecelerating()) searchBar_->resignFirstResponder();
}

// --- Following.

void QVUserSearchViewController::followMasterWithUserID(const std::shared_ptr<QVUser>& user) {
  // Built on the first call and shared by later ones.
  static const QVFollowAction::Texts texts{true, QStringLiteral("关注中..."),
                                           QStringLiteral("关注成功!"),
                                           QStringLiteral("关注失败,稍后再试!")};
  follows_.follow(user, texts, [this](QVUser& followed) { followDidChange(followed); });
}

void QVUserSearchViewController::unfollowMasterWithUserID(const std::shared_ptr<QVUser>& user) {
  // Carries no text for the time the request is running, whereas following has one.
  static const QVFollowAction::Texts texts{false, std::nullopt, QStringLiteral("取消关注成功!"),
                                           QStringLiteral("取消关注失败,稍后再试!")};
  follows_.unfollow(user, texts, [this](QVUser& unfollowed) { followDidChange(unfollowed); });
}

void QVUserSearchViewController::followDidChange(QVUser& user) {
  // Hands over the changed record along with the whole result list and the table, so the update is
  // not limited to the cell that was tapped.
  QVFollowAction::spread(user, resultArray_, *tableView_);
}
