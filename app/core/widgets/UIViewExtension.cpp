/*
 * Reads and changes one part of a view's frame or centre at a time, and builds centring, rounded
 * corners and a bottom divider beside that. The frame setters go through changeFrame, which edits
 * a copy of the frame and sets it back in one call; the centre setters write the view's centre
 * directly. The centring functions use the same accessors, so they change only the origin.
 */
#include "app/core/widgets/UIViewExtension.h"

#include "platform/ui/layers/layer.h"
#include "platform/ui/views/constraint.h"

namespace UIViewExtension {

namespace {

template <class Change>
void changeFrame(ui::View& view, Change change) {
  QRectF frame = view.frame();
  change(frame);
  view.setFrame(frame);
}

}  // namespace

double x(const ui::View& view) {
  return view.frame().x();
}

void setX(ui::View& view, double x) {
  // moveLeft shifts the whole rectangle; QRectF's setLeft would hold the right edge still and
  // change the width instead.
  changeFrame(view, [x](QRectF& frame) { frame.moveLeft(x); });
}

double y(const ui::View& view) {
  return view.frame().y();
}

void setY(ui::View& view, double y) {
  changeFrame(view, [y](QRectF& frame) { frame.moveTop(y); });
}

double width(const ui::View& view) {
  return view.frame().width();
}

void setWidth(ui::View& view, double width) {
  // QRectF's setWidth moves the right edge and leaves x where it is.
  changeFrame(view, [width](QRectF& frame) { frame.setWidth(width); });
}

double height(const ui::View& view) {
  return view.frame().height();
}

void setHeight(ui::View& view, double height) {
  changeFrame(view, [height](QRectF& frame) { frame.setHeight(height); });
}

QSizeF size(const ui::View& view) {
  return view.frame().size();
}

void setSize(ui::View& view, QSizeF size) {
  changeFrame(view, [size](QRectF& frame) { frame.setSize(size); });
}

double centerX(const ui::View& view) {
  return view.center().x();
}

void setCenterX(ui::View& view, double centerX) {
  view.setCenter(QPointF(centerX, view.center().y()));
}

double centerY(const ui::View& view) {
  return view.center().y();
}

void setCenterY(ui::View& view, double centerY) {
  view.setCenter(QPointF(view.center().x(), centerY));
}

void alignHorizontal(ui::View& view) {
  if (const ui::View* parent = view.superview()) {
    // A view 60 wide in a parent 200 wide gets x = (200 − 60) × 0.5 = 70. A view wider than its
    // parent gets a negative x and overhangs equally on both sides.
    setX(view, (width(*parent) - width(view)) * 0.5);
  }
}

void alignVertical(ui::View& view) {
  if (const ui::View* parent = view.superview()) {
    setY(view, (height(*parent) - height(view)) * 0.5);
  }
}

void setupCorners(ui::View& view, double radius) {
  view.layer().setCornerRadius(radius);
  // Without clipping, subviews could still show outside the rounded corners.
  view.setClipsToBounds(true);
}

std::shared_ptr<ui::View> addBottomDividerWithColor(ui::View& view, const QColor& color,
                                                    double thickness) {
  auto divider = ui::View::create<ui::View>();
  divider->setBackgroundColor(color);
  view.addSubview(divider);
  // The divider is already a subview here, as its edges are tied to the view. The left and right
  // edges give its width, so only the height needs a constraint of its own.
  divider->makeConstraints([&](ui::ConstraintMaker& make) {
    make.height().equalTo(thickness);
    make.left().right().bottom().equalTo(view);
  });
  return divider;
}

}  // namespace UIViewExtension
