/*
 * Shows a title, a message and a button per action, either as a centred box or as a sheet at the
 * bottom. The controller holds the texts and actions; Content turns them into views, places them
 * at layout, and is rebuilt whole when one changes after loading. Buttons and the dimmed area
 * report back to press(), which lets one press through, dismisses the alert and passes the
 * action's handler along as the completion. The animator from Transitions moves the panels of that
 * same Content, so the view must be loaded and laid out before a transition starts.
 */
#include "platform/ui/controllers/alert_controller.h"

#include <QPainter>
#include <algorithm>

#include "platform/graphics/font.h"
#include "platform/graphics/image_context.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/ui/controllers/transitioning.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"

namespace ui {

namespace {

// The alert's width is fixed, while a sheet takes the width of the view less kSheetMargin on both
// sides.
constexpr double kAlertWidth = 270;
constexpr double kAlertButtonHeight = 44;
constexpr double kSheetButtonHeight = 57;
constexpr double kSheetMargin = 8;
constexpr double kCornerRadius = 13;
constexpr double kHairline = 0.5;
constexpr double kTransitionDuration = 0.25;
// The last number is the alpha: 102 of 255 lays 40 percent black over what is behind.
const QColor kDimColor(0, 0, 0, 102);
const QColor kPanelColor(250, 250, 250);
const QColor kSeparatorColor(219, 219, 223);
const QColor kHighlightColor(222, 222, 226);
const QColor kActionColor(0, 122, 255);
const QColor kDestructiveColor(255, 59, 48);
const QColor kDisabledColor(160, 160, 166);
const QColor kSheetHeaderColor(143, 142, 148);

// One pixel is enough for a plain colour, which looks the same at whatever size it is drawn.
gfx::Image plainImage(const QColor& color) {
  gfx::ImageContext context(QSizeF(1, 1), false, 1);
  context.painter().fillRect(QRectF(0, 0, 1, 1), color);
  return context.end();
}

}  // namespace

// --- AlertAction

std::shared_ptr<AlertAction> AlertAction::create(const QString& title, Style style,
                                                 Handler handler) {
  return std::make_shared<AlertAction>(title, style, std::move(handler));
}

AlertAction::AlertAction(QString title, Style style, Handler handler)
    : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

// --- The views

class AlertController::Content : public View {
 public:
  // shared_from_this needs a controller that a shared pointer already owns, so a Content cannot be
  // made in the controller's constructor; loadView makes it.
  Content(AlertController& controller, const QRectF& frame)
      : View(frame),
        controller_(std::static_pointer_cast<AlertController>(controller.shared_from_this())) {}

  std::shared_ptr<View> dim;
  std::shared_ptr<View> panel;        // the alert's box, or the sheet's upper group
  std::shared_ptr<View> cancelPanel;  // the sheet's cancel group

