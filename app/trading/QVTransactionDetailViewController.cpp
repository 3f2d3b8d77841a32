/*
 * Shows one open holding with its figures, a chart and a footer of trading actions. The holding
 * has to be set before the view loads, since titles, price and the product request are derived
 * from it there. Two sources update the page afterwards: a ReloadView notification swaps in the
 * pushed holding and rewrites the labels in place, and the product reply feeds the chart and
 * enables the footer. The figure labels are shared state, created with their rows and rewritten by
 * later refreshes. Closing, stop orders and reminders are handed to helpers or other screens.
 */
#include "app/trading/QVTransactionDetailViewController.h"

#include <cmath>

#include "app/api/QVPositions.h"
#include "app/api/QVProduct.h"
#include "app/api/QVProductTool.h"
#include "app/base/QVGuideTour.h"
#include "app/base/QVNewGuideSteps.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/QVSizeScale.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/FixedDecimals.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/market/QVRemindSettingViewController.h"
#include "app/trading/QVConfirmAlert.h"
#include "app/trading/QVHoldingActions.h"
#include "app/trading/QVHoldingFigures.h"
#include "app/trading/QVMarketDetialTitleView.h"
#include "app/trading/QVProductChartScreen.h"
#include "app/trading/QVPusherManger.h"
#include "app/trading/QVRestOrderViewController.h"
#include "app/trading/QVTradeDetailFooterView.h"
#include "app/trading/QVTradingErrors.h"
#include "app/trading/QVTradingGuide.h"
#include "app/trading/QVTransDetailCell.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/net/cookie_store.h"
#include "platform/runtime/device.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr double kFigureSize = 14;

QColor titleGrey() {
  return QVTool::colorWithHexString(QStringLiteral("#666666"));
}

QSizeF screenSize() {
  return rt::Device::current().screenSize();
}

}  // namespace

QVTransactionDetailViewController::QVTransactionDetailViewController()
    : confirmation_(QVConfirmAlert::create()) {}

QVTransactionDetailViewController::~QVTransactionDetailViewController() {
  // The question's answer acts on this page, so a question still open goes away with it.
  confirmation_->dismiss();
}

// --- Loading

void QVTransactionDetailViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  // Both lists are indexed by row - 1 for rows 1 to 3, so they need three entries each and must be
  // filled before the table asks for its rows.
  leftTitleArr_ = {QStringLiteral("数量"), QStringLiteral("本金"), QStringLiteral("成本")};
  rightTitleArr_ = {QStringLiteral("盈亏($) "), QStringLiteral("百分比   "),
                    QStringLiteral("货币类型")};
  // Has to precede setUpTableView, which derives the footer's height from it; the row heights use
  // it as well.
  scale_ = QVSizeScale();
  view()->setBackgroundColor(Qt::white);
  const QString name = hold_ && hold_->name ? *hold_->name : QStringLiteral("--");
  const QString symbol = hold_ && hold_->symbol ? *hold_->symbol : QStringLiteral("--");
  navigationItem()->setTitleView(QVMarketDetialTitleView::titleViewWithTitle(name, symbol));
  // A quantity of 0 is replaced by 1 to avoid dividing by zero: a value of 500 gives 125 for a
  // quantity of 4 and 500 for 0. The price is written into the shared holding, so other owners of
  // that object see it, and chartProduct reads it later.
  if (hold_) {
    const double q = static_cast<double>(QVHoldingFigures::wholeQty(*hold_));
    hold_->price = hold_->value.value_or(0) / (q == 0 ? 1 : q);
  }
  // The page keeps this button, so the action holds the page weakly; a strong pointer would make
  // the two keep each other alive.
  rightBtn_ = ui::BarButtonItem::withImage(
      gfx::Image::named(product_ && product_->subscribe ? QStringLiteral("opt_nav_ico_rem_sel")
                                                        : QStringLiteral("opt_nav_ico_rem_nor")),
      ui::BarButtonItem::Style::Plain, [weak = weak_from_this()](ui::BarButtonItem&) {
        if (const auto screen =
                std::static_pointer_cast<QVTransactionDetailViewController>(weak.lock()))
          screen->gotoSettingRemind();
      });
  navigationItem()->setRightBarButtonItem(rightBtn_);
  QVBind::notification(QVNotes::ReloadView, this, &QVTransactionDetailViewController::reloadHold);
  setUpTableView();
  // Comes after setUpTableView because the reply ends in reloadWebView, which uses the footer
  // without a null check.
  getProductDetail();
  QVPusherManger::sharedManager()->connect();
}

void QVTransactionDetailViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("持仓详情界面"));
  // While the guide runs, its step is shown at each appearance, also on return from a pushed
  // screen. Without a tour factory the steps are asked for with null, and a null result shows
  // nothing.
  if (!QVTradingGuide::isRunning()) return;
  const auto& makeTour = QVGuideTour::shared().sharedInstance;
  if (const auto steps = QVTradingGuide::steps(makeTour ? makeTour() : nullptr)) steps->showView5();
}

void QVTransactionDetailViewController::viewWillDisappear(bool animated) {
  QVViewController::viewWillDisappear(animated);
  QVHUD::dismiss();
}

std::shared_ptr<ui::TableView> QVTransactionDetailViewController::tableView() {
  // The table is made on first use. It gets the page as weak pointers, so it doesn't keep the page
  // alive; shared_from_this needs the page to be owned by a shared pointer already, which rules
  // out a call from the constructor.
  if (!tableView_) {
    tableView_ = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
    const auto self =
        std::static_pointer_cast<QVTransactionDetailViewController>(shared_from_this());
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  }
  return tableView_;
}

void QVTransactionDetailViewController::setUpTableView() {
  const auto table = tableView();
  table->setBackgroundColor(Qt::transparent);
  table->setTableFooterView(ui::View::create<ui::View>());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setAllowsSelection(false);
  view()->addSubview(table);
  // The table ends where the footer begins, so nothing of it lies under the footer.
  const double footer = 54 * scale_;
  table->makeConstraints([footer](ui::ConstraintMaker& make) {
    make.top().left().right().equalTo(0);
    make.bottom().equalTo(-footer);
  });
  setupFooterView();
}

void QVTransactionDetailViewController::setupFooterView() {
  const QSizeF screen = screenSize();
  // The footer is placed by the screen's height, not by the view's: at scale 1 on a 667-point
  // screen it starts at 613. The table's bottom inset uses the same 54 × scale, so the two values
  // must change together.
  footerView_ = ui::View::create<QVTradeDetailFooterView>(
      QRectF(0, screen.height() - 54 * scale_, screen.width(), 54 * scale_));
  // The actions stay off until reloadWebView has a product with its status.
  footerView_->setActionsEnabled(false);
  view()->addSubview(footerView_);
  footerView_->setSelectBlock(
      QVBind::block<int>(this, &QVTransactionDetailViewController::footerSelected));
}

// --- Rows

int QVTransactionDetailViewController::numberOfRowsInSection(ui::TableView&, int) {
  return kRowCount;
}

double QVTransactionDetailViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                  const ui::IndexPath& path) {
  // At scale 1 the rows 0 to 6 add up to 58 + 37 + 28 + 28 + 5 + 5 + 252 = 413 points. Rows 4 and
  // 5 are empty spacers, and only the 240 points of the chart do not scale.
  switch (path.row) {
    case 0:
      return 58 * scale_;
    case 1:
      return 37 * scale_;
    case 2:
    case 3:
      return 28 * scale_;
    case 4:
    case 5:
      return 5 * scale_;
    case 6:
      return 12 * scale_ + 240;
    default:
      return 0;
  }
}

std::shared_ptr<ui::TableViewCell> QVTransactionDetailViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  if (path.row == 0) {
    auto cell = QVTransDetailCell::cellWithTableView(tableView);
    constexpr int kLineTag = 4002;
    // The tag tells whether this cell already has its line; without the check a reused cell would
    // gain another one each time.
    if (!cell->contentView()->viewWithTag(kLineTag)) {
      auto line = ui::View::create<ui::View>();
      line->setTag(kLineTag);
      line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
      cell->contentView()->addSubview(line);
      line->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().bottom().equalTo(0);
        make.width().equalTo(screenSize().width());
        make.height().equalTo(0.5);
      });
    }
    // Row 0 is filled on every request, which is why reloadHold can refresh it by reloading the
    // row. The other rows are returned as they are when reused.
    cell->fillCellWithQvHolds(hold_);
    return cell;
  }
  // One identifier per row number keeps a cell in its own row, so the label members set while
  // building row 1 never end up showing in row 2.
  const QString identifier = QStringLiteral("cellID%1").arg(path.row);
  if (auto cell = tableView.dequeueReusableCellWithIdentifier(identifier)) return cell;
  return buildRow(path.row);
}

