/*
 * Runs a product search screen with three contents: recommended tiles, the search history and the
 * paged results. Recommendations load once with the view; editing lays resultView_ over them, and
 * the text then decides whether loadHistory() or search() runs. Both share the Load::Lists key and
 * listsLoading_, which holds back searchMore() until the request ends. Answers replace
 * historyModel_ or searchModel_ before the matching table reloads, because one data source serves
 * both tables through modelOf(). Tiles and rows open a product through openProduct(), and a row's
 * button changes the watchlist through changeLike().
 */
#include "app/market/QVSearchProductViewController.h"

#include <algorithm>

#include "app/api/QVLikeTool.h"
#include "app/api/QVProductTool.h"
#include "app/api/QVProducts.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVSessionBridge.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/core/widgets/UIImagehelp.h"
#include "app/market/QVHistoryHeader.h"
#include "app/market/QVLikeErrors.h"
#include "app/market/QVProductHistoryCell.h"
#include "app/market/QVRecommendView.h"
#include "app/session/QVLogin.h"
#include "app/signin/UIViewControllerGoLogin.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"

namespace {

const QColor kGround = QColor(0xf5, 0xf5, 0xf5);

std::shared_ptr<ui::TableView> makeList(const QRectF& frame) {
  auto table = ui::View::create<ui::TableView>(frame, ui::TableViewStyle::Plain);
  table->setBackgroundColor(kGround);
  table->setRowHeight(49);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  // Both lists start hidden; showHistory() and showResults() reveal the one that has an answer.
  table->setHidden(true);
  return table;
}

}  // namespace

QVSearchProductViewController::QVSearchProductViewController() = default;
QVSearchProductViewController::~QVSearchProductViewController() = default;

void QVSearchProductViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setupNavi();
  // The recommendations are added before the result area, so the result area covers them once it
  // is shown.
  setupRecommonView();
  setupTabelViews();
  // Has to follow setupTabelViews(), which creates the table that carries the footer.
  ui::setRefreshFooter(*searchView_, QVRefreshControls::footer(QVBind::block(
                                         this, &QVSearchProductViewController::searchMore)));
  loadRecommons();
}

void QVSearchProductViewController::setupNavi() {
  const double w = rt::Device::current().screenSize().width();
  view()->setBackgroundColor(kGround);
  // The empty title leaves the back button of a screen pushed from here without text.
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));

  const auto bar = ui::View::create<ui::View>(QRectF(0, 0, w, 64));
  bar->setBackgroundColor(QVTool::redColor());
  view()->addSubview(bar);

  const gfx::Image arrow = gfx::Image::named(QStringLiteral("mar_ico_back"));
  const auto back = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  back->setImage(arrow, ui::ControlState::Normal);
  // The button fills the lower 44 points of the 64-point bar, and the extra 30 points of width
  // enlarge the tap area around the arrow.
  back->setFrame(QRectF(0, 20, arrow.size().width() + 30, 44));
  QVBind::control(*back, ui::ControlEvent::TouchUpInside, this,
                  &QVSearchProductViewController::dismiss);
  bar->addSubview(back);

  cancleButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  cancleButton_->setTitle(QStringLiteral("取消"), ui::ControlState::Normal);
  cancleButton_->setTitleColor(Qt::white, ui::ControlState::Normal);
  cancleButton_->titleLabel()->setFont(gfx::Font::system(17));
  cancleButton_->sizeToFit();
  const QSizeF cancelSize = cancleButton_->frame().size();
  // Keeps 15 points to the right edge and centres the title in the lower 44 points of the bar: a
  // button 22 high starts at 31.
  cancleButton_->setFrame(QRectF(w - 15 - cancelSize.width(), 20 + (44 - cancelSize.height()) / 2,
                                 cancelSize.width(), cancelSize.height()));
  // There is nothing to cancel until editing begins; searchBarTextDidBeginEditing() enables the
  // button and cancle() disables it again.
  cancleButton_->setEnabled(false);
  cancleButton_->setAlpha(0.5);
  QVBind::control(*cancleButton_, ui::ControlEvent::TouchUpInside, this,
                  &QVSearchProductViewController::cancle);
  bar->addSubview(cancleButton_);

  // App-wide: the bar-button items of every search bar made from now on have grey titles.
  ui::SearchBar::appearance().barButtonTitleColor = QColor::fromRgbF(0.5, 0.5, 0.5);
  // The width leaves 5 points before the cancel button. On a screen 375 wide with a button 35
  // wide, the search bar is 290 wide and ends at 320, and the button starts at 325. The vertical
  // centre, 42, is that of the bar's lower 44 points.
  searchBar_ = ui::View::create<ui::SearchBar>(QRectF(30, 26.5, w - cancelSize.width() - 50, 31));
  searchBar_->setPlaceholder(QStringLiteral("请输入股票代码/全拼/首字母"));
  searchBar_->setBackgroundImage(UIImagehelp::imageFromColor(Qt::transparent, QSizeF(20, 20)));
  searchBar_->setBackgroundColor(Qt::transparent);
  searchBar_->searchField()->setBackgroundColor(Qt::white);
  searchBar_->setDelegate(
      std::dynamic_pointer_cast<QVSearchProductViewController>(shared_from_this()));
  bar->addSubview(searchBar_);
}