  // Can run any number of times: it throws the old views away and makes new ones from the
  // controller's present state. Frames are set later, in layoutSubviews.
  void build() {
    // Iterates over a copy, since removing a view changes the list of subviews.
    for (const auto& subview : std::vector(subviews()))
      subview->removeFromSuperview();
    title_.reset();
    message_.reset();
    buttons_.clear();
    cancelButton_.reset();
    // Layout tests these pointers to see which parts exist, so one left from an earlier build
    // would be placed again.
    cancelPanel.reset();
    separators_.clear();
    const auto controller = controller_.lock();
    if (!controller) return;
    const bool sheet = controller->style_ == Style::ActionSheet;
    dim = View::create<View>();
    dim->setBackgroundColor(kDimColor);
    addSubview(dim);
    panel = roundedPanel();
    addSubview(panel);
    const QString title = controller->title();
    const QString message = controller->message_;
    // An empty text gets no label at all; layout takes a null label to mean that part of the
    // header is absent.
    if (!title.isEmpty()) {
      title_ = View::create<Label>();
      title_->setFont(sheet ? gfx::Font::bold(13) : gfx::Font::bold(17));
      title_->setTextColor(sheet ? kSheetHeaderColor : QColor(Qt::black));
      title_->setText(title);
    }
    if (!message.isEmpty()) {
      message_ = View::create<Label>();
      message_->setFont(gfx::Font::system(13));
      message_->setTextColor(sheet ? kSheetHeaderColor : QColor(Qt::black));
      message_->setText(message);
    }
    for (const auto& label : {title_, message_}) {
      if (!label) continue;
      label->setNumberOfLines(0);
      label->setTextAlignment(gfx::TextAlignment::Center);
      panel->addSubview(label);
    }
    const auto& actions = controller->actions_;
    for (std::size_t i = 0; i < actions.size(); ++i) {
      const auto& action = actions[i];
      const bool cancel = action->style() == AlertAction::Style::Cancel;
      auto button = View::create<Button>(ButtonType::Custom);
      const double size = sheet ? 20 : 17;
      button->titleLabel()->setFont(cancel ? gfx::Font::bold(size) : gfx::Font::system(size));
      button->setTitle(action->title(), ControlState::Normal);
      button->setTitleColor(
          action->style() == AlertAction::Style::Destructive ? kDestructiveColor : kActionColor,
          ControlState::Normal);
      button->setTitleColor(kDisabledColor, ControlState::Disabled);
      button->setBackgroundImage(plainImage(kHighlightColor), ControlState::Highlighted);
      // The state is copied at build time, which is why press() asks the action again.
      button->setEnabled(action->isEnabled());
      // The controller owns this view and so the button; a strong pointer in the button's callback
      // would close a cycle.
      std::weak_ptr<ViewController> weak = controller;
      // The index stays right because addAction appends, leaving earlier positions unchanged.
      const int index = static_cast<int>(i);
      button->addTarget(ControlEvent::TouchUpInside, [weak, index](Control&, const Event*) {
        if (const auto locked = weak.lock()) static_cast<AlertController&>(*locked).press(index);
      });
      // The sheet's cancel button sits in a panel of its own and stays out of buttons_. In an
      // alert it joins the others, flagged so that layoutAlert can order it.
      if (sheet && cancel) {
        cancelPanel = roundedPanel();
        cancelPanel->addSubview(button);
        addSubview(cancelPanel);
        cancelButton_ = button;
      } else {
        panel->addSubview(button);
        buttons_.push_back({button, cancel});
      }
    }
    // Only a sheet reacts to a tap beside it; an alert has to be answered with a button.
    if (sheet) {
      std::weak_ptr<ViewController> weak = controller;
      dim->addGestureRecognizer(
          std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer& r) {
            const auto locked = weak.lock();
            if (locked && r.state() == GestureRecognizer::State::Ended) {
              static_cast<AlertController&>(*locked).dimmingTapped();
            }
          }));
    }
  }

  void layoutSubviews() override {
    const auto controller = controller_.lock();
    // Before the first build there is no panel to place.
    if (!controller || !panel) return;
    const QRectF area = bounds();
    dim->setFrame(area);
    // Separators are made afresh in each layout, since their number and places depend on the
    // header and the buttons. Without this removal they would pile up.
    for (const auto& separator : separators_)
      separator->removeFromSuperview();
    separators_.clear();
    if (controller->style_ == Style::Alert) {
      layoutAlert(area);
    } else {
      layoutSheet(area);
    }
  }

 private:
  struct Placed {
    std::shared_ptr<Button> button;
    bool cancel;
  };

  static std::shared_ptr<View> roundedPanel() {
    auto view = View::create<View>();
    view->setBackgroundColor(kPanelColor);
    view->layer().setCornerRadius(kCornerRadius);
    // The buttons and their highlight images are rectangular; clipping cuts them to the panel's
    // round corners.
    view->setClipsToBounds(true);
    return view;
  }

  void separator(View& parent, const QRectF& frame) {
    auto line = View::create<View>(frame);
    line->setBackgroundColor(kSeparatorColor);
    // The line lies over the edge of a button, and must let touches through to it.
    line->setUserInteractionEnabled(false);
    parent.addSubview(line);
    separators_.push_back(line);
  }

  // Title and message from `top`, `width` wide with `inset` at the sides; answers the bottom.
  double layoutHeader(double top, double width, double inset, double gap) {
    double y = top;
    bool first = true;
    for (const auto& label : {title_, message_}) {
      if (!label) continue;
      // The gap goes between the two labels only, so a lone title or message gets no extra space.
      if (!first) y += gap;
      first = false;
      const QSizeF size = label->sizeThatFits(QSizeF(width - 2 * inset, 0));
      label->setFrame(QRectF(inset, y, width - 2 * inset, size.height()));
      y += size.height();
    }
    return y;
  }

  void layoutAlert(const QRectF& area) {
    const bool header = title_ || message_;
    // y runs down the panel and ends up as its height. A title 20 high and a message 32 high give
    // 20 + 20 + 4 + 32 = 76, plus 20 below makes 96; without a header the buttons start at 0.
    double y = header ? layoutHeader(20, kAlertWidth, 16, 4) + 20 : 0;
    // Two buttons side by side (cancel first); otherwise stacked with cancel last.
    std::vector<Placed> order = buttons_;
    // Elements for which the test holds go first, and the order of adding is kept within each
    // group. OK, Cancel becomes Cancel, OK; OK, Cancel, Delete becomes OK, Delete, Cancel.
    std::stable_partition(order.begin(), order.end(), [&](const Placed& p) {
      return order.size() == 2 ? p.cancel : !p.cancel;
    });
    if (order.size() == 2) {
      const double half = kAlertWidth / 2;
      if (header) separator(*panel, QRectF(0, y, kAlertWidth, kHairline));
      order[0].button->setFrame(QRectF(0, y, half, kAlertButtonHeight));
      order[1].button->setFrame(QRectF(half, y, half, kAlertButtonHeight));
      // Added after the buttons so that it is drawn over their shared edge.
      separator(*panel, QRectF(half, y, kHairline, kAlertButtonHeight));
      y += kAlertButtonHeight;
    } else {
      for (std::size_t i = 0; i < order.size(); ++i) {
        // Without a header the first button touches the panel's top edge and needs no line above
        // it.
        if (header || i > 0) separator(*panel, QRectF(0, y, kAlertWidth, kHairline));
        order[i].button->setFrame(QRectF(0, y, kAlertWidth, kAlertButtonHeight));
        y += kAlertButtonHeight;
      }
    }
    // Comes last because the box is centred by its height, which is known only now.
    panel->setFrame(
        QRectF(area.center().x() - kAlertWidth / 2, area.center().y() - y / 2, kAlertWidth, y));
  }

  void layoutSheet(const QRectF& area) {
    const double width = area.width() - 2 * kSheetMargin;
    const bool header = title_ || message_;
    // The header is at least 44 high: a single label of 12 gives 14 + 12 + 14 = 40 and is raised
    // to 44.
    double y = header ? std::max(layoutHeader(14, width, 16, 2) + 14, 44.0) : 0;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      if (header || i > 0) separator(*panel, QRectF(0, y, width, kHairline));
      buttons_[i].button->setFrame(QRectF(0, y, width, kSheetButtonHeight));
      y += kSheetButtonHeight;
    }
    // The panels are stacked upwards from the lower margin, so the cancel panel is placed first.
    double bottom = area.bottom() - kSheetMargin;
    if (cancelPanel) {
      cancelPanel->setFrame(
          QRectF(kSheetMargin, bottom - kSheetButtonHeight, width, kSheetButtonHeight));
      cancelButton_->setFrame(QRectF(0, 0, width, kSheetButtonHeight));
      // Moves the lower edge up by 57 + 8 = 65, which leaves a margin between the two panels.
      bottom -= kSheetButtonHeight + kSheetMargin;
    }
    panel->setFrame(QRectF(kSheetMargin, bottom - y, width, y));
    // A sheet with nothing but a cancel action has an empty upper panel, which is hidden.
    panel->setHidden(y <= 0);
  }

  // Weak, because the controller owns this view through content_.
  std::weak_ptr<AlertController> controller_;
  std::shared_ptr<Label> title_;
  std::shared_ptr<Label> message_;
  std::vector<Placed> buttons_;
  std::shared_ptr<Button> cancelButton_;
  std::vector<std::shared_ptr<View>> separators_;
};

