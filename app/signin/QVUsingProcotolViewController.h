#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "platform/ui/web/web_view.h"

namespace ui {
class ActivityIndicatorView;
}

// The user agreement ("阔维用户使用协议"): the web host's "/live_useragreement" in a web view
// that is the page's own view, loaded again each time the page has come on screen, with a
// spinner while it loads; a failed load shows "亲,您的网络不给力哦" and leaves the page as it
// was.
class QVUsingProcotolViewController : public QVViewController, public ui::WebViewDelegate {
 public:
  static constexpr char kDocumentPath[] = "/live_useragreement";

  std::shared_ptr<ui::WebView> webView() const { return webView_.lock(); }
  std::shared_ptr<ui::ActivityIndicatorView> activity() const { return activity_.lock(); }

  void showActivity();
  void hidenActivity();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Overridden from ui::WebViewDelegate:
  void webViewDidStartLoad(ui::WebView& view) override;
  void webViewDidFinishLoad(ui::WebView& view) override;
  void webViewDidFailLoad(ui::WebView& view, const net::Error& error) override;

 protected:
  void loadView() override;

 private:
  std::weak_ptr<ui::WebView> webView_;
  std::weak_ptr<ui::ActivityIndicatorView> activity_;
};
