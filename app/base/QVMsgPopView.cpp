#include "app/base/QVMsgPopView.h"

#include "app/base/MsgCalculate.h"
#include "app/base/QVUnreadBadge.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr double kRightInset = 37;  // 30 wide, 7 from the screen's right edge

}  // namespace

QRectF QVMsgPopView::fixedFrame() {
  const double width = rt::Device::current().screenSize().width();
  return QRectF(width - kRightInset, 1, 30, 31.5);
}

void QVMsgPopView::initialize() {
  setFrame(fixedFrame());

  auto msgView = View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("home_ico_new_nor")));
  addSubview(msgView);
  msgView->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(0);
    make.bottom().equalTo(0);
  });
  msgView_ = msgView;

  auto popView = View::create<ui::ImageView>();
  addSubview(popView);
  popView->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*msgView, ui::LayoutAttribute::Right);
    make.centerY().equalTo(*msgView, ui::LayoutAttribute::Top);
  });
  popView_ = popView;

  auto label = View::create<ui::Label>();
  label->setFont(gfx::Font::system(11));
  label->setTextColor(QVTool::redColor());
  addSubview(label);
  label->makeConstraints([&](ui::ConstraintMaker& make) { make.center().equalTo(*popView); });
  unReadLabel_ = label;

  auto button = View::create<ui::Button>(ui::ButtonType::Custom);
  addSubview(button);
  button->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  button_ = button;

  msgCountDidUpdate();
  QVBind::notification(QVNotes::MessageCountDidUpdate, this, &QVMsgPopView::msgCountDidUpdate);
}

void QVMsgPopView::frameDidChange() {
  const QRectF fixed = fixedFrame();
  if (frame() != fixed) setFrame(fixed);
}

void QVMsgPopView::msgCountDidUpdate() {
  const QVUnreadBadge badge = QVUnreadBadge::forCount(MsgCalculate::messageCount());
  const bool shown = badge.shown();
  if (const auto popView = popView_.lock()) {
    popView->setImage(shown ? gfx::Image::named(badge.image(QStringLiteral("home_pto_di"),
                                                            QStringLiteral("home_ico_new_03")))
                            : gfx::Image());
    popView->setHidden(!shown);
  }
  if (const auto label = unReadLabel_.lock()) {
    label->setText(badge.text);
    label->setHidden(!shown);
  }
}
