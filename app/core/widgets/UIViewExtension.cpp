#include "app/core/widgets/UIViewExtension.h"

#include "platform/ui/layers/layer.h"
#include "platform/ui/views/constraint.h"

namespace UIViewExtension {

double x(const ui::View& view) {
  return view.frame().x();
}

void setX(ui::View& view, double x) {
  QRectF frame = view.frame();
  frame.moveLeft(x);
  view.setFrame(frame);
}

double y(const ui::View& view) {
  return view.frame().y();
}

void setY(ui::View& view, double y) {
  QRectF frame = view.frame();
  frame.moveTop(y);
  view.setFrame(frame);
}

double width(const ui::View& view) {
  return view.frame().width();
}

void setWidth(ui::View& view, double width) {
  QRectF frame = view.frame();
  frame.setWidth(width);
  view.setFrame(frame);
}

double height(const ui::View& view) {
  return view.frame().height();
}

void setHeight(ui::View& view, double height) {
  QRectF frame = view.frame();
  frame.setHeight(height);
  view.setFrame(frame);
}

QSizeF size(const ui::View& view) {
  return view.frame().size();
}

void setSize(ui::View& view, QSizeF size) {
  QRectF frame = view.frame();
  frame.setSize(size);
  view.setFrame(frame);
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
  view.setClipsToBounds(true);
}

std::shared_ptr<ui::View> addBottomDividerWithColor(ui::View& view, const QColor& color,
                                                    double thickness) {
  auto divider = ui::View::create<ui::View>();
  divider->setBackgroundColor(color);
  view.addSubview(divider);
  divider->makeConstraints([&](ui::ConstraintMaker& make) {
    make.height().equalTo(thickness);
    make.left().right().bottom().equalTo(view);
  });
  return divider;
}

}  // namespace UIViewExtension
