/*
 * Draws a dot beside a block of coloured text whose content is fixed at construction. The
 * constructor only stores the texts and colours; initialize() then turns them into one attributed
 * string for the label, so later changes to the stored lists would not show. A parent asks
 * heightForWidth() for the height, then sets the frame, and layoutSubviews() fills it.
 */
#include "app/funds/QVBulletNote.h"

#include "app/core/NSAttributedStringHelp.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

constexpr double kDotLeft = 21;
constexpr double kDotSize = 5;
constexpr double kDotCentreBelowTop = 8;
constexpr double kTextLeft = 36;

}  // namespace

QVBulletNote::QVBulletNote(QStringList texts, std::vector<QColor> colours, double fontSize)
    : texts_(std::move(texts)), colours_(std::move(colours)), fontSize_(fontSize) {}

gfx::AttributedString QVBulletNote::attributed() const {
  gfx::ParagraphStyle paragraph;
  paragraph.lineSpacing = 4;
  std::vector<gfx::TextAttributes> attributes;
  // One set of attributes is made per text, in the same order. Texts beyond the end of the colour
  // list turn grey, and surplus colours are ignored: three texts with one colour give one coloured
  // and two grey runs.
  for (int i = 0; i < texts_.size(); ++i) {
    gfx::TextAttributes run;
    run.font = gfx::Font::system(fontSize_);
    run.foregroundColor = i < static_cast<int>(colours_.size())
                              ? colours_[static_cast<std::size_t>(i)]
                              : QVTool::colorWithHexString(QStringLiteral("#999999"));
    run.paragraphStyle = paragraph;
    attributes.push_back(run);
  }
  return NSAttributedStringHelp::attrTextFromStrs(texts_, attributes);
}

void QVBulletNote::initialize() {
  ui::View::initialize();
  dot_ = ui::View::create<ui::View>(QRectF(0, 0, kDotSize, kDotSize));
  dot_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  dot_->layer().setCornerRadius(kDotSize / 2);
  addSubview(dot_);
  text_ = ui::View::create<ui::Label>();
  text_->setNumberOfLines(0);
  text_->setAttributedText(attributed());
  addSubview(text_);
}

QString QVBulletNote::text() const {
  return texts_.join(QString());
}

// Needs the label from initialize(). The inset must match the one in layoutSubviews(), or the
// measured lines would break elsewhere than the drawn ones: a width of 320 measures the text at
// 284.
double QVBulletNote::heightForWidth(double width) const {
  return text_->sizeThatFits(QSizeF(width - kTextLeft, 10000)).height();
}

void QVBulletNote::layoutSubviews() {
  const QRectF area = bounds();
  text_->setFrame(QRectF(kTextLeft, 0, area.width() - kTextLeft, area.height()));
  // Only the centre is set, here (23.5, 8); the size stays as given when the dot was created.
  dot_->setCenter(QPointF(kDotLeft + kDotSize / 2, kDotCentreBelowTop));
}
