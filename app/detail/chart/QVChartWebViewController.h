#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "app/base/QVViewController.h"

struct QVHolds;
struct QVProduct;
struct QVPushProduct;
namespace ui {
class Label;
class View;
class WebView;
}  // namespace ui

// The service's web chart page of a product (QVChartWebPage, in its landscape form) under a
// 44-point header: back arrow, name, "(symbol)" and a price. Shown in landscape only. No screen
// presents it yet.
//
// - The header shows the holding's price (QVChartHoldingPrice); opened from the product detail
//   screen (presentedByDetialViewController) it shows the live price instead, "--" until the
//   first tick: the tick's price at its precision, green (33, 150, 24) below the product's
//   previous close, else red.
// - With isTransVC the holding follows the account feed ("QV_Notification_ReloadView").
// - Back posts "QVChartWebViewControllerWillDealloc" (object: the screen) and dismisses it.
// - Once it has gone from the screen the page is emptied, loading stops and every cookie of the
//   shared store is deleted.
class QVChartWebViewController : public QVViewController {
 public:
  static constexpr double kHeaderHeight = 44;

  QVChartWebViewController();
  ~QVChartWebViewController() override;

  QString product_id;
  QString name;
  QString symbol;
  QString currentPrice;
  qint64 sub_category = 0;
  std::shared_ptr<QVHolds> hold;
  bool isTransVC = false;
  std::shared_ptr<QVPushProduct> pushProduct;
  std::shared_ptr<QVProduct> product;
  bool presentedByDetialViewController = false;

  // A live tick: stored and shown as the live price.
  void setPusherProduct(std::shared_ptr<QVPushProduct> tick);
  void dismissView();

  std::shared_ptr<ui::WebView> webView() const { return webView_.lock(); }
  std::shared_ptr<ui::Label> holdPriceLabel() const { return holdPriceLabel_.lock(); }
  std::shared_ptr<ui::Label> livePriceLabel() const { return livePriceLabel_.lock(); }

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;

 private:
  void setupHeader();
  void showHold();
  void reloadHold();

  std::weak_ptr<ui::WebView> webView_;
  std::weak_ptr<ui::View> header_;
  std::weak_ptr<ui::Label> nameLabel_;
  std::weak_ptr<ui::Label> symbolLabel_;
  std::weak_ptr<ui::Label> holdPriceLabel_;
  std::weak_ptr<ui::Label> livePriceLabel_;
};