std::shared_ptr<ui::TableViewCell> QVTransactionDetailViewController::buildRow(int row) {
  auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default,
                                                  QStringLiteral("cellID%1").arg(row));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setClipsToBounds(true);
  if (row >= 1 && row <= 3) buildFigureRow(*cell->contentView(), row);
  if (row == 6) buildChartRow(*cell->contentView());
  return cell;
}

void QVTransactionDetailViewController::buildFigureRow(ui::View& content, int row) {
  // Row 1 is 37 points high instead of 28 at scale 1, and its texts sit 5 points below the centre,
  // at 23.5 rather than 18.5.
  const double lift = row == 1 ? 5 : 0;
  const double scale = scale_;
  auto label = [&content](const QString& text, const QColor& color) {
    auto made = ui::View::create<ui::Label>();
    made->setBackgroundColor(Qt::transparent);
    made->setTextColor(color);
    QVTool::formatFontSize(*made, text, kFigureSize);
    content.addSubview(made);
    return made;
  };
  const auto leftTitle = label(leftTitleArr_[row - 1], titleGrey());
  leftTitle->makeConstraints([lift](ui::ConstraintMaker& make) {
    make.left().equalTo(15);
    make.centerY().equalTo(lift);
  });
  const auto rightTitle = label(rightTitleArr_[row - 1], titleGrey());
  rightTitle->makeConstraints([&content, lift, scale](ui::ConstraintMaker& make) {
    // The columns hang on the content's centre and right edge. At scale 1 and a width of 375 the
    // right title is centred at 244.5, the left value ends at 141.9 and the right value at 354.
    make.centerX().equalTo(content, ui::LayoutAttribute::CenterX).offset(57 * scale);
    make.centerY().equalTo(lift);
  });
  const auto leftValue = label(QString(), titleGrey());
  leftValue->makeConstraints([&content, lift, scale](ui::ConstraintMaker& make) {
    make.right().equalTo(content, ui::LayoutAttribute::CenterX).offset(-45.6 * scale);
    make.centerY().equalTo(lift);
  });
  const auto rightValue = label(QString(), titleGrey());
  rightValue->makeConstraints([lift, scale](ui::ConstraintMaker& make) {
    make.right().equalTo(-21 * scale);
    make.centerY().equalTo(lift);
  });
  // The member names don't match the texts in all cases: profitandLabel_ carries the percentage
  // and positionRatioLabel_ the currency, while earnLabel_ carries the profit or loss. fillFigures
  // depends on this assignment.
  switch (row) {
    case 1:
      numLabel_ = leftValue;
      earnLabel_ = rightValue;
      break;
    case 2:
      capitalLabel_ = leftValue;
      profitandLabel_ = rightValue;
      break;
    default:
      costPriceLabel_ = leftValue;
      positionRatioLabel_ = rightValue;
      break;
  }
  // Fills the labels of this row and again those of rows built before it; labels of rows not built
  // yet are still null and are skipped.
  fillFigures(true);
}

void QVTransactionDetailViewController::buildChartRow(ui::View& content) {
  content.setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  QVScreenValues values;
  // The chart starts with just the name, symbol and price of the holding; reloadWebView replaces
  // this with the full product.
  values.product = chartProduct();
  chart_ = QVScreens::shared().make(QVScreenNames::kChartPortraitViewController, values);
  const double top = 12 * scale_;
  // The registry may return no chart. The row then keeps its grey background and the tap area, so
  // the landscape chart can still be opened.
  if (chart_) {
    const auto chartView = chart_->view();
    content.addSubview(chartView);
    chartView->makeConstraints([top](ui::ConstraintMaker& make) {
      make.top().equalTo(top);
      make.left().right().bottom().equalTo(0);
    });
  }
  // Lies over the chart and takes its touches, so a tap opens the landscape screen. It starts at
  // 42 × scale while the chart starts at 12 × scale, which leaves the chart's top 30 × scale
  // points reachable.
  auto cover = ui::View::create<ui::View>();
  cover->setBackgroundColor(Qt::transparent);
  content.addSubview(cover);
  const double coverTop = 42 * scale_;
  cover->makeConstraints([coverTop](ui::ConstraintMaker& make) {
    make.top().equalTo(coverTop);
    make.left().right().bottom().equalTo(0);
  });
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  QVBind::gesture(*tap, this, &QVTransactionDetailViewController::openDetailVC);
  cover->addGestureRecognizer(tap);
}

