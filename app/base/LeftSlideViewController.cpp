/*
 * Slides a main page aside, turned in perspective, to uncover a left page that zooms up and loses
 * its dimming. initialize must run first, since it makes the recogniser and the layout that the
 * other methods use. The pages rest in one of two layouts, set by showOpenState and
 * showClosedState, and followFinger computes the values between them during a drag. closed_ holds
 * the last resting state and scalef_ the movement added up in the drag; together they decide where
 * the menu goes when the finger lifts. While the menu is open the main page's subviews take no
 * touches and a tap on it closes the menu.
 */
#include "app/base/LeftSlideViewController.h"

#include <cmath>
#include <numbers>

#include "app/base/HeadViewAlphaDelegate.h"
#include "app/base/QVShellPages.h"
#include "app/core/QVBind.h"
#include "app/core/widgets/UIViewExtension.h"
#include "platform/runtime/device.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/view.h"

namespace {

// The closed values are one end of the drag's interpolation; the other end is zoom 1, the middle
// of the screen and dimming 0.
constexpr double kClosedScale = 0.7;   // the left page's zoom view while closed
constexpr double kDraggedScale = 0.8;  // the main view at the far end of a drag
constexpr double kClosedCenterX = 30;  // the zoom view's centre while closed
constexpr double kClosedDimming = 0.9;
constexpr double kFirstDimming = 0.5;    // until the menu first moves
constexpr double kOpenTurn = -0.35;      // radians about the vertical axis
constexpr double kPerspective = -0.002;  // m34
constexpr double kOpenEdgeSlack = 18;    // the main view counts as open this close to R
constexpr double kThresholdSlack = 40;

QSizeF screen() {
  return rt::Device::current().screenSize();
}

// The main view's layer turned `angle` radians about the vertical axis, in perspective.
void turn(ui::View& view, double angle) {
  ui::Layer& layer = view.layer();
  layer.setShouldRasterize(true);
  layer.setRasterizationScale(rt::Device::current().screenScale());
  ui::Transform3D perspective;
  perspective.m34 = kPerspective;
  layer.setTransform(perspective.rotated(angle, 0, 1, 0));
  // On a screen 360 wide this is 72. The far edge of a full-size view turned by 0.35 lies about
  // 180 * sin(0.35) = 62 behind its middle, so the whole view stays above depth 0.
  layer.setZPosition(screen().width() / 5);
}

}  // namespace

LeftSlideViewController::LeftSlideViewController(std::shared_ptr<ui::ViewController> leftVC,
                                                 std::shared_ptr<ui::ViewController> mainVC)
    : leftVC_(std::move(leftVC)), mainVC_(std::move(mainVC)) {}

// The recognisers live on the main view, which outlives this container when the main
// controller moves into a new one: they go with the container.
LeftSlideViewController::~LeftSlideViewController() {
  // Asking for the view only when it is loaded avoids creating one just to detach from it.
  if (!mainVC_ || !mainVC_->isViewLoaded()) return;
  ui::View& main = *mainVC_->viewIfLoaded();
  if (pan_) main.removeGestureRecognizer(pan_.get());
  if (sideslipTapGes_) main.removeGestureRecognizer(sideslipTapGes_.get());
}

double LeftSlideViewController::travel() {
  const double width = screen().width();
  // R in the drag code: how far the main view moves to open. A screen 360 wide gives 360 - 80 =
  // 280.
  return width - width / 4.5;
}

double LeftSlideViewController::toggleThreshold() {
  // With a travel of 280 a drag must add up to more than 280 / 2 - 40 = 100 to toggle the menu.
  return travel() / 2 - kThresholdSlack;
}

