#pragma once

#include <QString>
#include <memory>

#include "platform/ui/views/view.h"

struct QVProduct;
class QVMarketRunChartView;
namespace ui {
class Button;
class WebView;
}  // namespace ui

// Told of a tap on the web chart.
class QVMarketRunChartViewDelegate {
 public:
  virtual ~QVMarketRunChartViewDelegate() = default;
  virtual void runChartViewDidClick(QVMarketRunChartView& view) = 0;
};

// The service's web chart page of a product (QVChartWebPage) in a view. Setting product_id
// builds a new web view over the whole view, loads the page into it (an id that is not all
// digits loads nothing) and lays a transparent button over all of it but the top 30 points,
// whose tap tells the delegate. No screen shows it yet.
class QVMarketRunChartView : public ui::View {
 public:
  explicit QVMarketRunChartView(const QRectF& frame = {});

  static std::shared_ptr<QVMarketRunChartView> runChartView();

  const QString& product_id() const { return product_id_; }
  void setProduct_id(const QString& productId);
  std::shared_ptr<QVProduct> product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product) { product_ = std::move(product); }
  bool HTMLDidLoad() const { return HTMLDidLoad_; }
  void setHTMLDidLoad(bool loaded) { HTMLDidLoad_ = loaded; }

  std::shared_ptr<QVMarketRunChartViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QVMarketRunChartViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  std::shared_ptr<ui::WebView> webView() const { return webView_.lock(); }
  std::shared_ptr<ui::Button> cover() const { return cover_.lock(); }

  void coverClick();

  // Overridden from ui::View:
  void layoutSubviews() override;

 private:
  QString product_id_;
  std::shared_ptr<QVProduct> product_;
  bool HTMLDidLoad_ = false;
  std::weak_ptr<QVMarketRunChartViewDelegate> delegate_;
  std::weak_ptr<ui::WebView> webView_;
  std::weak_ptr<ui::Button> cover_;
};
