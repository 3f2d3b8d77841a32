/*
 * Builds a row of three title buttons with a marker image and reports which one is chosen. A tap
 * runs that button's select method, which hands a fixed number to setVcType; this one method
 * restyles the titles, moves the marker and tells the owner through selectBlock_. The last applied
 * number is kept so that repeats can be dropped. setVcType works on the buttons that initialize
 * makes, so it may only be called after that.
 */
#include "app/trading/QVTransactionSegmentView.h"

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVStoryboardRegistry.h"
#include "app/trading/QVTradingInterfaceFiles.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

std::shared_ptr<QVTransactionSegmentView> QVTransactionSegmentView::init() {
  auto view = QVStoryboardRegistry::shared().loadInterfaceFile<QVTransactionSegmentView>(
      QVTradingInterfaceFiles::kSegmentView);
  // The mark differs from 0, the value vcType_ starts with, so a first choice of type 0 is still
  // applied and not taken for a repeat.
  if (view) view->lastType_ = kNothingApplied;
  return view;
}

QVTransactionSegmentView::QVTransactionSegmentView(const QRectF& frame)
    : ui::View(frame.isEmpty() ? QRectF(0, 0, rt::Device::current().screenSize().width(), 44)
                               : frame) {}

QVTransactionSegmentView::~QVTransactionSegmentView() = default;

void QVTransactionSegmentView::initialize() {
  ui::View::initialize();
  setBackgroundColor(QVTool::redColor());
  const double third = frame().width() / 3;
  const QString titles[] = {QStringLiteral("持仓"), QStringLiteral("交易"), QStringLiteral("账户")};
  void (QVTransactionSegmentView::*actions[])() = {&QVTransactionSegmentView::selectPositionBtn,
                                                   &QVTransactionSegmentView::selectTransactionBtn,
                                                   &QVTransactionSegmentView::selectAccountBtn};
  std::weak_ptr<ui::Button>* outlets[] = {&positionBtn_, &trasactionBtn_, &accountBtn_};
  // The three arrays run in parallel, so title, action and outlet of a button share one index. On
  // a 375-point width each button is 125 wide, at x = 0, 125 and 250.
  for (int i = 0; i < 3; ++i) {
    auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
    button->setTitle(titles[i], ui::ControlState::Normal);
    button->setTitleColor(QVTool::colorWithHexString(QStringLiteral("#ffc5c5")),
                          ui::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::system(16));
    button->setFrame(QRectF(i * third, 0, third, frame().height()));
    // The outlets are weak and the view tree owns the buttons, so each must be added before the
    // loop's own pointer to it goes out of scope.
    addSubview(button);
    QVBind::control(*button, ui::ControlEvent::TouchUpInside, this, actions[i]);
    *outlets[i] = button;
  }
  // Added last, so the marker lies above the buttons; it gets its constraints only with the first
  // applied type.
  addSubview(markImageView());
}

std::shared_ptr<ui::ImageView> QVTransactionSegmentView::markImageView() {
  if (!markImageView_)
    markImageView_ =
        ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("fun_ico_tri")));
  return markImageView_;
}

void QVTransactionSegmentView::selectPositionBtn() {
  setVcType(0);
}

// The types are not the button indices: no button sends 1, and setVcType(1) would leave all three
// titles pale.
void QVTransactionSegmentView::selectTransactionBtn() {
  setVcType(2);
}

void QVTransactionSegmentView::selectAccountBtn() {
  setVcType(3);
}

void QVTransactionSegmentView::setVcType(long type) {
  if (type == lastType_) return;
  vcType_ = type;
  const QColor chosen = Qt::white;
  const QColor other = QVTool::colorWithHexString(QStringLiteral("#ffc5c5"));
  positionBtn()->setTitleColor(type == 0 ? chosen : other, ui::ControlState::Normal);
  trasactionBtn()->setTitleColor(type == 2 ? chosen : other, ui::ControlState::Normal);
  accountBtn()->setTitleColor(type == 3 ? chosen : other, ui::ControlState::Normal);
  const auto under = type == 0 ? positionBtn() : type == 2 ? trasactionBtn() : accountBtn();
  // Remaking drops the earlier constraints; otherwise the marker would stay tied to the centre of
  // the previous button as well.
  markImageView()->remakeConstraints([&under](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(16, 6.5));
    make.bottom().equalTo(0);
    make.centerX().equalTo(*under);
  });
  // Inside the block vcType() already returns the new type.
  if (selectBlock_) selectBlock_(type);
  lastType_ = type;
}