// --- The transitions: the alert fades in (its box from a little larger), the sheet rises.

class AlertController::Transitions : public ViewControllerTransitioningDelegate {
 public:
  // Serves both directions: presenting runs from the start state to the end state, dismissing goes
  // back to the start state.
  class Animator : public ViewControllerAnimatedTransitioning {
   public:
    explicit Animator(bool presenting) : presenting_(presenting) {}
    double transitionDuration(const TransitionContext& context) const override {
      return context.isAnimated() ? kTransitionDuration : 0;
    }
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override {
      // The alert is the arriving controller when presented and the departing one when dismissed.
      const auto controller = std::dynamic_pointer_cast<AlertController>(
          context->viewControllerForKey(presenting_ ? TransitionKey::To : TransitionKey::From));
      const auto container = context->containerView();
      if (!controller || !container) {
        // The transition has to be reported complete even when there is nothing to animate, or its
        // caller would go on waiting.
        context->completeTransition(true);
        return;
      }
      const auto view = controller->view();
      // Read after view(), because content_ is only set once loadView has run.
      const auto& content = controller->content_;
      if (presenting_) {
        view->setFrame(context->finalFrameForViewController(*controller));
        container->addSubview(view);
        // The panels need their frames before the transforms below are applied, and build() leaves
        // them without any.
        view->layoutIfNeeded();
      }
      const bool sheet = controller->style_ == Style::ActionSheet;
      // The view's full height is enough to push both panels below its lower edge, wherever they
      // lie.
      const double drop = view->bounds().height();
      auto moved = [&](const std::shared_ptr<View>& part, double dy) {
        // cancelPanel is null in an alert, and in a sheet without a cancel action.
        if (part) part->setTransform(AffineTransform::makeTranslation(0, dy));
      };
      // The hidden state: where presenting begins and dismissing ends.
      auto start = [&] {
        view->setAlpha(0);
        if (sheet) {
          moved(content->panel, drop);
          moved(content->cancelPanel, drop);
        } else {
          content->panel->setTransform(AffineTransform::makeScale(1.15, 1.15));
        }
      };
      auto end = [&] {
        view->setAlpha(1);
        moved(content->panel, 0);
        moved(content->cancelPanel, 0);
        // Identity undoes the alert's scaling as well as the sheet's shift, so one end state
        // serves both styles.
        content->panel->setTransform(AffineTransform::identity());
      };
      // Set without animation, so that the fade and the movement have a place to start from.
      if (presenting_) performWithoutAnimation(start);
      // Capturing the context keeps it alive until the animation has finished.
      const auto finish = [context](bool) { context->completeTransition(true); };
      if (!context->isAnimated()) {
        // Without animation the final state of the direction is set directly and completion is
        // reported at once.
        presenting_ ? end() : start();
        finish(true);
        return;
      }
      animate(
          kTransitionDuration, 0, AnimationOptions::CurveEaseOut,
          [&] { presenting_ ? end() : start(); }, finish);
    }

