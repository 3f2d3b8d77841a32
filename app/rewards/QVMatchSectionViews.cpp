/*
 * Builds the title header and the coloured strip that go around a group of list rows. initialize
 * creates the label, setTitle fills it and asks for a new layout, and layoutSubviews then places
 * it by its font's baseline.
 */
#include "app/rewards/QVMatchSectionViews.h"

#include "app/core/QVTool.h"
#include "app/rewards/QVRewardsScreenHeight.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kLeft = 26;
constexpr double kBaselineAboveBottom = 12;

}  // namespace

QVMatchSectionHeader::QVMatchSectionHeader() = default;
QVMatchSectionHeader::~QVMatchSectionHeader() = default;

void QVMatchSectionHeader::initialize() {
  ui::View::initialize();
  titleLabel_ = ui::View::create<ui::Label>();
  titleLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#666666")));
  titleLabel_->setFont(gfx::Font::system(QVRewardsScreenHeight::isShort() ? 16 : 18));
  addSubview(titleLabel_);
}

void QVMatchSectionHeader::setTitle(const QString& title) {
  titleLabel_->setText(title);
  setNeedsLayout();
}

void QVMatchSectionHeader::layoutSubviews() {
  const QRectF area = bounds();
  const QSizeF size = titleLabel_->sizeThatFits(QSizeF(area.width() - kLeft, 100));
  // The label's top is the baseline less the font's ascender, so both font sizes sit on the same
  // baseline. In a header 43 high it lies at 43 - 12 = 31.
  const double baseline = area.height() - kBaselineAboveBottom;
  titleLabel_->setFrame(QRectF(kLeft, baseline - titleLabel_->font().ascender(),
                               area.width() - kLeft, size.height()));
}

void QVMatchSectionFooter::initialize() {
  ui::View::initialize();
  setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
}