// --- Figures

void QVTransactionDetailViewController::setFigure(ui::Label& label, const QString& text,
                                                  const QColor& color) {
  QVTool::formatFontSize(label, text, kFigureSize);
  label.setTextColor(color);
  // Constraints place these labels and take their size from the text, so the old measurement has
  // to be dropped after a change.
  label.invalidateIntrinsicContentSize();
}

void QVTransactionDetailViewController::fillFigures(bool building) {
  static const QVHolds kNone;
  const QVHolds& hold = hold_ ? *hold_ : kNone;
  const QColor grey = titleGrey();
  // Each label is checked on its own, because a refresh can arrive before the table has built some
  // of the rows.
  if (numLabel_) setFigure(*numLabel_, QVHoldingFigures::absoluteQtyText(hold), grey);
  if (earnLabel_) {
    const double converted = hold.converted_profit_and_loss.value_or(0);
    // The dash depends on the pass: a new row shows it when the holding has no profit_and_loss, a
    // refresh when the converted amount is 0. With a profit_and_loss present and 0 converted, the
    // first gives 0.00 and the second a dash.
    const bool none = building ? !hold.profit_and_loss : converted == 0;
    setFigure(*earnLabel_, none ? QStringLiteral("--") : formatFixed(converted, 2),
              QVTool::getColorWithNum(converted));
  }
  if (capitalLabel_) {
    const auto capital = QVHoldingFigures::capital(hold);
    setFigure(*capitalLabel_, capital ? QVTool::getRoundFloat(*capital, 2) : QStringLiteral("--"),
              grey);
  }
  if (profitandLabel_) {
    const auto percent = QVHoldingFigures::profitPercent(hold);
    setFigure(*profitandLabel_,
              percent ? QStringLiteral("%1%2").arg(QVTool::getRoundFloat(*percent, 2),
                                                   QStringLiteral("%"))
                      : QStringLiteral("--"),
              QVTool::getColorWithNum(percent.value_or(0)));
  }
  // The average price is written only while rows are built; a refresh leaves its text alone. A
  // missing precision counts as 0 decimals.
  if (costPriceLabel_ && building)
    setFigure(*costPriceLabel_,
              hold.avg_px ? QVTool::getRoundFloat(*hold.avg_px, hold.precision.value_or(0))
                          : QStringLiteral("--"),
              grey);
  if (positionRatioLabel_)
    setFigure(*positionRatioLabel_, hold.currency.value_or(QStringLiteral("--")), grey);
}

void QVTransactionDetailViewController::reloadHold() {
  const auto position = QVPusherManger::sharedManager()->position();
  // With no pushed holdings the current one stays and the page is still redrawn. With a list that
  // lacks this symbol the method returns early and leaves everything as it is.
  if (position && position->holds && !position->holds->empty()) {
    std::shared_ptr<QVHolds> found;
    for (const auto& candidate : *position->holds)
      if (candidate && hold_ && candidate->symbol == hold_->symbol) {
        found = candidate;
        break;
      }
    if (!found) return;
    // The page now shares the object in the pushed list, so the price set next is written into
    // that entry too.
    hold_ = found;
    hold_->price = QVHoldingFigures::latestPrice(*hold_);
  }
  // Tests the member instead of calling tableView(), which would create the table. Only row 0 is
  // reloaded, so the chart and the figure labels stay in place.
  if (tableView_)
    tableView_->reloadRowsAtIndexPaths({ui::IndexPath{0, 0}}, ui::TableViewRowAnimation::None);
  fillFigures(false);
  // A stop-order screen opened by reverseCloseOut works on the same holding and is given the new
  // one here.
  if (resetOrderVC_) resetOrderVC_->setHold(hold_);
}

// --- Product

void QVTransactionDetailViewController::getProductDetail() {
  if (!hold_) return;
  kit_.request(Load::Status)
      .send(
          QVProductTool::productsStatusWithSymbol, hold_->symbol,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVProductModel> model) {
            // A reply without a model or product, or whose status tests false, is dropped before
            // it is stored, so the footer stays as it was. Failures have no handler and change
            // nothing either.
            if (!model || !model->product || !model->product->status) return;
            qvProduct_ = model;
            reloadWebView();
          },
          nullptr, nullptr);
}

