#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <cstddef>
#include <memory>

#include "platform/ui/views/view.h"

// Layout helpers every screen uses on its views: one part of the frame read or set while the
// rest stays, centring in the superview, a subview made and kept in one call, rounded corners
// and a hairline along the bottom edge.
namespace UIViewExtension {

// Frame origin, size and centre. Each setter changes that one value: the origin setters keep
// the size, the size setters keep the origin, the centre setters keep the other coordinate.
double x(const ui::View& view);
void setX(ui::View& view, double x);
double y(const ui::View& view);
void setY(ui::View& view, double y);
double width(const ui::View& view);
void setWidth(ui::View& view, double width);
double height(const ui::View& view);
void setHeight(ui::View& view, double height);
QSizeF size(const ui::View& view);
void setSize(ui::View& view, QSizeF size);
double centerX(const ui::View& view);
void setCenterX(ui::View& view, double centerX);
double centerY(const ui::View& view);
void setCenterY(ui::View& view, double centerY);

// x = (superview's width − own width) × 0.5; a view without a superview is left alone.
void alignHorizontal(ui::View& view);
// y = (superview's height − own height) × 0.5; a view without a superview is left alone.
void alignVertical(ui::View& view);

// Makes a T with its plain constructor (through View::create), adds it as the receiver's last
// subview and, when `property` names a member of the receiver, stores it there (a shared_ptr
// or a weak_ptr member). Answers the new view either way.
//
//   auto divider = UIViewExtension::addSubview<ui::View>(*this);
//   UIViewExtension::addSubview<ui::Label>(*this, &Header::titleLabel_);
template <class T, class Receiver, class Stored = std::shared_ptr<T>>
std::shared_ptr<T> addSubview(Receiver& receiver, Stored Receiver::*property = nullptr) {
  auto view = ui::View::template create<T>();
  static_cast<ui::View&>(receiver).addSubview(view);
  if (property) receiver.*property = view;
  return view;
}

// The layer's corner radius, with the content clipped to the bounds.
void setupCorners(ui::View& view, double radius);

// A plain view of `color`, `thickness` high, pinned by constraints to the receiver's left,
// right and bottom edges, so it follows the receiver when it is resized. The constraints hold
// the receiver weakly. Answers the divider.
std::shared_ptr<ui::View> addBottomDividerWithColor(ui::View& view, const QColor& color,
                                                    double thickness = 0.5);

}  // namespace UIViewExtension
