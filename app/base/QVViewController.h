#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view_controller.h"

namespace ui {
class View;
}

class QVLoadingView;
class QVReloadView;

// The base of most screens.
//
// - Its layout extends under opaque bars too.
// - sizeScale() is the width scale of the screen (QVSizeScale), set when the view loads.
// - Coming into view shows the navigation bar (animated); having gone out of view dismisses the
//   HUD.
// - Every modal presentation it makes is made by the window's root controller (of the
//   application object's window), so it covers the whole interface; without an application
//   object or a root it presents itself.
// - Network-state presentation is opt-in, read once when the view loads: renderMode 10000 shows
//   the reload and loading placeholders within the margins, 20000 shows HUD texts, 0 (the
//   default) nothing; nothing reacts while pullRefresh is set. The observers (and the one of
//   "QV_Unauthorized", which does nothing) accept only the application as sender and end with
//   the screen.
class QVViewController : public ui::ViewController {
 public:
  enum RenderMode { kRenderNone = 0, kRenderViews = 10000, kRenderMessages = 20000 };

  QVViewController();
  ~QVViewController() override;

  double sizeScale() const { return sizeScale_; }

  int renderMode() const { return renderMode_; }
  void setRenderMode(int mode) { renderMode_ = mode; }
  bool isPullRefresh() const { return pullRefresh_; }
  void setPullRefresh(bool pullRefresh) { pullRefresh_ = pullRefresh; }
  // Margins of the placeholders inside the screen's view.
  double left() const { return left_; }
  void setLeft(double left) { left_ = left; }
  double top() const { return top_; }
  void setTop(double top) { top_ = top; }
  double right() const { return right_; }
  void setRight(double right) { right_ = right; }
  double bottom() const { return bottom_; }
  void setBottom(double bottom) { bottom_ = bottom; }

  // The tap-to-reload placeholder (its tap does nothing), made on first use.
  virtual std::shared_ptr<QVReloadView> reloadView();
  // The loading placeholder, made on first use.
  std::shared_ptr<QVLoadingView> loadingView();
  // The guided tour this screen put on the window.
  const std::shared_ptr<ui::View>& guideView() const { return guideView_; }
  void setGuideView(std::shared_ptr<ui::View> guideView) { guideView_ = std::move(guideView); }
  // Puts the guided tour (QVGuideTour) on top of the window.
  void showGuideView();

  void showSuccessWithText(const QString& text);
  void showErrorWithText(const QString& text);

  // --- Network-state reactions (each does nothing while pullRefresh is set).
  void showNoNetWorkView();
  void showNetWorkFaildView();
  void showNetWorkingView();
  void hidenNoNetWorkView();
  void hideNetWorkFaildView();
  void hideNetWorkingView();
  void popNoNetWorkSV();
  void popNetWorkingSV();
  void dismissNetWorkingSV();
  void popNetWorkFaildSV();
  // What a 401 that ended the sign-in does to the screen: nothing.
  virtual void popToRootViewController() {}

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  std::shared_ptr<ui::ViewController> presentationHost() override;

 protected:
  void initialize() override;

 private:
  void initializeConfig();
  void registerNetworkNote();
  // Puts `placeholder` into the view within the margins, in place of both placeholders.
  void showPlaceholder(const std::shared_ptr<ui::View>& placeholder);

  double sizeScale_ = 1;
  int renderMode_ = kRenderNone;
  bool pullRefresh_ = false;
  double left_ = 0;
  double top_ = 0;
  double right_ = 0;
  double bottom_ = 0;
  std::shared_ptr<QVReloadView> reloadView_;
  std::shared_ptr<QVLoadingView> loadingView_;
  std::shared_ptr<ui::View> guideView_;
};
