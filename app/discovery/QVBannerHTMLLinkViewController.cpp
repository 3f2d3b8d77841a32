/*
 * Makes the web view itself the root view, loads the banner's link once in viewDidLoad and logs a
 * screen view at each appearance; a null banner gives an empty title and an empty address.
 */
#include "app/discovery/QVBannerHTMLLinkViewController.h"

#include "app/api/QVBanner.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/discovery/QVWebDocuments.h"
#include "platform/ui/web/web_view.h"

void QVBannerHTMLLinkViewController::loadView() {
  auto web = ui::View::create<ui::WebView>();
  web->setBackgroundColor(Qt::white);
  // webView_ is weak, so the page's own hold on its root view keeps it alive.
  webView_ = web;
  setView(web);
}

void QVBannerHTMLLinkViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(banner_ ? banner_->title.value_or(QString()) : QString());
  const QString link = banner_ ? banner_->link.value_or(QString()) : QString();
  QVWebDocuments::loadWebAddress(*webView(), QUrl(link), QStringLiteral("bannerH5界面"));
}

void QVBannerHTMLLinkViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("bannerH5界面"));
}
