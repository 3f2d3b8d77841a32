/*
 * Builds a footer of two equal buttons with a line on top and one between them, each button
 * running a block set by the host. Creation makes the subviews without frames, and layoutSubviews
 * places them from the current bounds, so the bar follows a change of size. A tap goes through a
 * member function pointer to makeCall or onlineService, which do nothing while their block is
 * unset.
 */
#include "app/core/widgets/QVInvideBottomView.h"

#include "app/core/QVTool.h"
#include "app/core/widgets/CoreWidgetInterfaceFiles.h"
#include "app/core/widgets/QVStoryboardRegistry.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kHairline = 0.5;
constexpr double kMiddleLineHeight = 25;
// Between the icon and the title.
constexpr double kIconGap = 6;

QColor lineColor() {
  return QVTool::colorWithHexString(QStringLiteral("#e5e5e5"));
}

}  // namespace

std::shared_ptr<QVInvideBottomView> QVInvideBottomView::create() {
  return QVStoryboardRegistry::shared().loadInterfaceFile<QVInvideBottomView>(
      CoreWidgetInterfaceFiles::kInvideBottomView);
}

// An empty frame, meaning a width or height of 0 or less, is replaced as a whole: a frame with a
// position and width but no height loses those too.
QVInvideBottomView::QVInvideBottomView(const QRectF& frame)
    : ui::View(frame.isEmpty() ? QRectF(0, 0, rt::Device::current().screenSize().width(), kHeight)
                               : frame) {}

QVInvideBottomView::~QVInvideBottomView() = default;

// The lines are added after the buttons so that they lie above them; the buttons fill the whole
// bar and would otherwise cover the lines.
void QVInvideBottomView::initialize() {
  setBackgroundColor(Qt::white);
  callButton_ = makeHalf(QStringLiteral("客服热线"), QStringLiteral("invide_tel"),
                         &QVInvideBottomView::makeCall);
  onlineButton_ = makeHalf(QStringLiteral("在线客服"), QStringLiteral("invide_online"),
                           &QVInvideBottomView::onlineService);
  topLine_ = ui::View::create<ui::View>();
  topLine_->setBackgroundColor(lineColor());
  addSubview(topLine_);
  middleLine_ = ui::View::create<ui::View>();
  middleLine_->setBackgroundColor(lineColor());
  addSubview(middleLine_);
}

// The action is passed as a member pointer, so both halves share one setup and differ only in
// title, image and method.
std::shared_ptr<ui::Button> QVInvideBottomView::makeHalf(const QString& title,
                                                         const QString& imageName,
                                                         void (QVInvideBottomView::*action)()) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitle(title, ui::ControlState::Normal);
  button->setTitleColor(QVTool::colorWithHexString(QStringLiteral("#333333")),
                        ui::ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(14));
  button->setImage(gfx::Image::named(imageName), ui::ControlState::Normal);
  // Centred content: a left title inset of 2g moves the title g right and the image g left.
  button->setTitleEdgeInsets({0, kIconGap, 0, 0});
  // With a gap of 6 the title moves 3 to the right and the image 3 to the left, so they stand 6
  // apart and the pair stays centred.
  button->setImageEdgeInsets({0, 0, 0, kIconGap});
  // The footer owns the button: the target must not keep the footer alive.
  button->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                    [this, action](ui::Control&, const ui::Event*) { (this->*action)(); });
  addSubview(button);
  return button;
}

void QVInvideBottomView::layoutSubviews() {
  const QRectF area = bounds();
  const double half = area.width() / 2;
  callButton_->setFrame(QRectF(area.left(), area.top(), half, area.height()));
  onlineButton_->setFrame(QRectF(area.left() + half, area.top(), half, area.height()));
  topLine_->setFrame(QRectF(area.left(), area.top(), area.width(), kHairline));
  middleLine_->setFrame(QRectF(area.left() + half - kHairline / 2,
                               area.top() + (area.height() - kMiddleLineHeight) / 2, kHairline,
                               kMiddleLineHeight));
}

void QVInvideBottomView::makeCall() {
  // A copy: the block may replace itself.
  if (auto block = callBlock_) block();
}

void QVInvideBottomView::onlineService() {
  // Copied for the same reason as in makeCall.
  if (auto block = onlineBlock_) block();
}
