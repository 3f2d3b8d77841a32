/*
 * Draws the account figures of a positions snapshot as labels on a coloured band with a recharge
 * button. initialize creates the labels and the button without frames, layoutSubviews sizes and
 * places them, and setPositions changes the texts and asks for a new layout. layoutSubviews uses
 * these views directly, so initialize has to come first. The view computes nothing beyond the
 * available funds and leaves the recharge action to its owner's block.
 */
#include "app/trading/QVTransactionTopView.h"

#include "app/api/QVPositions.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVStoryboardRegistry.h"
#include "app/trading/QVTradingInterfaceFiles.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

const QString kNoFigure = QStringLiteral("-- --");

// The minus sign of a negative amount follows the dollar sign: −12.5 gives "$-12.50", which the
// available funds show when the margin in use exceeds the account value.
QString dollars(double value) {
  return QStringLiteral("$") + formatFixed(value, 2);
}

// The label has no frame yet; layoutSubviews gives it one that fits its text.
std::shared_ptr<ui::Label> addLabel(ui::View& parent, double size, const QColor& color) {
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::system(size));
  label->setTextColor(color);
  parent.addSubview(label);
  return label;
}

}  // namespace

std::shared_ptr<QVTransactionTopView> QVTransactionTopView::init() {
  return QVStoryboardRegistry::shared().loadInterfaceFile<QVTransactionTopView>(
      QVTradingInterfaceFiles::kTopView);
}

// QRectF counts as empty as soon as its width or height is not positive, so a frame with only an
// origin is replaced as a whole, origin included.
QVTransactionTopView::QVTransactionTopView(const QRectF& frame)
    : ui::View(frame.isEmpty() ? QRectF(0, 0, rt::Device::current().screenSize().width(), kHeight)
                               : frame) {}

QVTransactionTopView::~QVTransactionTopView() = default;

void QVTransactionTopView::initialize() {
  ui::View::initialize();
  setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#e8402f")));
  const QColor pale(255, 255, 255, 200);
  accountCaption_ = addLabel(*this, 13, pale);
  accountCaption_->setText(QStringLiteral("账户资金($)"));
  ratioCaption_ = addLabel(*this, 11, pale);
  ratioCaption_->setText(QStringLiteral("保证金比例"));
  accountValue_ = addLabel(*this, 26, Qt::white);
  accountValue_->setText(kNoFigure);
  usableCaption_ = addLabel(*this, 12, pale);
  usableCaption_->setText(QStringLiteral("可用资金"));
  positionCaption_ = addLabel(*this, 12, pale);
  positionCaption_->setText(QStringLiteral("持仓资金"));
  usableValue_ = addLabel(*this, 16, Qt::white);
  usableValue_->setText(kNoFigure);
  positionValue_ = addLabel(*this, 16, Qt::white);
  positionValue_->setText(kNoFigure);

  rechgrgeBtn_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  rechgrgeBtn_->setTitle(QStringLiteral("充值"), ui::ControlState::Normal);
  rechgrgeBtn_->setTitleColor(QVTool::redColor(), ui::ControlState::Normal);
  rechgrgeBtn_->titleLabel()->setFont(gfx::Font::system(14));
  rechgrgeBtn_->setBackgroundColor(Qt::white);
  rechgrgeBtn_->layer().setCornerRadius(2);
  addSubview(rechgrgeBtn_);
  QVBind::control(*rechgrgeBtn_, ui::ControlEvent::TouchUpInside, this,
                  &QVTransactionTopView::gotoRecharge);
}

void QVTransactionTopView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  // Each label takes exactly the size of its current text, with its top left corner fixed, so
  // longer figures grow to the right.
  auto place = [](ui::Label& label, double x, double y) {
    label.setFrame(QRectF(QPointF(x, y), label.sizeThatFits(QSizeF())));
  };
  place(*accountCaption_, 15, 20);
  place(*accountValue_, 15, 42);
  // Under the margin-ratio bar the tab puts at (centre × 4/3 + 15, 25), 17 high.
  const QSizeF ratio = ratioCaption_->sizeThatFits(QSizeF());
  // Centres the caption on the bar: on a 375-point width the centre is 187.5 × 4/3 + 15 = 265. The
  // bar ends at y = 42, which leaves 4 points above the caption.
  ratioCaption_->setFrame(QRectF(QPointF(width / 2 * 4 / 3 + 15 - ratio.width() / 2, 46), ratio));
  place(*usableCaption_, 15, 96);
  place(*usableValue_, 15, 114);
  // The second column starts at 42% of the width, 157.5 on a 375-point screen.
  place(*positionCaption_, width * 0.42, 96);
  place(*positionValue_, width * 0.42, 114);
  rechgrgeBtn_->setFrame(QRectF(width - 15 - 62, 106, 62, 28));
}

void QVTransactionTopView::setPositions(std::shared_ptr<QVPositions> positions) {
  positions_ = std::move(positions);
  if (rt::Device::current().screenSize().width() == 320)
    accountValue_->setFont(gfx::Font::system(21));
  // Read from the member, because the parameter is empty after the move.
  const QVPositions* p = positions_.get();
  const bool hasValue = p && p->account_value;
  accountValue_->setText(hasValue ? dollars(*p->account_value) : kNoFigure);
  // An account value of 1000 with 250 in use shows "$750.00" available and "$250.00" in positions.
  usableValue_->setText(hasValue ? dollars(*p->account_value - p->used_margin.value_or(0))
                                 : kNoFigure);
  positionValue_->setText(p && p->used_margin ? dollars(*p->used_margin) : kNoFigure);
  // The frames were fitted to the old texts; without a new layout a longer figure would be cut
  // off.
  setNeedsLayout();
}

void QVTransactionTopView::gotoRecharge() {
  if (rechargeBlock_) rechargeBlock_();
}
