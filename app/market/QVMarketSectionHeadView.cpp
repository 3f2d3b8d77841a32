/*
 * Draws a title bar that holds both of its looks at once. The setup creates the column titles and
 * the two editing captions, and layout places all of them, hidden or not. Switching looks
 * therefore only flips hidden flags and needs no new layout. Both switches address the titles by
 * index, so the order in which they are created matters.
 */
#include "app/market/QVMarketSectionHeadView.h"

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kHairline = 0.3;

std::shared_ptr<ui::Label> columnLabel(const QString& text) {
  auto label = ui::View::create<ui::Label>();
  label->setText(text);
  label->setFont(gfx::Font::system(16));
  label->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  label->setTextAlignment(gfx::TextAlignment::Center);
  return label;
}

}  // namespace

double QVMarketSectionHeadView::topLabelRightInset(double screenHeight) {
  if (screenHeight == 667) return 130;
  if (screenHeight == 736) return 150;
  return 100;
}

void QVMarketSectionHeadView::initialize() {
  setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f3f8fe")));
  // The order sets the columns from left to right; indexes 1 and 2 are the ones hidden while
  // editing.
  for (const char16_t* title : {u"品种", u"最新", u"幅度"}) {
    labels_.push_back(columnLabel(QString::fromUtf16(title)));
    addSubview(labels_.back());
  }
  const QColor divider = QVTool::colorWithHexString(QStringLiteral("#cccccc"));
  topDivider_ = ui::View::create<ui::View>();
  topDivider_->setBackgroundColor(divider);
  addSubview(topDivider_);
  bottomDivider_ = ui::View::create<ui::View>();
  bottomDivider_->setBackgroundColor(divider);
  addSubview(bottomDivider_);

  topLabel_ = columnLabel(QStringLiteral("置顶"));
  moveLabel_ = columnLabel(QStringLiteral("拖动"));
  for (const auto& caption : {topLabel_, moveLabel_}) {
    caption->setHidden(true);
    addSubview(caption);
  }
}

void QVMarketSectionHeadView::layoutSubviews() {
  const double w = bounds().width();
  const double h = bounds().height();
  for (std::size_t i = 0; i < labels_.size(); ++i)
    labels_[i]->setFrame(QRectF(static_cast<double>(i) * w / 3, 0, w / 3, h));
  // The shift starts from the frame set just above, so repeated layouts don't add up. At a width
  // of 375 the third centre moves from 312.5 to 322.5.
  labels_[2]->setCenter(labels_[2]->center() + QPointF(10, 0));
  topDivider_->setFrame(QRectF(0, 0, w, kHairline));
  bottomDivider_->setFrame(QRectF(0, h - kHairline, w, kHairline));

  const double screenHeight = rt::Device::current().screenSize().height();
  for (const auto& [caption, rightInset] :
       {std::pair{topLabel_, topLabelRightInset(screenHeight)}, std::pair{moveLabel_, 10.0}}) {
    // Each caption is sized to its text and placed by its right edge. With a width of 375, an
    // inset of 130 and a text 32 wide, it starts at 213 and ends at 245.
    const QSizeF size = caption->sizeThatFits(QSizeF(w, h));
    caption->setFrame(QRectF(w - rightInset - size.width(), (h - size.height()) / 2, size.width(),
                             size.height()));
  }
}

void QVMarketSectionHeadView::showTop() {
  labels_[1]->setHidden(true);
  labels_[2]->setHidden(true);
  topLabel_->setHidden(false);
  moveLabel_->setHidden(false);
}

void QVMarketSectionHeadView::dismissTop() {
  labels_[1]->setHidden(false);
  labels_[2]->setHidden(false);
  topLabel_->setHidden(true);
  moveLabel_->setHidden(true);
}
