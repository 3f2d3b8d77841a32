/*
 * Builds a translucent white cover from a picture and a centred line of text, both tied to the
 * cover's edges and centre by constraints instead of fixed frames.
 */
#include "app/detail/QVMarketDetialDimView.h"

#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

QVMarketDetialDimView::QVMarketDetialDimView(const QRectF& frame) : ui::View(frame) {}

QVMarketDetialDimView::~QVMarketDetialDimView() = default;

void QVMarketDetialDimView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  setAlpha(0.9);

  const gfx::Image tip = gfx::Image::named(QStringLiteral("close-trading-tip"));
  auto tipView = ui::View::create<ui::ImageView>(tip);
  addSubview(tipView);
  const double tipHeight = tip.size().height();
  tipView->makeConstraints([this, &tip, tipHeight](ui::ConstraintMaker& make) {
    make.size().equalTo(tip.size());
    make.centerX().equalTo(*this);
    // Moving the centre up by half the picture's height rests its lower edge on the middle line.
    // On a cover 300 high, an 80-high picture has its centre at 110 and spans 70 to 150.
    make.centerY().equalTo(*this).offset(-tipHeight / 2);
  });

  auto label = ui::View::create<ui::Label>();
  label->setText(QStringLiteral("该商品已休市,暂停交易"));
  label->setFont(gfx::Font::bold(17));
  label->setTextColor(Qt::black);
  label->setTextAlignment(gfx::TextAlignment::Center);
  addSubview(label);
  label->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().right().bottom().equalTo(*this);
    make.top().equalTo(*this).offset(30);
  });
}