void QVSearchProductViewController::setupRecommonView() {
  const QSizeF screen = rt::Device::current().screenSize();
  recommonView_ =
      ui::View::create<ui::ScrollView>(QRectF(0, 64, screen.width(), screen.height() - 64));
  recommonView_->setBackgroundColor(kGround);
  // Hidden until loadRecommondViews() has an answer to show.
  recommonView_->setHidden(true);
  view()->addSubview(recommonView_);
}

void QVSearchProductViewController::setupTabelViews() {
  const QSizeF screen = rt::Device::current().screenSize();
  const QRectF area(0, 64, screen.width(), screen.height() - 64);
  resultView_ = ui::View::create<ui::View>(area);
  resultView_->setBackgroundColor(kGround);
  resultView_->setHidden(true);
  view()->addSubview(resultView_);

  const auto self = std::dynamic_pointer_cast<QVSearchProductViewController>(shared_from_this());
  // The lists lie inside resultView_, so their frame starts at its own origin and not 64 points
  // down.
  const QRectF filling(QPointF(0, 0), area.size());
  historyView_ = makeList(filling);
  searchView_ = makeList(filling);
  for (const auto& table : {historyView_, searchView_}) {
    table->setDataSource(self);
    table->setDelegate(self);
    resultView_->addSubview(table);
  }
  // Mended: a search that finds nothing says so instead of leaving an empty page.
  emptyLabel_ = ui::View::create<ui::Label>(QRectF(0, 60, area.width(), 30));
  emptyLabel_->setText(QStringLiteral("暂无数据"));
  emptyLabel_->setFont(gfx::Font::system(15));
  emptyLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  emptyLabel_->setTextAlignment(gfx::TextAlignment::Center);
  emptyLabel_->setHidden(true);
  resultView_->addSubview(emptyLabel_);
}

void QVSearchProductViewController::updateEmptyLabel() {
  // The label shows while the result list is visible and has no products. It depends on both the
  // list's visibility and searchModel_, so the methods that change either of them call this
  // afterwards.
  emptyLabel_->setHidden(searchView_->isHidden() ||
                         (searchModel_ && !searchModel_->products.empty()));
}

void QVSearchProductViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // The screen draws its own bar in setupNavi(). Hiding the navigation bar on each appearance also
  // covers the return from a pushed screen.
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("搜索界面"));
}

void QVSearchProductViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  // Takes the keyboard down before another screen comes into view.
  view()->endEditing(true);
}

void QVSearchProductViewController::dismiss() {
  dismissViewControllerAnimated(true);
}

// --- Recommendations.

void QVSearchProductViewController::loadRecommons() {
  kit_.request(Load::Recommendations)
      .send(
          QVProductTool::productsRecommendWithSuccess,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVProducts> answer) {
            // An answer without a body leaves the recommendations hidden, since
            // loadRecommondViews() reads recommons_ without a check.
            if (!answer) return;
            recommons_ = std::move(answer);
            loadRecommondViews();
          },
          nullptr, nullptr);
}