void QVTransactionDetailViewController::reloadWebView() {
  if (!qvProduct_ || !qvProduct_->product) return;
  // The cast gives null both when the chart row hasn't been built and when the chart is of another
  // type; the footer is updated in either case.
  if (auto* chart = dynamic_cast<QVProductChartScreen*>(chart_.get()))
    chart->setProduct(qvProduct_->product);
  footerView_->setActionsEnabled(qvProduct_->product->status);
}

// --- Actions

std::shared_ptr<QVProduct> QVTransactionDetailViewController::chartProduct() const {
  // A new product is made for each call, so a chart that changes it doesn't touch the holding. The
  // price is the one last set by viewDidLoad or reloadHold; without a holding the product is
  // empty.
  auto product = std::make_shared<QVProduct>();
  if (hold_) {
    product->name = hold_->name;
    product->symbol = hold_->symbol;
    product->current_price = hold_->price;
  }
  return product;
}

void QVTransactionDetailViewController::openDetailVC() {
  QVScreenValues values;
  values.product = chartProduct();
  values.hold = hold_;
  values.isTransVC = true;
  if (auto chart = QVScreens::shared().make(QVScreenNames::kChartLandscapeViewController, values))
    presentViewController(chart, true);
}

void QVTransactionDetailViewController::footerSelected(int tag) {
  switch (tag) {
    case QVTradeDetailFooterView::kAddTag: {
      QVScreenValues values;
      // The market page gets the product from the status reply, or null if none has been stored.
      values.product = qvProduct_ ? qvProduct_->product : nullptr;
      if (auto detail =
              QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values))
        UIViewControllerPush::push(*this, detail, true);
      break;
    }
    case QVTradeDetailFooterView::kCloseTag:
      // During the guide the holding is closed at once; otherwise closeOut asks first.
      if (QVTradingGuide::isRunning())
        unwind();
      else
        closeOut();
      break;
    case QVTradeDetailFooterView::kStopTag:
      reverseCloseOut();
      break;
    default:
      break;
  }
}

void QVTransactionDetailViewController::closeOut() {
  // A further tap while a close is under way asks no second question. The check is made here, not
  // in unwind, which the guide calls directly.
  if (isClosing()) return;
  confirmation_->ask(QVHoldingActions::kCloseQuestion,
                     QVBind::block(this, &QVTransactionDetailViewController::unwind), 1000);
}

void QVTransactionDetailViewController::unwind() {
  if (!hold_) return;
  QVHoldingActions::closeAtMarket(kit_, hold_->symbol, QStringLiteral("正在平仓..."), [this] {
    QVHUD::showSuccessWithStatus(QStringLiteral("平仓成功"));
    // Popping happens only after success, and only if the page is still in a navigation
    // controller; otherwise just the message appears.
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
  });
}

void QVTransactionDetailViewController::reverseCloseOut() {
  const auto product = qvProduct_ ? qvProduct_->product : nullptr;
  // The ID is an empty string as long as no product is stored or the product has no ID.
  const QString productID = product && product->id ? QString::number(*product->id) : QString();
  // The screen is kept so that reloadHold can pass on later holdings. The callback gets the page
  // weakly and so doesn't prolong its life.
  resetOrderVC_ = QVHoldingActions::openStopOrders(
      *this, hold_, productID, QVHoldingActions::showPendingOrdersAndPop(weak_from_this()));
}

void QVTransactionDetailViewController::gotoSettingRemind() {
  auto editor = ui::ViewController::create<QVRemindSettingViewController>();
  editor->setTitle(QStringLiteral("提醒设置"));
  editor->setModel(qvProduct_);
  // Holds the button weakly and not the page, so the editor keeps neither alive. Once run, it sets
  // the selected icon without looking at the product.
  editor->setBackBlock([weak = std::weak_ptr<ui::BarButtonItem>(rightBtn_)] {
    if (const auto button = weak.lock())
      button->setImage(gfx::Image::named(QStringLiteral("opt_nav_ico_rem_sel")));
  });
  if (auto* navigation = navigationController()) navigation->pushViewController(editor, true);
}

void QVTransactionDetailViewController::showErrorCode(int status) {
  QVTradingErrors::showErrorCode(status);
}

void QVTransactionDetailViewController::clearCookie() {
  // Empties the shared store, so cookies set by requests of other screens go as well.
  net::CookieStore::shared().deleteAllCookies();
}
