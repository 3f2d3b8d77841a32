/*
 * Creates one label per text in initialize and spreads them evenly on each layout. The texts are
 * fixed at construction, so the labels are never rebuilt.
 */
#include "app/detail/chart/QVChartMinuteFiveBannerView.h"

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"

QVChartMinuteFiveBannerView::QVChartMinuteFiveBannerView(QStringList banners)
    : banners_(std::move(banners)) {}

void QVChartMinuteFiveBannerView::initialize() {
  ui::View::initialize();
  const qsizetype count = banners_.size();
  // Three texts give middle 1: left, centre, right. An even count has no middle label, so aligned
  // is false and the alignment is left alone.
  const qsizetype middle = (count - 1) / 2;
  const bool aligned = count % 2 == 1;
  for (qsizetype i = 0; i < count; ++i) {
    auto label = ui::View::create<ui::Label>();
    label->setText(banners_.at(i));
    label->setFont(gfx::Font::system(8));
    label->setTextColor(QVTool::colorWithHexString(QStringLiteral("#8e9cab")));
    if (aligned)
      label->setTextAlignment(i < middle    ? gfx::TextAlignment::Left
                              : i == middle ? gfx::TextAlignment::Center
                                            : gfx::TextAlignment::Right);
    addSubview(label);
    labels_.push_back(std::move(label));
  }
}

void QVChartMinuteFiveBannerView::layoutSubviews() {
  ui::View::layoutSubviews();
  // Without texts there are no labels, and the width below would be divided by zero.
  if (labels_.empty()) return;
  const QSizeF size = bounds().size();
  const double width = size.width() / double(labels_.size());
  for (std::size_t i = 0; i < labels_.size(); ++i)
    labels_[i]->setFrame(QRectF(double(i) * width, 0, width, size.height()));
}