   private:
    bool presenting_;
  };

  std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForPresentedController(
      ViewController&, ViewController&, ViewController&) override {
    return std::make_shared<Animator>(true);
  }
  std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForDismissedController(
      ViewController&) override {
    return std::make_shared<Animator>(false);
  }
};

// --- AlertController

std::shared_ptr<AlertController> AlertController::create(const QString& title,
                                                         const QString& message, Style style) {
  return ViewController::create<AlertController>(title, message, style);
}

AlertController::AlertController(const QString& title, const QString& message, Style style)
    : message_(message), style_(style) {
  ViewController::setTitle(title);
}

AlertController::~AlertController() = default;

void AlertController::initialize() {
  // The controller keeps its own pointer to the delegate, so the delegate lasts as long as the
  // controller does.
  transitions_ = std::make_shared<Transitions>();
  setModalPresentationStyle(ModalPresentationStyle::Custom);
  setTransitioningDelegate(transitions_);
}

// Texts and actions set before this point were merely stored, and build() picks them all up here.
// Later changes find content_ set and rebuild it.
void AlertController::loadView() {
  content_ =
      View::create<Content>(*this, QRectF(QPointF(0, 0), rt::Device::current().screenSize()));
  content_->build();
  setView(content_);
}

void AlertController::setTitle(const QString& title) {
  ViewController::setTitle(title);
  // Before loading there is nothing to rebuild; loadView will read the title.
  if (content_) content_->build();
}

void AlertController::setMessage(const QString& message) {
  message_ = message;
  if (content_) content_->build();
}

// Answers false and changes nothing for a null action or a second cancel action.
bool AlertController::addAction(std::shared_ptr<AlertAction> action) {
  if (!action) {
    rt::logWarning(QStringLiteral("alert: no action to add"));
    return false;
  }
  // Content has room for one cancel panel in a sheet, and dimmingTapped stops at the first cancel
  // action, so a second one is refused.
  if (action->style() == AlertAction::Style::Cancel &&
      std::any_of(actions_.begin(), actions_.end(),
                  [](const auto& a) { return a->style() == AlertAction::Style::Cancel; })) {
    rt::logWarning(QStringLiteral("alert: an alert has at most one cancel action"));
    return false;
  }
  actions_.push_back(std::move(action));
  if (content_) content_->build();
  return true;
}

void AlertController::press(int index) {
  // pressed_ stops a second tap, on this or another button, from starting another dismissal while
  // the first is under way.
  if (pressed_ || index < 0 || index >= static_cast<int>(actions_.size())) return;
  const auto action = actions_[static_cast<std::size_t>(index)];
  // Tested before pressed_ is set, so that a press on a disabled action does not use up the single
  // press.
  if (!action->isEnabled()) return;
  pressed_ = true;
  // The observer or the dismissal may release the last other reference to the controller, which is
  // still needed until this method returns.
  const auto keep = shared_from_this();
  // The observer hears of the press before the dismissal starts; the action's own handler waits
  // for the completion.
  if (pressObserver_) pressObserver_(index);
  // The completion holds the action itself and not the controller, so the handler can run even if
  // the controller is gone by then.
  dismissViewControllerAnimated(true, [action] {
    if (action->handler_) action->handler_(*action);
  });
}

// A tap beside the sheet counts as pressing cancel, so that action's handler runs too. Without a
// cancel action the tap does nothing and the sheet stays.
void AlertController::dimmingTapped() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i]->style() == AlertAction::Style::Cancel) {
      press(static_cast<int>(i));
      return;
    }
  }
}

}  // namespace ui
