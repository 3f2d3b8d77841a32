/*
 * Shows the signed-in user's liked products and lets them be opened, pinned, dragged and deleted.
 * Pages arrive through list_ and are joined in model_->products, whose order is the row order.
 * Pinning, dragging and deleting change that list at once and then send the request; a refusal
 * reloads from page 1. A placeholder lies behind the table and appears when the table is hidden,
 * as it is on sign-out or for an empty page 1. Edit mode arrives as notifications, and edit() and
 * finishEdit() bring the table, its header and the rows in cells_ into line.
 */
#include "app/market/QVMarketOptionalViewController.h"

#include <algorithm>

#include "app/api/QVLikeTool.h"
#include "app/api/QVProductTool.h"
#include "app/api/QVProducts.h"
#include "app/base/MainNavigationController.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/market/QVMarketAddStockView.h"
#include "app/market/QVMarketSectionHeadView.h"
#include "app/market/QVMarketViewController.h"
#include "app/market/QVSearchProductViewController.h"
#include "app/session/QVLogin.h"
#include "app/signin/UIViewControllerGoLogin.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/views/constraint.h"

namespace {

// Turns a refused change back into what the server holds.
QVBaseTool::Failure reloadOnFailure(QVMarketOptionalViewController* page) {
  // The handler holds a bare pointer, so it must not run once the page is gone. Both users send it
  // through the page's own kit_.
  return [page](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
    page->loadData();
  };
}

}  // namespace

QVMarketOptionalViewController::QVMarketOptionalViewController()
    : list_(kit_, Load::Likes,
            [](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
               auto completion) {
              QVProductTool::productLikesWithPage(page, perPage, offset, std::move(success),
                                                  std::move(failure), std::move(completion));
            }) {
  list_.onPage(
      [this](std::shared_ptr<QVProducts> page, bool first) { showPage(std::move(page), first); });
  list_.onSettled([this] {
    // Ends the mute begun by reloadData(), so scrolling may post the top button notifications
    // again.
    dontPostNote_ = false;
    if (const auto table = tableView()) QVRefreshControls::endRefreshing(*table);
  });
}

QVMarketOptionalViewController::~QVMarketOptionalViewController() = default;

// The table is built before the first request because showList() uses it without a null test. When
// signed out nothing is requested; loginStatusDidChange() does the first load later.
void QVMarketOptionalViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  configView();
  configRefresh();
  if (QVLogin::isLoginState()) loadData();
}

void QVMarketOptionalViewController::configView() {
  auto placeholder = ui::View::create<QVMarketAddStockView>();
  placeholder->addTarget(QVBind::block(this, &QVMarketOptionalViewController::addStock));
  // Added before the table so that it lies beneath it: hiding the table is all it takes to show
  // the placeholder.
  view()->addSubview(placeholder);
  placeholder->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().top().right().equalTo(0);
    make.bottom().equalTo(-59);
  });
  addStockView_ = placeholder;

  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  const auto self = std::dynamic_pointer_cast<QVMarketOptionalViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setRowHeight(54);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->setHidden(!QVLogin::isLoginState());
  view()->addSubview(table);
  table->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().top().right().equalTo(0);
    make.bottom().equalTo(-49);
  });
  tableView_ = table;

  // Registered only after the table is set, since edit(), finishEdit() and didAddOptional()
  // dereference it directly.
  QVBind::notification(QVNotes::LoginStateChange, this,
                       &QVMarketOptionalViewController::loginStatusDidChange);
  QVBind::notification(QVNotes::DidAddOptional, this,
                       &QVMarketOptionalViewController::didAddOptional);
  QVBind::notification(QVNotes::DidDeleteOptional, this,
                       &QVMarketOptionalViewController::didDeleteOptional);
  QVBind::notification(QVMarketViewController::EditItemDidClick, this,
                       &QVMarketOptionalViewController::edit);
  QVBind::notification(QVMarketViewController::FinishEditItemDidClick, this,
                       &QVMarketOptionalViewController::finishEdit);
}

