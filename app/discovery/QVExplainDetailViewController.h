#pragma once

#include <QString>
#include <memory>

#include "platform/ui/views/view_controller.h"
#include "platform/ui/web/web_view.h"

namespace ui {
class ActivityIndicatorView;
}

// One document on a white page: the address in `detailUrl` in a web view filling the page, a
// grey spinner in its middle until the load finishes or fails. Each appearance logs a screen
// view named by the navigation title. Leaving the page (its release) deletes every cookie of
// the web pages' shared store, whoever set them; the API's token is no cookie and stays.
class QVExplainDetailViewController : public ui::ViewController, public ui::WebViewDelegate {
 public:
  ~QVExplainDetailViewController() override;

  const QString& detailUrl() const { return detailUrl_; }
  // Set before the page is pushed; the opener sets the navigation title too.
  void setDetailUrl(const QString& detailUrl) { detailUrl_ = detailUrl; }
  std::shared_ptr<ui::WebView> webView() const { return webView_; }
  std::shared_ptr<ui::ActivityIndicatorView> activity() const { return activity_; }

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Overridden from ui::WebViewDelegate:
  void webViewDidFinishLoad(ui::WebView& view) override;
  void webViewDidFailLoad(ui::WebView& view, const net::Error& error) override;

 private:
  void stopActivity();

  QString detailUrl_;
  std::shared_ptr<ui::WebView> webView_;
  std::shared_ptr<ui::ActivityIndicatorView> activity_;
};
