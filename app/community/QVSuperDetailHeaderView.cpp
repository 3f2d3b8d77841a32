/*
 * Builds the overlay of the header picture once, during initialization, and from then on changes
 * just its texts and fonts. Sizes follow scale_, while the columns of the band follow the frame's
 * width, which is read when they are laid out, so the frame has to be right at creation. The three
 * value labels and the pill's label are kept as members because showFigures and setFollowed
 * rewrite them later. Loading the avatar, showing the pill and handling its taps are left to the
 * owner, who reaches those views through the accessors.
 */
#include "app/community/QVSuperDetailHeaderView.h"

#include "app/api/QVUser.h"
#include "app/community/QVCommunityFigures.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/constraint.h"

namespace {

// The colour comes in by const reference, so the alpha is set on a copy and the caller's colour
// stays as it was.
QColor withAlpha(const QColor& color, double alpha) {
  QColor made = color;
  made.setAlphaF(static_cast<float>(alpha));
  return made;
}

}  // namespace

QVSuperDetailHeaderView::QVSuperDetailHeaderView(const QRectF& frame, double scale)
    : ui::View(frame), scale_(scale) {}

void QVSuperDetailHeaderView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::transparent);
  addAvatar();
  addPill();
  addFigures();
}

void QVSuperDetailHeaderView::addAvatar() {
  const double s = scale_;
  headimageView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_head_back")));
  headimageView_->setBackgroundColor(Qt::transparent);
  headimageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Half of the 73·s side, which makes the square a circle; the clipping below is what cuts the
  // picture itself to that shape.
  headimageView_->layer().setCornerRadius(36.5 * s);
  headimageView_->setClipsToBounds(true);
  headimageView_->layer().setBorderWidth(1);
  headimageView_->layer().setBorderColor(QColor(94, 79, 108));
  addSubview(headimageView_);
  headimageView_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(73 * s, 73 * s));
    make.center().equalTo(*this);
  });
}

void QVSuperDetailHeaderView::addPill() {
  const double s = scale_;
  concernLabel_ = ui::View::create<ui::Label>();
  concernLabel_->setBackgroundColor(withAlpha(QVTool::redColor(), 0.75));
  concernLabel_->setTextColor(Qt::white);
  concernLabel_->setTextAlignment(gfx::TextAlignment::Left);
  // Half of the 28·s height, so the ends are full half circles.
  concernLabel_->layer().setCornerRadius(14 * s);
  concernLabel_->setClipsToBounds(true);
  // The owner hangs its tap recognizer on this label, so the label itself has to take touches.
  concernLabel_->setUserInteractionEnabled(true);
  // Stays hidden until the owner knows that the page belongs to someone other than the signed-in
  // user.
  concernLabel_->setHidden(true);
  addSubview(concernLabel_);
  concernLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(120 * s, 28 * s));
    make.top().equalTo(68 * s);
    // The right edge lies 60·s beyond the view's, half of the 120·s width. The text is
    // left-aligned so that it falls in the half that stays on screen.
    make.right().equalTo(*this).offset(60 * s);
  });
}

void QVSuperDetailHeaderView::addFigures() {
  const double s = scale_;
  const double width = frame().width();
  auto band = ui::View::create<ui::View>();
  band->setBackgroundColor(withAlpha(QVTool::redColor(), 0.28));
  addSubview(band);
  band->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().bottom().equalTo(0);
    make.size().equalTo(QSizeF(width, 54 * s));
  });

  auto strip = ui::View::create<ui::View>();
  strip->setBackgroundColor(Qt::transparent);
  addSubview(strip);
  strip->makeConstraints([&](ui::ConstraintMaker& make) { make.edges().equalTo(*band); });

  // Offsets count from the strip's middle, so each label is centred in its third: at a width of
  // 300 the centres are at 50, 150 and 250, and the dividers below stand at 100 and 200.
  monthLabel_ = addFigure(*strip, QStringLiteral("月收益率"), -width / 3);
  winLabel_ = addFigure(*strip, QStringLiteral("胜率"), 0);
  dayLabel_ = addFigure(*strip, QStringLiteral("日最大盈利"), width / 3);

  for (const double left : {width / 3, 2 * width / 3}) {
    auto divider = ui::View::create<ui::View>();
    divider->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
    strip->addSubview(divider);
    divider->makeConstraints([&](ui::ConstraintMaker& make) {
      make.size().equalTo(QSizeF(0.5, 34 * s));
      make.left().equalTo(left);
      make.centerY().equalTo(*strip);
    });
  }
}

std::shared_ptr<ui::Label> QVSuperDetailHeaderView::addFigure(ui::View& strip, const QString& title,
                                                              double offset) {
  const double s = scale_;
  auto value = ui::View::create<ui::Label>();
  value->setBackgroundColor(Qt::transparent);
  value->setTextColor(Qt::white);
  value->setTextAlignment(gfx::TextAlignment::Center);
  value->setFont(gfx::Font::system(19 * s));
  // Holds the place until showFigures runs, and stays if no master is ever loaded.
  value->setText(QVCommunityFigures::missing());
  strip.addSubview(value);
  // The value and its title share the 54·s strip: the line boxes of this platform's Chinese
  // fonts are taller than the phone's, so they sit closer than 5·s apart to stay inside it.
  value->makeConstraints([&](ui::ConstraintMaker& make) {
    make.top().equalTo(2 * s);
    make.centerX().equalTo(strip).offset(offset);
  });

  auto caption = ui::View::create<ui::Label>();
  caption->setBackgroundColor(Qt::transparent);
  caption->setTextColor(QVTool::colorWithHexString(QStringLiteral("#e5e5e5")));
  caption->setFont(gfx::Font::system(13 * s));
  caption->setText(title);
  strip.addSubview(caption);
  caption->makeConstraints([&](ui::ConstraintMaker& make) {
    // Hung from the value's bottom edge, the title moves along when showFigures changes the
    // value's font; the negative offset lets it begin 2·s inside the value's line box.
    make.top().equalTo(*value, ui::LayoutAttribute::Bottom).offset(-2 * s);
    make.centerX().equalTo(*value);
  });
  return value;
}

void QVSuperDetailHeaderView::showFigures(const QVUser& master) {
  using namespace QVCommunityFigures;
  // Replaces the 19·s font from addFigure with one taken from the frame's width: 19 at a width of
  // 320, about 22.3 at 375.
  const gfx::Font font = gfx::Font::system(frame().width() / 320 * 19);
  const auto show = [&](ui::Label& label, const QString& text) {
    label.setFont(font);
    label.setText(text);
  };
  // One decimal ("%.1f"): 12.34 shows 12.3%, 3.456 shows 3.5%.
  show(*monthLabel_, percent(master.month_profit_rate, 1));
  show(*winLabel_, percent(master.winning_percentage, 1));
  show(*dayLabel_, singlePercent(master.max_profit, 1));
}

// The pill gets its font here, since addPill sets none. The two leading spaces in both texts keep
// the left-aligned words clear of the rounded end. Whether the pill is visible is not touched.
void QVSuperDetailHeaderView::setFollowed(bool followed) {
  concernLabel_->setFont(gfx::Font::system(15 * scale_));
  concernLabel_->setText(followed ? QStringLiteral("  已关注") : QStringLiteral("  + 关注"));
}