void QVMarketOptionalViewController::configRefresh() {
  const auto table = tableView();
  ui::setRefreshHeader(*table, QVRefreshControls::header(
                                   QVBind::block(this, &QVMarketOptionalViewController::loadData)));
  ui::setRefreshFooter(*table, QVRefreshControls::footer(
                                   QVBind::block(this, &QVMarketOptionalViewController::loadMore)));
}

bool QVMarketOptionalViewController::hasProducts() const {
  return model_ && !model_->products.empty();
}

// True while the pager's offset is less than one screen width, as offset / (4 * width) < 0.25 is
// the same as offset < width. At width 375, offset 374 gives about 0.249 and passes, while 375
// gives exactly 0.25 and fails. True also implies that fatherViewController() is not null, which
// the callers rely on when they add the edit button.
bool QVMarketOptionalViewController::tabRestsOnThisPage() const {
  const auto tab = fatherViewController();
  if (!tab || !tab->scrollView()) return false;
  const double width = rt::Device::current().screenSize().width();
  return tab->scrollView()->contentOffset().x() / (4 * width) < 0.25;
}

void QVMarketOptionalViewController::loadData() {
  list_.reload();
}

void QVMarketOptionalViewController::loadMore() {
  // When no request starts, no settle callback follows, so the footer's spinner has to be stopped
  // here.
  if (list_.loadMore()) return;
  if (const auto table = tableView())
    if (const auto footer = ui::refreshFooter(*table)) footer->endRefreshing();
}

void QVMarketOptionalViewController::showList(bool listed) {
  const auto table = tableView();
  table->setHidden(!listed);
  if (listed) {
    table->reloadData();
    // The footer stays hidden during editing even if more pages remain; finishEdit() decides
    // again.
    if (const auto footer = ui::refreshFooter(*table))
      footer->setHidden(table->isEditing() || !list_.hasMore());
    // The edit button is shared by the whole tab, so it is added only while this page is the one
    // in view. Removing it below has no such condition.
    if (tabRestsOnThisPage()) fatherViewController()->addEditBarbuttonItem();
  } else if (const auto tab = fatherViewController()) {
    tab->deleteEditBarButtonItem();
  }
}

void QVMarketOptionalViewController::showPage(std::shared_ptr<QVProducts> page, bool first) {
  // A page asked for by the user who has since signed out.
  if (!QVLogin::isLoginState()) return;
  // A later page ends editing before its rows are joined on. The held rows go in front: with 20
  // held and 7 new, rows 0 to 19 keep their places and the new ones become 20 to 26. A first page
  // replaces the model and leaves edit mode as it is.
  if (!first) {
    refreshFinishCompletion();
    if (model_)
      page->products.insert(page->products.begin(), model_->products.begin(),
                            model_->products.end());
  }
  model_ = std::move(page);
  // Comes after model_ is replaced, because hasProducts() and the table's reload both read the new
  // model.
  showList(hasProducts());
}

// Asks the tab to end editing instead of switching the table directly, and does nothing when the
// table isn't being edited.
void QVMarketOptionalViewController::refreshFinishCompletion() {
  const auto table = tableView();
  const auto tab = fatherViewController();
  if (table && table->isEditing() && tab) tab->finishEdit();
}

// Does nothing when signed out. Otherwise the mute is set before the offset jumps to the top, so
// the jump posts nothing, and the hide notification is posted by hand.
void QVMarketOptionalViewController::reloadData() {
  if (!QVLogin::isLoginState()) return;
  dontPostNote_ = true;
  QVNotify::post(QVNotes::MarketHideTopButton, this);
  loadData();
  if (const auto table = tableView()) table->setContentOffset(QPointF(0, 0));
}

void QVMarketOptionalViewController::scrollToTop() {
  const auto table = tableView();
  if (table && !table->isHidden()) table->setContentOffset(QPointF(0, 0), true);
}

// The table's state changes first because rows and headers created from then on read isEditing().
// Those already made are switched one by one, without reloading the table. Hiding the refresh
// header and footer keeps the user from starting a load in the middle of an edit.
void QVMarketOptionalViewController::edit() {
  const auto table = tableView();
  table->setEditing(true, false);
  ui::refreshHeader(*table)->setHidden(true);
  ui::refreshFooter(*table)->setHidden(true);
  if (const auto head = sectionHeader_.lock()) head->showTop();
  for (const auto& cell : cells_)
    cell->showTop();
}

