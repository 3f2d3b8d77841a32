#pragma once

#include <memory>

#include "platform/ui/views/view_controller.h"

namespace ui {
class WebView;
}

struct QVBanner;

// A web banner's page: the banner's `link` in a web view that is the whole page, titled by the
// banner's `title`. It shows no spinner and no error; an address that is not http or https
// loads nothing.
class QVBannerHTMLLinkViewController : public ui::ViewController {
 public:
  const std::shared_ptr<QVBanner>& banner() const { return banner_; }
  // Set before the page is pushed.
  void setBanner(std::shared_ptr<QVBanner> banner) { banner_ = std::move(banner); }
  std::shared_ptr<ui::WebView> webView() const { return webView_.lock(); }

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 protected:
  void loadView() override;

 private:
  std::shared_ptr<QVBanner> banner_;
  std::weak_ptr<ui::WebView> webView_;
};
