/*
 * Shows a group title on a plain background, with a left margin chosen by screen height. Setting
 * the title updates the label and requests a layout, which measures the text again.
 */
#include "app/profile/QVEditSectionHeader.h"

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"

std::shared_ptr<QVEditSectionHeader> QVEditSectionHeader::headerWithTitle(const QString& title) {
  auto header = ui::View::create<QVEditSectionHeader>();
  header->setTitle(title);
  return header;
}

QVEditSectionHeader::QVEditSectionHeader(const QRectF& frame) : ui::View(frame) {}

QVEditSectionHeader::~QVEditSectionHeader() = default;

void QVEditSectionHeader::initialize() {
  ui::View::initialize();
  setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  auto label = View::create<ui::Label>();
  label->setFont(gfx::Font::system(15));
  label->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  addSubview(label);
  titleLabel_ = label;
}

// The label is sized to its text, so a new title needs a new layout even if the header keeps its
// size.
void QVEditSectionHeader::setTitle(const QString& title) {
  title_ = title;
  if (const auto label = titleLabel()) label->setText(title);
  setNeedsLayout();
}

// On a 320 × 568 screen with a header of full width, the label starts at 15 and is 305 wide. The
// height comes from the text, not from the header.
void QVEditSectionHeader::layoutSubviews() {
  const double height = rt::Device::current().screenSize().height();
  const double left = height == 480 || height == 568 || height == 667 ? 15 : 20;
  const auto label = titleLabel();
  if (!label) return;
  const QSizeF size = label->sizeThatFits(bounds().size());
  // The lower limit of 0 matters while the header has no size yet: 0 − 15 would give the label a
  // negative width.
  label->setFrame(QRectF(left, 15, std::max(0.0, bounds().width() - left), size.height()));
}