void QVSearchProductViewController::loadRecommondViews() {
  recommonView_->setHidden(false);
  // Walks a copy of the subviews, because removing one changes the list being walked. The type
  // test takes out the title and tiles of an earlier run and leaves other subviews in place.
  for (const auto& subview : std::vector(recommonView_->subviews())) {
    if (std::dynamic_pointer_cast<ui::Label>(subview) ||
        std::dynamic_pointer_cast<QVRecommendView>(subview))
      subview->removeFromSuperview();
  }
  const auto title = ui::View::create<ui::Label>();
  title->setText(QStringLiteral("热门推荐"));
  title->setFont(gfx::Font::system(16));
  title->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  title->sizeToFit();
  // The title keeps its fitted size, and the top of the tiles is worked out from its bottom edge.
  title->setFrame(QRectF(QPointF(21, 20), title->frame().size()));
  recommonView_->addSubview(title);

  const double w = rt::Device::current().screenSize().width();
  // Three columns with four gaps of 15: on a width of 375 a tile is 105 wide and the columns start
  // at 15, 135 and 255.
  const double tileWidth = (w - 4 * 15) / 3;
  const double top = title->frame().bottom() + 10;
  double lastBottom = 0;
  const auto& products = recommons_->products;
  for (std::size_t i = 0; i < products.size(); ++i) {
    const auto tile = ui::View::create<QVRecommendView>();
    // The index gives the column by remainder and the row by division. At i = 4 that is column 1
    // and row 1, so x is 135 on a 375-point screen and y is 52 below the first row; 40 of the 52
    // are the tile and 12 the gap.
    tile->setFrame(QRectF(15 + (15 + tileWidth) * static_cast<double>(i % 3),
                          top + 52 * static_cast<double>(i / 3), tileWidth, 40));
    tile->setProduct(products[i]);
    tile->setDidClick(QVBind::block<QVRecommendView&>(
        this, &QVSearchProductViewController::recommendViewDidClick));
    recommonView_->addSubview(tile);
    lastBottom = tile->frame().bottom();
  }
  // The content is at least 10 points higher than the view, so a few tiles can still be scrolled
  // vertically. The width of 0 gives no horizontal scrolling.
  if (!products.empty())
    recommonView_->setContentSize(
        QSizeF(0, std::max(lastBottom, recommonView_->bounds().height()) + 10));
}

void QVSearchProductViewController::recommendViewDidClick(QVRecommendView& tile) {
  openProduct(tile.product());
}

// --- History and results.

void QVSearchProductViewController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
  resultView_->setHidden(false);
  // With text already in the bar the present list stays. The history is requested here for a
  // logged-in user whose search text is empty.
  if (QVLogin::isLoginState() && bar.text().isEmpty()) loadHistory();
  cancleButton_->setEnabled(true);
  cancleButton_->setAlpha(1);
}

void QVSearchProductViewController::searchBarTextDidChange(ui::SearchBar&,
                                                           const QString& searchText) {
  // Each change of text starts a request, without waiting for the search button.
  if (searchText.isEmpty())
    loadHistory();
  else
    search();
}

void QVSearchProductViewController::searchBarSearchButtonClicked(ui::SearchBar&) {
  search();
}

void QVSearchProductViewController::loadHistory() {
  // Set before the request goes out, so a pull on the footer meanwhile does not ask for another
  // page; endFooterRefreshing() clears it at the end.
  listsLoading_ = true;
  kit_.request(Load::Lists)
      .finally(QVBind::block(this, &QVSearchProductViewController::endFooterRefreshing))
      .send(
          QVProductTool::productsSearchHistoryWithSuccess,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVProducts> history) {
            if (history) showHistory(std::move(history));
          },
          nullptr, nullptr);
}