void QVMarketOptionalViewController::finishEdit() {
  const auto table = tableView();
  table->setEditing(false, false);
  ui::refreshHeader(*table)->setHidden(false);
  // Asks the paging again, since pages may have been reloaded while the footer was hidden.
  ui::refreshFooter(*table)->setHidden(!list_.hasMore());
  if (const auto head = sectionHeader_.lock()) head->dismissTop();
  for (const auto& cell : cells_)
    cell->dismissTop();
}

// Signed-out users are sent to sign in and have to tap again afterwards. Otherwise the search page
// is presented in a navigation controller of its own, with the bar hidden.
void QVMarketOptionalViewController::addStock() {
  if (!QVLogin::isLoginState()) {
    UIViewControllerGoLogin::gotoLogin(*this);
    return;
  }
  auto search = ui::ViewController::create<QVSearchProductViewController>();
  auto navigation = ui::ViewController::create<MainNavigationController>(std::move(search));
  navigation->setNavigationBarHidden(true, false);
  presentViewController(std::move(navigation), true);
}

// Signing in loads page 1. Signing out hides the table, removes the edit button and drops the
// model; an answer still on its way is then turned down by showPage().
void QVMarketOptionalViewController::loginStatusDidChange() {
  const bool signedIn = QVLogin::isLoginState();
  if (const auto table = tableView()) table->setHidden(!signedIn);
  if (signedIn) {
    loadData();
    return;
  }
  if (const auto tab = fatherViewController()) tab->deleteEditBarButtonItem();
  model_.reset();
}

// The new product goes to the end of the held rows without a request. The table is shown first
// because the list may have been empty, with the placeholder in view.
void QVMarketOptionalViewController::didAddOptional(const std::shared_ptr<QVProduct>& product) {
  const auto table = tableView();
  table->setHidden(false);
  if (tabRestsOnThisPage()) fatherViewController()->addEditBarbuttonItem();
  if (model_ && product) model_->products.push_back(product);
  table->reloadData();
}

void QVMarketOptionalViewController::didDeleteOptional(const std::shared_ptr<QVProduct>& product) {
  // Compares pointers, not ids: the same product held in another object stays until the reload
  // below replaces the list.
  if (model_) std::erase(model_->products, product);
  if (const auto table = tableView()) table->reloadData();
  loadData();
}

int QVMarketOptionalViewController::numberOfSectionsInTableView(ui::TableView&) {
  return model_ ? 1 : 0;
}

int QVMarketOptionalViewController::numberOfRowsInSection(ui::TableView&, int) {
  return model_ ? static_cast<int>(model_->products.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> QVMarketOptionalViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVMarketCell::cellWithTableView(tableView, path);
  cell->setDelegate(std::dynamic_pointer_cast<QVMarketOptionalViewController>(shared_from_this()));
  const auto row = static_cast<std::size_t>(path.row);
  if (model_ && path.row >= 0 && row < model_->products.size())
    cell->setProduct(model_->products[row]);
  // The table hands the same row object out again, so each is recorded once; edit() and
  // finishEdit() go through this list to switch modes.
  if (std::find(cells_.begin(), cells_.end(), cell) == cells_.end()) cells_.push_back(cell);
  // Has to follow setProduct(), which sets the alert marker's visibility and would bring it back
  // on a row in edit mode. Both branches are needed because a reused row may still be in the other
  // mode.
  if (tableView.isEditing())
    cell->showTop();
  else
    cell->dismissTop();
  return cell;
}

double QVMarketOptionalViewController::heightForHeaderInSection(ui::TableView&, int) {
  return 39;
}

std::shared_ptr<ui::View> QVMarketOptionalViewController::viewForHeaderInSection(
    ui::TableView& tableView, int) {
  auto head = ui::View::create<QVMarketSectionHeadView>();
  // Remembers the latest header so that a change of mode can reach it. A header made during
  // editing takes its mode from the table just below.
  sectionHeader_ = head;
  if (tableView.isEditing())
    head->showTop();
  else
    head->dismissTop();
  return head;
}

void QVMarketOptionalViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  const auto row = static_cast<std::size_t>(path.row);
  if (!model_ || path.row < 0 || row >= model_->products.size()) return;
  QVScreenValues values;
  values.product = model_->products[row];
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values), true);
}

