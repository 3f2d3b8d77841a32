/*
 * Builds the row of variety tags and decides how many of them show in a given width. setBreeds
 * replaces the tags and places them from left to right; fitWithin then only hides or shows them,
 * without moving them, and records the width in use. intrinsicContentSize reports that recorded
 * width, so a caller limits the row first and reads its size afterwards.
 */
#include "app/profile/QVEditBreedView.h"

#include <limits>

#include "app/core/QVTool.h"
#include "app/core/widgets/UIImagehelp.h"
#include "app/core/widgets/UIViewUIView.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

std::shared_ptr<QVEditBreedView> QVEditBreedView::breedView() {
  return ui::View::create<QVEditBreedView>();
}

// The length is a count of UTF-16 units, not measured text. Four units give 4 × 12 + 20 = 68, or
// 60 on the two short screens.
double QVEditBreedView::tagWidth(qsizetype length) {
  const double height = rt::Device::current().screenSize().height();
  const double unit = height == 480 || height == 568 ? 10 : 12;
  return static_cast<double>(length) * unit + 20;
}

QVEditBreedView::QVEditBreedView(const QRectF& frame) : ui::View(frame) {}

QVEditBreedView::~QVEditBreedView() = default;

void QVEditBreedView::initialize() {
  ui::View::initialize();
  setUserInteractionEnabled(false);
}

void QVEditBreedView::setBreeds(const QStringList& breeds) {
  breeds_ = breeds;
  UIViewUIView::removeAllSubviews(*this);
  const gfx::Image frame = UIImagehelp::resizebleWithImage(QStringLiteral("edit_ico_fra_01"));
  double left = 0;
  for (const QString& name : breeds_) {
    auto tag = ui::View::create<ui::Button>(ui::ButtonType::Custom);
    tag->setTitle(name, ui::ControlState::Normal);
    tag->setTitleColor(QVTool::redColor(), ui::ControlState::Normal);
    tag->titleLabel()->setFont(gfx::Font::system(12));
    tag->setBackgroundImage(frame, ui::ControlState::Normal);
    const double width = tagWidth(name.size());
    tag->setFrame(QRectF(left, 0, width, kHeight));
    addSubview(tag);
    left += width + kGap;
  }
  // An unlimited width shows every tag until the owner sets a limit, and sets width_ for the new
  // tags.
  fitWithin(std::numeric_limits<double>::infinity());
}

// Once a tag does not fit, `fits` stays false, so a later, shorter name cannot slip in after a
// gap. With names of 2 and 4 units at 12 each, the tags end at 44 and 118: a width of 100 leaves
// the first and makes width_ 44. A negative width hides them all and gives 0. Since frames are
// kept, a later, wider call brings tags back.
void QVEditBreedView::fitWithin(double width) {
  width_ = 0;
  bool fits = true;
  for (const auto& tag : subviews()) {
    fits = fits && tag->frame().right() <= width;
    tag->setHidden(!fits);
    if (fits) width_ = tag->frame().right();
  }
  setBounds(QRectF(0, 0, width_, kHeight));
  invalidateIntrinsicContentSize();
}

QSizeF QVEditBreedView::intrinsicContentSize() const {
  return QSizeF(width_, kHeight);
}
