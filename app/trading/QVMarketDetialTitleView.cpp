/*
 * Stacks a title and a subtitle as one block centred vertically in the view. The factory creates
 * the view, fills both labels and requests a layout, and layoutSubviews then measures the texts.
 */
#include "app/trading/QVMarketDetialTitleView.h"

#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"

std::shared_ptr<QVMarketDetialTitleView> QVMarketDetialTitleView::titleViewWithTitle(
    const QString& title, const QString& subTitle) {
  auto view = ui::View::create<QVMarketDetialTitleView>(QRectF(0, 0, 200, 44));
  // Relies on initialize having created both labels by the time create returns.
  view->titleLabel_->setText(title);
  view->subTitleLabel_->setText(subTitle);
  // The label heights are measured during layout, so new texts need a fresh pass.
  view->setNeedsLayout();
  return view;
}

QVMarketDetialTitleView::QVMarketDetialTitleView(const QRectF& frame) : ui::View(frame) {}

QVMarketDetialTitleView::~QVMarketDetialTitleView() = default;

void QVMarketDetialTitleView::initialize() {
  ui::View::initialize();
  titleLabel_ = ui::View::create<ui::Label>();
  titleLabel_->setFont(gfx::Font::system(16));
  subTitleLabel_ = ui::View::create<ui::Label>();
  subTitleLabel_->setFont(gfx::Font::system(12));
  for (const auto& label : {titleLabel_, subTitleLabel_}) {
    label->setTextColor(Qt::white);
    label->setTextAlignment(gfx::TextAlignment::Center);
    addSubview(label);
  }
}

void QVMarketDetialTitleView::layoutSubviews() {
  ui::View::layoutSubviews();
  const QRectF bounds = this->bounds();
  const double titleHeight = titleLabel_->sizeThatFits(QSizeF()).height();
  const double subHeight = subTitleLabel_->sizeThatFits(QSizeF()).height();
  // Splits the spare height evenly. In a height of 44, labels 19 and 14 high start at 5.5 and
  // 24.5. Labels taller than the view together make top negative and overrun both edges equally.
  const double top = (bounds.height() - titleHeight - subHeight) / 2;
  // Both frames span the full width, and the centred text alignment does the horizontal centring.
  titleLabel_->setFrame(QRectF(0, top, bounds.width(), titleHeight));
  subTitleLabel_->setFrame(QRectF(0, top + titleHeight, bounds.width(), subHeight));
}