bool QVMarketOptionalViewController::canEditRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath&) {
  return tableView.isEditing();
}

// A move to the same row sends nothing. The target is the index after removal: with A, B, C, D,
// moving row 0 to row 2 first leaves B, C, D and then gives B, C, A, D, so the position sent is
// the product's final index.
void QVMarketOptionalViewController::moveRowAtIndexPath(ui::TableView&, const ui::IndexPath& from,
                                                        const ui::IndexPath& to) {
  if (!model_ || from.row == to.row) return;
  auto& products = model_->products;
  const auto source = static_cast<std::size_t>(from.row);
  const auto target = static_cast<std::size_t>(to.row);
  if (from.row < 0 || to.row < 0 || source >= products.size() || target >= products.size()) return;
  // Copies the pointer, since the erase below destroys the list's own entry.
  const auto product = products[source];
  products.erase(products.begin() + from.row);
  products.insert(products.begin() + to.row, product);
  sendSort(product, to.row, false);
}

void QVMarketOptionalViewController::marketCellDidClickTopWithProduct(
    const std::shared_ptr<QVProduct>& product) {
  if (!product) return;
  if (model_) {
    auto& products = model_->products;
    if (const auto found = std::find(products.begin(), products.end(), product);
        found != products.end())
      std::rotate(products.begin(), found, found + 1);
  }
  // The rows are redrawn before the server has answered; a refusal reloads the list and so undoes
  // the pin.
  if (const auto table = tableView()) table->reloadData();
  sendSort(product, 0, true);
}

void QVMarketOptionalViewController::sendSort(const std::shared_ptr<QVProduct>& product,
                                              qint64 position, bool pinned) {
  // Stays empty for a drag, so only pinning shows the success message; a refusal reloads in both
  // cases.
  QVBaseTool::Success<QVModel> success;
  if (pinned)
    success = [](int, const net::HeaderFields&, std::shared_ptr<QVModel>) {
      QVHUD::showSuccessWithStatus(QStringLiteral("已置顶"));
    };
  kit_.request().send(QVProductTool::productsLikedSortWithID, product->id, position,
                      std::move(success), reloadOnFailure(this), nullptr);
}

void QVMarketOptionalViewController::commitEditingStyle(ui::TableView& tableView,
                                                        ui::TableViewCellEditingStyle,
                                                        const ui::IndexPath& path) {
  const auto row = static_cast<std::size_t>(path.row);
  if (!model_ || path.row < 0 || row >= model_->products.size()) return;
  const auto product = model_->products[row];
  // The model must shrink before the table deletes the row, because the table's row count comes
  // from the model. The product was copied out above as the request still needs its id.
  model_->products.erase(model_->products.begin() + path.row);
  tableView.deleteRowsAtIndexPaths({path}, ui::TableViewRowAnimation::Fade);
  // No rows left on screen need not mean an empty list: if 20 of 35 products were loaded and all
  // 20 are deleted, the paging still reports more and page 1 is loaded. Only with no further pages
  // is the placeholder shown and editing ended.
  if (model_->products.empty()) {
    // Editing hides the footer, so the paging tells whether the server holds more.
    if (!list_.hasMore()) {
      tableView.setHidden(true);
      if (const auto tab = fatherViewController()) {
        tab->finishEdit();
        tab->deleteEditBarButtonItem();
      }
    } else {
      loadData();
    }
  }
  // The row is already gone when this is sent; if the server refuses, the reload brings it back.
  kit_.request().send(QVLikeTool::unLikeProduct, QStringLiteral("product"), product->id, nullptr,
                      reloadOnFailure(this), nullptr);
}

void QVMarketOptionalViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Silent while the page isn't showing, and from reloadData() until its load settles. On a screen
  // 736 high the threshold below is 632.
  if (!isShowing() || dontPostNote_) return;
  const double threshold = rt::Device::current().screenSize().height() - 64 - 40;
  QVNotify::post(scrollView.contentOffset().y() >= threshold ? QVNotes::MarketShowTopButton
                                                             : QVNotes::MarketHideTopButton,
                 this);
}
