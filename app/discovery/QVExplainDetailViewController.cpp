/*
 * Starts its single load in viewDidLoad, with the page as the web view's delegate; a finished
 * load, a failed one and a refused address all end in stopActivity(). The address must therefore
 * be set before the view loads, as a later setDetailUrl() loads nothing.
 */
#include "app/discovery/QVExplainDetailViewController.h"

#include "app/core/GoogleAnalyticsManager.h"
#include "app/discovery/QVWebDocuments.h"
#include "platform/net/cookie_store.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/views/constraint.h"

QVExplainDetailViewController::~QVExplainDetailViewController() {
  net::CookieStore::shared().deleteAllCookies();
  // The web view is null if the page's view never loaded. The delegate is cleared before
  // stopLoading() so that stopping reports nothing to a page being destroyed.
  if (webView_) {
    webView_->setDelegate({});
    webView_->stopLoading();
  }
}

void QVExplainDetailViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  webView_ = ui::View::create<ui::WebView>();
  webView_->setBackgroundColor(Qt::white);
  webView_->setDelegate(
      std::static_pointer_cast<QVExplainDetailViewController>(shared_from_this()));
  view()->addSubview(webView_);
  webView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });

  activity_ = ui::View::create<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
  webView_->addSubview(activity_);
  activity_->startAnimating();

  // A false result stops the spinner here instead of waiting for a delegate callback.
  if (!QVWebDocuments::loadWebAddress(*webView_, QUrl(detailUrl_), QStringLiteral("document page")))
    stopActivity();
}

void QVExplainDetailViewController::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  // The spinner is a child of the web view but is centred by the page's bounds; the two agree
  // because the web view's edges are pinned to the page's.
  if (activity_) activity_->setCenter(view()->bounds().center());
}

void QVExplainDetailViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (const auto navigation = navigationController())
    navigation->setNavigationBarHidden(false, true);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(navigationItem()->title());
}

void QVExplainDetailViewController::webViewDidFinishLoad(ui::WebView&) {
  stopActivity();
}

void QVExplainDetailViewController::webViewDidFailLoad(ui::WebView&, const net::Error&) {
  stopActivity();
}

void QVExplainDetailViewController::stopActivity() {
  if (!activity_) return;
  activity_->stopAnimating();
  activity_->setHidden(true);
}
