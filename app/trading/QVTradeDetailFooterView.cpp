/*
 * Builds a bar of three buttons and switches its look between on and off. One index ties the
 * titles, icons, tags and buttons_ together, so their orders must agree. A tap goes through
 * selectBtn to the owner's block, which tells the actions apart by tag. setActionsEnabled
 * dereferences the buttons made in initialize and therefore has to come after it.
 */
#include "app/trading/QVTradeDetailFooterView.h"

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

namespace {

const QStringList kTitles{QStringLiteral("加/减仓"), QStringLiteral("平仓"),
                          QStringLiteral("止盈/止损")};
const QStringList kImages{QStringLiteral("guide_ico_add"), QStringLiteral("guide_ico_sell"),
                          QStringLiteral("guide_ico_lead")};

QColor systemGrey() {
  return QColor::fromRgbF(0.5, 0.5, 0.5);
}

}  // namespace

QVTradeDetailFooterView::QVTradeDetailFooterView(const QRectF& frame) : ui::View(frame) {}

QVTradeDetailFooterView::~QVTradeDetailFooterView() = default;

void QVTradeDetailFooterView::initialize() {
  ui::View::initialize();
  setBackgroundColor(systemGrey());
  // The geometry is worked out once, from the screen's width and the height of the frame held at
  // this moment. The frame needs its height before this runs: the default empty one gives buttons
  // of zero height.
  const double width = rt::Device::current().screenSize().width();
  const double third = width / 3;
  const double height = frame().height();

  auto topLine = ui::View::create<ui::View>(QRectF(0, 0, width, 0.5));
  topLine->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#bababa")));
  addSubview(topLine);

  for (int i = 0; i < 3; ++i) {
    auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
    // Index 0 gives kAddTag, 1 gives kCloseTag and 2 gives kStopTag, so reordering the titles or
    // icons would attach them to another action.
    button->setTag(kAddTag + i);
    button->setBackgroundColor(Qt::transparent);
    button->setTitle(kTitles[i], ui::ControlState::Normal);
    button->setTitleColor(Qt::white, ui::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::system(15));
    button->setTitleEdgeInsets({0, 0, 0, -5});
    button->setImageEdgeInsets({0, -5, 0, 0});
    button->setImage(gfx::Image::named(kImages[i] + QStringLiteral("_no")),
                     ui::ControlState::Normal);
    button->setFrame(QRectF(i * third, 0, third, height));
    addSubview(button);
    QVBind::control(*button, ui::ControlEvent::TouchUpInside, this,
                    &QVTradeDetailFooterView::selectBtn);
    buttons_[i] = button;
  }
  for (int i = 1; i < 3; ++i) {
    // On a bar 375 wide and 50 high the dividers stand at x 125 and 250, from y 9 to 41.
    auto divider = ui::View::create<ui::View>(QRectF(i * third, (height - 32) / 2, 0.5, 32));
    divider->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
    addSubview(divider);
  }
}

void QVTradeDetailFooterView::selectBtn(ui::Control& button) {
  // actionsEnabled_ is not consulted here; taps are held back by the buttons' own interaction
  // flag.
  if (selectBlock_) selectBlock_(button.tag());
}

void QVTradeDetailFooterView::setActionsEnabled(bool enabled) {
  actionsEnabled_ = enabled;
  setBackgroundColor(enabled ? QVTool::colorWithHexString(QStringLiteral("#ec3627"))
                             : systemGrey());
  for (int i = 0; i < 3; ++i) {
    ui::Button& button = *buttons_[i];
    button.setTitleColor(enabled ? QColor::fromRgbF(2.0 / 3, 2.0 / 3, 2.0 / 3) : QColor(Qt::white),
                         ui::ControlState::Highlighted);
    button.setImage(gfx::Image::named(enabled ? kImages[i] : kImages[i] + QStringLiteral("_no")),
                    ui::ControlState::Normal);
    // Set on each button and not on the footer, which keeps receiving touches itself.
    button.setUserInteractionEnabled(enabled);
  }
}
