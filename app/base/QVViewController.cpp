#include "app/base/QVViewController.h"

#include "app/base/AppDelegate.h"
#include "app/base/QVGuideTour.h"
#include "app/base/QVSizeScale.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVSessionBridge.h"
#include "app/core/widgets/QVLoadingView.h"
#include "app/core/widgets/QVReloadView.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/window.h"

QVViewController::QVViewController() = default;
QVViewController::~QVViewController() = default;

void QVViewController::initialize() {
  ui::ViewController::initialize();
  initializeConfig();
}

void QVViewController::initializeConfig() {
  setExtendedLayoutIncludesOpaqueBars(true);
  renderMode_ = kRenderNone;
  left_ = top_ = right_ = bottom_ = 0;
  pullRefresh_ = false;
}

void QVViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  registerNetworkNote();
  sizeScale_ = QVSizeScale();
}

void QVViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (ui::NavigationController* navigation = navigationController())
    navigation->setNavigationBarHidden(false, true);
}

void QVViewController::viewDidDisappear(bool animated) {
  ui::ViewController::viewDidDisappear(animated);
  QVHUD::dismiss();
}

std::shared_ptr<ui::ViewController> QVViewController::presentationHost() {
  const auto app = AppDelegate::getInstance();
  const auto window = app ? app->window() : nullptr;
  if (auto root = window ? window->rootViewController() : nullptr) return root;
  return ui::ViewController::presentationHost();
}

void QVViewController::showGuideView() {
  const auto& makeTour = QVGuideTour::shared().sharedInstance;
  guideView_ = makeTour ? makeTour() : nullptr;
  const auto app = AppDelegate::getInstance();
  if (guideView_ && app && app->window()) app->window()->addSubview(guideView_);
}

void QVViewController::showSuccessWithText(const QString& text) {
  QVHUD::showSuccessWithStatus(text);
}

void QVViewController::showErrorWithText(const QString& text) {
  QVHUD::showErrorWithStatus(text);
}

// --- Network state

void QVViewController::registerNetworkNote() {
  const void* application = QVSessionBridge::applicationObject();
  using Self = QVViewController;
  if (renderMode_ == kRenderViews) {
    QVBind::notification(QVNotes::NoNetWork, this, &Self::showNoNetWorkView, application);
    QVBind::notification(QVNotes::NetWorkBegin, this, &Self::showNetWorkingView, application);
    QVBind::notification(QVNotes::NetWorkEnd, this, &Self::hideNetWorkingView, application);
    QVBind::notification(QVNotes::NetWorkFaild, this, &Self::showNetWorkFaildView, application);
  } else if (renderMode_ == kRenderMessages) {
    QVBind::notification(QVNotes::NoNetWork, this, &Self::popNoNetWorkSV, application);
    QVBind::notification(QVNotes::NetWorkBegin, this, &Self::popNetWorkingSV, application);
    QVBind::notification(QVNotes::NetWorkEnd, this, &Self::dismissNetWorkingSV, application);
    QVBind::notification(QVNotes::NetWorkFaild, this, &Self::popNetWorkFaildSV, application);
  }
  QVBind::notification(QVNotes::Unauthorized, this, &Self::popToRootViewController, application);
}

std::shared_ptr<QVReloadView> QVViewController::reloadView() {
  if (!reloadView_) reloadView_ = QVReloadView::reloadViewWithClickBlock(nullptr);
  return reloadView_;
}

std::shared_ptr<QVLoadingView> QVViewController::loadingView() {
  if (!loadingView_) loadingView_ = ui::View::create<QVLoadingView>();
  return loadingView_;
}

void QVViewController::showPlaceholder(const std::shared_ptr<ui::View>& placeholder) {
  reloadView()->removeFromSuperview();
  loadingView()->removeFromSuperview();
  view()->addSubview(placeholder);
  placeholder->remakeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(left_);
    make.right().equalTo(-right_);
    make.top().equalTo(top_);
    make.bottom().equalTo(-bottom_);
  });
}

void QVViewController::showNoNetWorkView() {
  if (!pullRefresh_) showPlaceholder(reloadView());
}

void QVViewController::showNetWorkFaildView() {
  if (!pullRefresh_) showPlaceholder(reloadView());
}

void QVViewController::showNetWorkingView() {
  if (!pullRefresh_) showPlaceholder(loadingView());
}

void QVViewController::hidenNoNetWorkView() {
  if (!pullRefresh_) reloadView()->removeFromSuperview();
}

void QVViewController::hideNetWorkFaildView() {
  if (!pullRefresh_) reloadView()->removeFromSuperview();
}

void QVViewController::hideNetWorkingView() {
  if (!pullRefresh_) loadingView()->removeFromSuperview();
}

void QVViewController::popNoNetWorkSV() {
  if (!pullRefresh_) QVHUD::showErrorWithStatus(QStringLiteral("没网"));
}

void QVViewController::popNetWorkingSV() {
  if (!pullRefresh_) QVHUD::showWithStatus(QString());
}

void QVViewController::dismissNetWorkingSV() {
  if (!pullRefresh_) QVHUD::dismiss();
}

void QVViewController::popNetWorkFaildSV() {
  if (!pullRefresh_) QVHUD::showErrorWithStatus(QStringLiteral("失败"));
}
