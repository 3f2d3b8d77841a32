#pragma once

#include <memory>

#include "app/base/QVViewController.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// The about page, titled "关于阔维" by the settings page. On "#f5f5f5", with k = screen height /
// 667: the logo "set_abo_pto" (230k square, 90k from the top) and the name "set_abo_text" (218k
// × 24k, 283k below the logo's top), both centred; at the bottom, centred, "当前版本 <the
// built-in version>" and under it the host name of the document web host, whose bottom lies 35k
// above the page's bottom. The version's bottom lies 11k above the host name's top.
class QVAboutViewController : public QVViewController {
 public:
  QVAboutViewController();
  ~QVAboutViewController() override;

  std::shared_ptr<ui::ImageView> logoView() const { return logoView_.lock(); }
  std::shared_ptr<ui::ImageView> textImageView() const { return textImageView_.lock(); }
  std::shared_ptr<ui::Label> addressLabel() const { return addressLabel_.lock(); }
  std::shared_ptr<ui::Label> versionLabel() const { return versionLabel_.lock(); }

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

 private:
  std::weak_ptr<ui::ImageView> logoView_;
  std::weak_ptr<ui::ImageView> textImageView_;
  std::weak_ptr<ui::Label> addressLabel_;
  std::weak_ptr<ui::Label> versionLabel_;
};
