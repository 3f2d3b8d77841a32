#pragma once

#include <functional>
#include <memory>

#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/views/view_controller.h"

namespace ui {
class Button;
}

// The first-run pages: three full-screen pictures ("qv_guide_1" to "qv_guide_3") side by side
// in a paging scroll view, with the status bar hidden. Settling on the third page makes the
// start button "马上开始" once (top right of the third picture, (W − 120, 20, 100, W/320 · 24),
// fading in over 1 s); a tap on it runs `operation`.
class QVNewFeatureController : public ui::ViewController, public ui::ScrollViewDelegate {
 public:
  static constexpr int kLastPageTag = 1000;
  static constexpr int kPageCount = 3;

  const std::function<void()>& operation() const { return operation_; }
  void setOperation(std::function<void()> operation) { operation_ = std::move(operation); }

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  // The start button, once made.
  const std::shared_ptr<ui::Button>& clickBtn() const { return clickBtn_; }

  // Runs `operation`.
  void getIntoMainView();

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 private:
  void addNewFeatureImageView();
  void showStartButton(ui::View& lastPage);

  std::function<void()> operation_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::Button> clickBtn_;
};