void LeftSlideViewController::initialize() {
  const QSizeF size = screen();
  // shared_from_this needs the container to be held by a shared_ptr already, so this work cannot
  // be done in the constructor. Both page controllers must be non-null.
  const auto self = std::static_pointer_cast<LeftSlideViewController>(shared_from_this());

  pan_ = std::make_shared<ui::PanGestureRecognizer>();
  QVBind::gesture(*pan_, this, &LeftSlideViewController::handlePan);
  // A weak delegate avoids a cycle, as the container itself owns pan_.
  pan_->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self));
  pan_->setCancelsTouchesInView(true);
  mainView().addGestureRecognizer(pan_);

  addChildViewController(leftVC_);
  const auto leftView = leftVC_->view();
  // Hidden until viewWillAppear shows it.
  leftView->setHidden(true);
  view()->addSubview(leftView);

  contentView_ = ui::View::create<ui::View>(leftView->bounds());
  contentView_->setBackgroundColor(Qt::black);
  contentView_->setAlpha(kFirstDimming);
  leftView->addSubview(contentView_);

  const auto minePage = std::dynamic_pointer_cast<QVMinePage>(leftVC_);
  leftTableview_ = minePage ? minePage->zoomView() : nullptr;
  // A left page that is not a QVMinePage, or has no zoom view, is zoomed as a whole, and the
  // dimming view inside it zooms along.
  if (!leftTableview_) leftTableview_ = leftView;
  leftTableview_->setFrame(QRectF(0, 0, size.width(), size.height()));
  leftTableview_->setTransform(ui::AffineTransform::makeScale(kClosedScale, kClosedScale));
  leftTableview_->setCenter(QPointF(kClosedCenterX, size.height() / 2));

  addChildViewController(mainVC_);
  mainView().setFrame(view()->bounds());
  // Added after the left view, so the main view lies on top and covers it while closed.
  view()->addSubview(mainVC_->view());
  closed_ = true;
}

ui::View& LeftSlideViewController::mainView() const {
  return *mainVC_->view();
}

void LeftSlideViewController::viewWillAppear(bool /*animated*/) {
  leftVC_->view()->setHidden(false);
}

ui::InterfaceOrientationMask LeftSlideViewController::supportedInterfaceOrientations() const {
  return ui::InterfaceOrientationMask::Portrait;
}

void LeftSlideViewController::setPanEnabled(bool enabled) {
  // Needs initialize to have run, because pan_ is null until then.
  pan_->setEnabled(enabled);
}

bool LeftSlideViewController::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&,
                                                                  const ui::Touch& touch) {
  const auto touched = touch.view();
  // Only the touched view's own tag counts, not those of its ancestors. This applies to the pan;
  // the tap recogniser is given no delegate here.
  return !(touched && touched->tag() == kIgnoredTag);
}

// --- Open and closed

void LeftSlideViewController::openLeftView() {
  ui::animate(ui::kDefaultAnimationDuration, [this] { showOpenState(); });
  // The state changes here and not in an animation callback, so a drag or tap that follows already
  // sees the new one.
  closed_ = false;
  disableTapButton();
}

void LeftSlideViewController::closeLeftView() {
  ui::animate(ui::kDefaultAnimationDuration, [this] { showClosedState(); });
  closed_ = true;
  removeSingleTap();
}

void LeftSlideViewController::showOpenState() {
  const QSizeF size = screen();
  const double width = size.width();
  // Where a main view scaled as at the far end of a drag has its left edge at R.
  mainView().setCenter(
      QPointF(width + kDraggedScale * width * 0.5 - width / 4.5, size.height() / 2));
  turn(mainView(), kOpenTurn);
  leftTableview_->setCenter(QPointF(width / 2, size.height() / 2));
  leftTableview_->setTransform(ui::AffineTransform::identity());
  contentView_->setAlpha(0);
  tellHeadViewAlpha(0);
}

void LeftSlideViewController::showClosedState() {
  const QSizeF size = screen();
  mainView().setCenter(QPointF(size.width() / 2, size.height() / 2));
  // Identity clears the turn and the drag's scaling together.
  mainView().setTransform3D(ui::Transform3D::identity());
  leftTableview_->setCenter(QPointF(kClosedCenterX, size.height() / 2));
  leftTableview_->setTransform(ui::AffineTransform::makeScale(kClosedScale, kClosedScale));
  contentView_->setAlpha(kClosedDimming);
  tellHeadViewAlpha(1);
}

void LeftSlideViewController::disableTapButton() {
  for (const auto& subview : mainView().subviews())
    subview->setUserInteractionEnabled(false);
  // openLeftView can run twice within one drag event, so an existing recogniser is kept and a
  // second is not added.
  if (sideslipTapGes_) return;
  sideslipTapGes_ = std::make_shared<ui::TapGestureRecognizer>();
  sideslipTapGes_->setNumberOfTapsRequired(1);
  sideslipTapGes_->setCancelsTouchesInView(true);
  QVBind::gesture(*sideslipTapGes_, this, &LeftSlideViewController::handeTap);
  mainView().addGestureRecognizer(sideslipTapGes_);
}