void QVSearchProductViewController::search() {
  listsLoading_ = true;
  // Asks for the first page whatever page was shown before. The paging state moves on in
  // showResults(), so an answer that does not arrive leaves it as it was.
  kit_.request(Load::Lists)
      .finally(QVBind::block(this, &QVSearchProductViewController::endFooterRefreshing))
      .send(
          QVProductTool::productSearchWithKeyWord, searchBar_->text(), std::nullopt,
          paging_.first().page, paging_.first().per_page, paging_.first().offset,
          [this, asked = paging_.first()](int, const net::HeaderFields& headers,
                                          std::shared_ptr<QVProducts> page) {
            if (page) showResults(std::move(page), asked, headers, true);
          },
          [](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {},
          nullptr);
}

void QVSearchProductViewController::searchMore() {
  const auto next = paging_.next();
  if (listsLoading_ || !next) {
    // No request follows in this case, so no finally block would end the footer's animation; it
    // has to be stopped here.
    if (const auto footer = ui::refreshFooter(*searchView_)) footer->endRefreshing();
    return;
  }
  listsLoading_ = true;
  kit_.request(Load::Lists)
      .finally(QVBind::block(this, &QVSearchProductViewController::endFooterRefreshing))
      .send(
          QVProductTool::productSearchWithKeyWord, searchBar_->text(), std::nullopt, next->page,
          next->per_page, next->offset,
          [this, asked = *next](int, const net::HeaderFields& headers,
                                std::shared_ptr<QVProducts> page) {
            if (page) showResults(std::move(page), asked, headers, false);
          },
          [](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {},
          nullptr);
}

void QVSearchProductViewController::endFooterRefreshing() {
  // Runs as the finally step of the history, search and next-page requests, so a failure also
  // frees the footer for another try.
  listsLoading_ = false;
  if (const auto footer = ui::refreshFooter(*searchView_)) footer->endRefreshing();
}

void QVSearchProductViewController::showHistory(std::shared_ptr<QVProducts> history) {
  historyView_->setHidden(false);
  searchView_->setHidden(true);
  // The model is replaced before the reload, since the data source reads it through modelOf(). The
  // old search results are kept but hidden.
  historyModel_ = std::move(history);
  historyView_->reloadData();
  updateEmptyLabel();
}

void QVSearchProductViewController::showResults(std::shared_ptr<QVProducts> page,
                                                const QVPaging::Page& asked,
                                                const net::HeaderFields& headers, bool first) {
  // Counted before the earlier rows are merged in, because paging needs the size of this page
  // alone. With 20 rows shown and 20 arriving, the list grows to 40 while entries stays 20.
  const auto entries = static_cast<qint64>(page->products.size());
  if (first) {
    historyView_->setHidden(true);
    searchView_->setHidden(false);
  } else if (searchModel_) {
    // The earlier rows go in front of the new ones, so the order on screen is kept and the merged
    // page can replace the model as a whole.
    page->products.insert(page->products.begin(), searchModel_->products.begin(),
                          searchModel_->products.end());
  }
  searchModel_ = std::move(page);
  paging_.loaded(asked, headers, entries);
  searchView_->reloadData();
  // Comes after paging_.loaded(), which has taken in the new page, so the footer disappears when
  // there is no further one.
  if (const auto footer = ui::refreshFooter(*searchView_)) footer->setHidden(!paging_.hasMore());
  updateEmptyLabel();
}

void QVSearchProductViewController::cancle() {
  // Uncovers the recommendations, which were lying under the result area. The models are not
  // cleared, only the views hidden.
  resultView_->setHidden(true);
  historyView_->setHidden(true);
  searchView_->setHidden(true);
  updateEmptyLabel();
  view()->endEditing(true);
  cancleButton_->setEnabled(false);
  cancleButton_->setAlpha(0.5);
  searchBar_->setText(QString());
}

void QVSearchProductViewController::clearHistory() {
  view()->endEditing(true);
  kit_.request().send(
      QVProductTool::productsclearSearch,
      [this](int, const net::HeaderFields&, std::shared_ptr<QVModel>) {
        // The list is emptied once the server has confirmed; a failed request leaves the history
        // on screen.
        historyModel_.reset();
        historyView_->reloadData();
        QVHUD::showSuccessWithStatus(QStringLiteral("清除成功"));
      },
      nullptr, nullptr);
}

// --- The lists.

const std::shared_ptr<QVProducts>& QVSearchProductViewController::modelOf(
    const ui::TableView& tableView) const {
  // The two tables are told apart by address. The returned reference is to the member itself, so
  // callers see null until that list has been loaded.
  return &tableView == historyView_.get() ? historyModel_ : searchModel_;
}

int QVSearchProductViewController::numberOfRowsInSection(ui::TableView& tableView, int) {
  const auto& model = modelOf(tableView);
  return model ? static_cast<int>(model->products.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> QVSearchProductViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVProductHistoryCell::cellWithTableView(tableView);
  const auto& model = modelOf(tableView);
  const int count = model ? static_cast<int>(model->products.size()) : 0;
  // A row outside the model gets no product, which keeps the index from reading past the end of
  // the vector.
  if (path.row >= 0 && path.row < count)
    cell->setProduct(model->products[static_cast<std::size_t>(path.row)]);
  // The last row gets a different divider from the others: with 3 products that is row 2.
  if (path.row + 1 == count)
    cell->longDivider();
  else
    cell->showtDivider();
  // The cell may outlive the controller, so the raw pointer is used only after the weak one has
  // been locked. The lock also keeps the controller alive until the action returns.
  cell->setOperation([weak = weak_from_this(), this](const std::shared_ptr<QVProduct>& product) {
    const auto alive = weak.lock();
    if (!alive || !product) return;
    if (product->like)
      deleteStockWithProduct(product);
    else
      addStockWithProduct(product);
  });
  return cell;
}

double QVSearchProductViewController::heightForHeaderInSection(ui::TableView& tableView, int) {
  // The height and the view of the header use the same test, so the clear button appears above the
  // history and not above the results.
  return &tableView == historyView_.get() ? 49 : 0;
}

std::shared_ptr<ui::View> QVSearchProductViewController::viewForHeaderInSection(
    ui::TableView& tableView, int) {
  if (&tableView != historyView_.get()) return nullptr;
  auto header = ui::View::create<QVHistoryHeader>();
  header->setCleanOperation(QVBind::block(this, &QVSearchProductViewController::clearHistory));
  return header;
}

void QVSearchProductViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                            const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  const auto& model = modelOf(tableView);
  // Checks the row again at the tap, because the model may have been replaced or reset since the
  // row was drawn.
  if (!model || path.row < 0 || path.row >= static_cast<int>(model->products.size())) return;
  openProduct(model->products[static_cast<std::size_t>(path.row)]);
}

void QVSearchProductViewController::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  // Dragging either list puts the keyboard away so that more rows can be seen.
  if (&scrollView == historyView_.get() || &scrollView == searchView_.get())
    view()->endEditing(true);
}

void QVSearchProductViewController::openProduct(const std::shared_ptr<QVProduct>& product) {
  // Tiles and rows may hold no product, and then the tap does nothing.
  if (!product) return;
  QVScreenValues values;
  values.product = product;
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values), true);
}

