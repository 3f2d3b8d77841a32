/*
 * Shows one web document and follows its loading with a spinner. loadView makes the web view the
 * page's root, viewDidLoad attaches the delegate and the spinner, and viewDidAppear starts the
 * load whose callbacks show and hide that spinner. The view tree owns both views while the
 * controller holds them weakly, so they are locked before use.
 */
#include "app/signin/QVUsingProcotolViewController.h"

#include <QUrl>

#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVHUD.h"
#include "app/signin/QVSignInFlow.h"
#include "platform/runtime/settings.h"
#include "platform/ui/controls/activity_indicator_view.h"

void QVUsingProcotolViewController::loadView() {
  auto web = ui::View::create<ui::WebView>();
  webView_ = web;
  setView(web);
}

void QVUsingProcotolViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  setTitle(QStringLiteral("阔维用户使用协议"));
  const auto web = webView_.lock();
  web->setBackgroundColor(Qt::white);
  // A weak delegate avoids an ownership cycle, since the controller owns this view.
  // shared_from_this needs the controller to be held by a shared_ptr already.
  web->setDelegate(std::weak_ptr<ui::WebViewDelegate>(
      std::static_pointer_cast<QVUsingProcotolViewController>(shared_from_this())));
  auto spinner = ui::View::create<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
  spinner->setHidden(true);
  web->addSubview(spinner);
  activity_ = spinner;
}

void QVUsingProcotolViewController::viewDidLayoutSubviews() {
  QVViewController::viewDidLayoutSubviews();
  // Centred again at each layout, so the spinner follows a change of the page's size.
  if (const auto spinner = activity_.lock()) spinner->setCenter(view()->bounds().center());
}

void QVUsingProcotolViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("用户使用协议界面"));
}

void QVUsingProcotolViewController::viewDidAppear(bool animated) {
  QVViewController::viewDidAppear(animated);
  // The document path starts with a slash, so resolving replaces the host's whole path: a host
  // ending in "/a/b" still yields "/live_useragreement".
  const QUrl host(rt::settings().webHost);
  if (const auto web = webView_.lock())
    web->loadRequest(host.resolved(QUrl(QString::fromLatin1(kDocumentPath))));
}

void QVUsingProcotolViewController::showActivity() {
  if (const auto spinner = activity_.lock()) {
    spinner->setHidden(false);
    spinner->startAnimating();
  }
}

void QVUsingProcotolViewController::hidenActivity() {
  if (const auto spinner = activity_.lock()) {
    spinner->stopAnimating();
    spinner->setHidden(true);
  }
}

void QVUsingProcotolViewController::webViewDidStartLoad(ui::WebView&) {
  showActivity();
}

void QVUsingProcotolViewController::webViewDidFinishLoad(ui::WebView&) {
  hidenActivity();
}

void QVUsingProcotolViewController::webViewDidFailLoad(ui::WebView&, const net::Error&) {
  hidenActivity();
  QVHUD::showErrorWithStatus(QVSignInFlow::kNoAnswerText);
}