void LeftSlideViewController::removeSingleTap() {
  for (const auto& subview : mainView().subviews())
    subview->setUserInteractionEnabled(true);
  if (!sideslipTapGes_) return;
  mainView().removeGestureRecognizer(sideslipTapGes_.get());
  // Clearing the pointer lets the next opening create a fresh recogniser.
  sideslipTapGes_.reset();
}

void LeftSlideViewController::handeTap(ui::GestureRecognizer& recognizer) {
  if (closed_ || recognizer.state() != ui::GestureRecognizer::State::Ended) return;
  closeLeftView();
  scalef_ = 0;
}

void LeftSlideViewController::tellHeadViewAlpha(double alpha) {
  if (const auto delegate = delegate_.lock()) delegate->headViewAlpha(alpha);
}

// --- Drag

void LeftSlideViewController::handlePan(ui::GestureRecognizer& recognizer) {
  // The cast holds because initialize binds this handler to pan_ alone.
  auto& pan = static_cast<ui::PanGestureRecognizer&>(recognizer);
  const double R = travel();
  const double translation = pan.translationInView(view().get()).x();
  // followFinger sets the translation back to zero, so while the view follows, each call adds only
  // the newest step.
  scalef_ += translation * speedf_;

  const double x = UIViewExtension::x(mainView());
  bool follow = false;
  if (x <= 0 && scalef_ <= 0) {
    scalef_ = 0;  // closed, pulled further left
  } else if (x + kOpenEdgeSlack >= R && scalef_ >= 0) {
    scalef_ = 0;  // open, pulled further right
  } else {
    // Outside 0 to R the view does not follow; the branches below then settle it closed or open.
    follow = x >= 0 && x <= R;
  }

  if (follow) {
    followFinger(pan, translation);
  } else if (x < 0) {
    closeLeftView();
    scalef_ = 0;
  } else if (x + kOpenEdgeSlack > R) {
    openLeftView();
    scalef_ = 0;
  }

  if (pan.state() == ui::GestureRecognizer::State::Ended) {
    // A long enough drag changes the state the menu had when it began; a shorter one returns.
    const bool toggles = std::abs(scalef_) > toggleThreshold();
    // closed_ is left alone while following, so it still tells the state at the start. With a
    // threshold of 100, a closed menu dragged by 120 opens and one dragged by 60 closes again; an
    // open menu dragged by -120 closes.
    const bool open = toggles ? closed_ : !closed_;
    if (open) {
      openLeftView();
    } else {
      closeLeftView();
    }
    scalef_ = 0;
  }
}

void LeftSlideViewController::followFinger(ui::PanGestureRecognizer& pan, double translation) {
  const QSizeF size = screen();
  const double width = size.width();
  const double R = travel();
  ui::View& main = mainView();

  double centerX = main.center().x() + translation * speedf_;
  // Stops the view from going left of its resting place: at width 360 a centre below 178 becomes
  // 180.
  if (centerX < width / 2 - 2) centerX = width / 2;
  main.setCenter(QPointF(centerX, main.center().y()));

  double x = UIViewExtension::x(main);
  // Shrinks evenly from 1 at x = 0 to 0.8 at x = R; halfway, the scale is 0.9.
  const double scale = 1 - (1 - kDraggedScale) * x / R;
  main.setTransform(ui::AffineTransform::makeScale(scale, scale));
  pan.setTranslation(QPointF(0, 0), view().get());

  // Read again because the scaling above can change it, and the values below must match the view
  // as it now stands.
  x = UIViewExtension::x(main);
  // At width 360 and x = 140, half of R, the centre is 30 + 150 / 2 = 105, the zoom 0.85 and the
  // dimming 0.45.
  const double c = kClosedCenterX + (width / 2 - kClosedCenterX) * x / R;
  const double zoom = kClosedScale + (1 - kClosedScale) * x / R;
  leftTableview_->setCenter(QPointF(c, size.height() / 2));
  leftTableview_->setTransform(ui::AffineTransform::makeScale(zoom, zoom));

  // The angle follows c, not x: with R = 280 it runs from about -0.06 at c = 30 to about -0.353 at
  // c = 180, close to kOpenTurn.
  turn(main, kOpenTurn * c / R * std::numbers::pi / 2);

  const double dimming = kClosedDimming - kClosedDimming * x / R;
  contentView_->setAlpha(dimming);
  // The delegate gets the dimming value, at most 0.9 for x from 0 up; showClosedState brings it to
  // the full 1.
  tellHeadViewAlpha(dimming);
}