// --- The watchlist.

void QVSearchProductViewController::addStockWithProduct(const std::shared_ptr<QVProduct>& product) {
  changeLike(product, true);
}

void QVSearchProductViewController::deleteStockWithProduct(
    const std::shared_ptr<QVProduct>& product) {
  changeLike(product, false);
}

void QVSearchProductViewController::changeLike(const std::shared_ptr<QVProduct>& product,
                                               bool add) {
  // The watchlist belongs to an account, so a tap without a login leads to the login screen and
  // sends nothing. The tapped change is not remembered for afterwards.
  if (!QVLogin::isLoginState()) {
    UIViewControllerGoLogin::gotoLogin(*this);
    return;
  }
  // Captures the product by shared pointer, so it stays valid even if the list has been replaced
  // by the time the answer comes.
  auto success = [product, add](int, const net::HeaderFields&, std::shared_ptr<QVModel>) {
    // The mark changes after the server has agreed, and before the notification is posted, so
    // observers that look at the product see its new state.
    product->like = add;
    QVHUD::showSuccessWithStatus(add ? QStringLiteral("添加成功") : QStringLiteral("删除成功"));
    QVNotify::post(add ? QVNotes::DidAddOptional : QVNotes::DidDeleteOptional,
                   QVSessionBridge::applicationObject(), product);
  };
  // Chooses the message from the status code alone; the product keeps its earlier mark.
  auto failure = [](int status, const net::HeaderFields*, std::shared_ptr<QVError>,
                    const net::Error&) { QVLikeErrors::showErrorCode(status); };
  kit_.request().send(add ? QVLikeTool::likeProduct : QVLikeTool::unLikeProduct,
                      QStringLiteral("product"), product->id, std::move(success),
                      std::move(failure), nullptr);
}
