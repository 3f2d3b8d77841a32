/*
 * Builds a strip with two buttons and reports taps through a single callback. initialize creates
 * the lines and buttons and binds each button to its method, layoutSubviews divides the space by
 * the screen width, and the bound methods pass the click type to clickBlock_.
 */
#include "app/profile/QVMineTableFooterView.h"

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVStoryboardRegistry.h"
#include "app/profile/QVProfileInterfaceFiles.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

namespace {

// Gives both buttons the same look. The highlighted title is the same white at alpha 150 of 255,
// so a press shows as dimming.
std::shared_ptr<ui::Button> footerButton(const QString& title) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitle(title, ui::ControlState::Normal);
  button->setTitleColor(Qt::white, ui::ControlState::Normal);
  button->setTitleColor(QColor(255, 255, 255, 150), ui::ControlState::Highlighted);
  button->titleLabel()->setFont(gfx::Font::system(16));
  return button;
}

}  // namespace

std::shared_ptr<QVMineTableFooterView> QVMineTableFooterView::initWithFrame(const QRectF& frame) {
  auto footer = QVStoryboardRegistry::shared().loadInterfaceFile<QVMineTableFooterView>(
      QVProfileInterfaceFiles::kMineTableFooterView);
  // Without a registered interface file there is no view to size and the caller receives null.
  // Unlike the mine page's cells, the footer has no fallback built in code.
  if (footer) footer->setFrame(frame);
  return footer;
}

QVMineTableFooterView::QVMineTableFooterView(const QRectF& frame) : ui::View(frame) {}

QVMineTableFooterView::~QVMineTableFooterView() = default;

void QVMineTableFooterView::initialize() {
  ui::View::initialize();
  setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#1e1e1e")));
  auto hairline = View::create<ui::View>();
  hairline->setBackgroundColor(QColor(255, 255, 255, 40));
  addSubview(hairline);
  hairline_ = hairline;
  auto divider = View::create<ui::View>();
  divider->setBackgroundColor(QColor(255, 255, 255, 60));
  addSubview(divider);
  divider_ = divider;

  auto recharge = footerButton(QStringLiteral("入金"));
  addSubview(recharge);
  QVBind::control(*recharge, ui::ControlEvent::TouchUpInside, this,
                  &QVMineTableFooterView::recharge);
  recharge_ = recharge;
  auto withdrawal = footerButton(QStringLiteral("出金"));
  addSubview(withdrawal);
  QVBind::control(*withdrawal, ui::ControlEvent::TouchUpInside, this,
                  &QVMineTableFooterView::withdrawal);
  withdrawal_ = withdrawal;
}

void QVMineTableFooterView::layoutSubviews() {
  // The side menu uncovers 7/9 of the screen; the buttons share that part.
  const double uncovered = rt::Device::current().screenSize().width() * 7 / 9;
  // On a screen 360 wide, 280 is uncovered and each button gets 140. The split follows the screen,
  // not the footer's own width, so a wider footer does not push the second button under the
  // covered part.
  const double half = uncovered / 2;
  const double height = bounds().height();
  if (const auto hairline = hairline_.lock())
    hairline->setFrame(QRectF(0, 0, bounds().width(), 0.5));
  // Centred on the boundary between the buttons: with half at 140 it runs from 139.75 to 140.25.
  // It keeps 15 free above and below, so a footer 50 high gets a line of 20.
  if (const auto divider = divider_.lock())
    divider->setFrame(QRectF(half - 0.25, 15, 0.5, height - 30));
  if (const auto button = recharge_.lock()) button->setFrame(QRectF(0, 0, half, height));
  if (const auto button = withdrawal_.lock()) button->setFrame(QRectF(half, 0, half, height));
}

void QVMineTableFooterView::recharge() {
  // Until a block is set, a tap does nothing. The block is called directly, within the handling of
  // the tap.
  if (clickBlock_) clickBlock_(kRecharge);
}

void QVMineTableFooterView::withdrawal() {
  if (clickBlock_) clickBlock_(kWithdrawal);
}
