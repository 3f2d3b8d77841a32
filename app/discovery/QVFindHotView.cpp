/*
 * Lays out a product tile once with constraints, then changes only its texts, colours and ring.
 * Data enters through setProduct(), which fills the labels, passes the product to the ring and
 * schedules the ring's drawing for a little later. The dashed rule is no view of its own but is
 * painted in draw(). Taps land on one transparent button, which leads through click() to the
 * callback with the stored product.
 */
#include "app/discovery/QVFindHotView.h"

#include <QPainter>
#include <QPen>

#include "app/api/QVProduct.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/discovery/QVFindPie.h"
#include "app/discovery/QVGreyBand.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/shape_layer.h"
#include "platform/ui/views/constraint.h"

namespace {

using ui::LayoutAttribute;

constexpr double kRuleY = 49;

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

std::shared_ptr<ui::Label> label(double fontSize, const QColor& color = Qt::black) {
  auto view = ui::View::create<ui::Label>();
  view->setFont(gfx::Font::system(fontSize));
  view->setTextColor(color);
  return view;
}

}  // namespace

void QVFindHotView::initialize() {
  ui::View::initialize();
  configView();
}

void QVFindHotView::configView() {
  setBackgroundColor(Qt::white);
  QVGreyBand::add(*this, QVGreyBand::Edge::Top, 0.3, 0.4);

  nameLabel_ = label(16, hex("#333333"));
  addSubview(nameLabel_);
  nameLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(20);
    make.centerY().equalTo(*this, LayoutAttribute::Top).offset(29.5);
  });

  symbolLabel_ = label(12, hex("#666666"));
  addSubview(symbolLabel_);
  symbolLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*nameLabel_, LayoutAttribute::Right).offset(10);
    make.centerY().equalTo(*nameLabel_);
  });

  auto mark =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("home_part_mark_hot")));
  addSubview(mark);
  mark->makeConstraints([](ui::ConstraintMaker& make) {
    make.top().equalTo(6);
    make.right().equalTo(0);
  });

  currentPriceLabel_ = label(18);
  addSubview(currentPriceLabel_);
  currentPriceLabel_->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(35);
    make.top().equalTo(67);
  });

  auto priceCaption = label(14, hex("#888888"));
  priceCaption->setText(QStringLiteral("最新价格"));
  addSubview(priceCaption);
  priceCaption->makeConstraints([this](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*currentPriceLabel_);
    make.top().equalTo(*currentPriceLabel_, LayoutAttribute::LastBaseline).offset(9);
  });

  changeLabel_ = label(18);
  addSubview(changeLabel_);
  changeLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.centerX().equalTo(0);
    make.centerY().equalTo(*currentPriceLabel_);
  });

  auto changeCaption = label(14, hex("#888888"));
  changeCaption->setText(QStringLiteral("幅度"));
  addSubview(changeCaption);
  changeCaption->makeConstraints([this](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*changeLabel_);
    make.top().equalTo(*changeLabel_, LayoutAttribute::LastBaseline).offset(9);
  });

  pie_ = ui::View::create<QVFindPie>();
  addSubview(pie_);
  pie_->makeConstraints([](ui::ConstraintMaker& make) {
    // The sides must stay equal, because the ring takes its radius from its width alone. In a tile
    // 124 tall it spans y 59 to 114, below the rule.
    make.size().equalTo(QSizeF(55, 55));
    make.right().equalTo(-50);
    make.bottom().equalTo(-10);
  });

  // Added last so that it lies over the other views and takes their touches; a subview added after
  // it would cover part of the tap area.
  auto tapArea = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  tapArea->setBackgroundColor(Qt::transparent);
  addSubview(tapArea);
  tapArea->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  QVBind::control(*tapArea, ui::ControlEvent::TouchUpInside, this, &QVFindHotView::click);
}

void QVFindHotView::draw(QPainter& painter, const QRectF&) {
  QPen pen(QColor(205, 205, 205));
  pen.setWidthF(0.5);
  // Qt's default square cap would lengthen each dash by half a pen width at both ends. Qt also
  // counts dashes in pen widths, so 1 point on and 2 off become 2 and 4 for this 0.5 pen.
  pen.setCapStyle(Qt::FlatCap);
  pen.setDashPattern(ui::dashPatternInPenWidths({1, 2}, 0.5));
  pen.setDashOffset(0);
  painter.setPen(pen);
  painter.drawLine(QPointF(0, kRuleY), QPointF(bounds().width(), kRuleY));
}

void QVFindHotView::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  // A null product is stored, which makes click() do nothing, while the labels and the ring keep
  // their earlier contents.
  if (!product_) return;
  nameLabel_->setText(product_->name.value_or(QString()));
  symbolLabel_->setText(product_->symbol.value_or(QString()));

  const std::optional<double>& change = product_->change_in_percent;
  // Zero is coloured like a fall: 0.5 gives red, 0 and -0.5 give green, and a missing change gives
  // black. The price takes the same colour.
  const QColor changeColor =
      change ? (*change > 0 ? QVTool::redColor() : QVTool::greenColor()) : QColor(Qt::black);
  if (product_->current_price) {
    currentPriceLabel_->setText(QVTool::priceText(*product_->current_price, product_->precision));
    currentPriceLabel_->setTextColor(changeColor);
  } else {
    currentPriceLabel_->setText(QString());
    currentPriceLabel_->setTextColor(Qt::black);
  }
  if (change) {
    const QString number = QVTool::getRoundFloat(*change, 2);
    // For a rise with the number "1.50" the text is "+1.50%". The last % has no digit after it, so
    // arg() leaves it in place.
    changeLabel_->setText(*change > 0 ? QStringLiteral("+%1%").arg(number)
                                      : QStringLiteral("%1%").arg(number));
  } else {
    changeLabel_->setText(QString());
  }
  changeLabel_->setTextColor(changeColor);

  pie_->setProduct(product_);
  // showPie() reads the ring's bounds, so layout must have sized it first. The weak pointer lets
  // the ring die with the tile during the wait. Two products within the delay cause two drawings,
  // both of the later one.
  rt::dispatch::after(kPieDelay, [weak = std::weak_ptr<QVFindPie>(pie_)] {
    if (const auto pie = weak.lock()) pie->showPie();
  });
}

void QVFindHotView::click() {
  if (clickOperation_ && product_) clickOperation_(product_);
}
