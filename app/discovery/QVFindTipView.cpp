/*
 * Builds the caption row from a grey band across the top 10 points, then a red marker and a title
 * lined up in the space that remains below it.
 */
#include "app/discovery/QVFindTipView.h"

#include "app/core/QVTool.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/discovery/QVGreyBand.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

}  // namespace

void QVFindTipView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);

  QVGreyBand::add(*this, QVGreyBand::Edge::Top, 0.3, 0.4);

  auto marker = ui::View::create<ui::View>();
  marker->setBackgroundColor(QVTool::redColor());
  addSubview(marker);
  // The marker starts under the band, so in a 49-point view it is 39 points high.
  marker->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().bottom().equalTo(0);
    make.top().equalTo(QVGreyBand::kHeight);
    make.width().equalTo(6);
  });

  titleLabel_ = ui::View::create<ui::Label>();
  titleLabel_->setText(QStringLiteral("当前高手交易"));
  titleLabel_->setTextColor(hex("#333333"));
  titleLabel_->setFont(gfx::Font::system(17));
  addSubview(titleLabel_);
  // Centring on the marker rather than on the view keeps the title clear of the band: its middle
  // sits 29.5 points down, not 24.5.
  titleLabel_->makeConstraints([marker](ui::ConstraintMaker& make) {
    make.left().equalTo(20);
    make.centerY().equalTo(*marker);
  });

  UIViewExtension::addBottomDividerWithColor(*this, hex("#dedede"), 0.4);
}
