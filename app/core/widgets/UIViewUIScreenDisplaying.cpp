/*
 * Converts a view's frame to the window's space and tests whether it overlaps a rectangle of the
 * screen's size placed at the origin. The first test that fails settles the answer.
 */
#include "app/core/widgets/UIViewUIScreenDisplaying.h"

#include <QRectF>
#include <cmath>

#include "platform/runtime/device.h"
#include "platform/ui/layers/geometry.h"
#include "platform/ui/views/view.h"

namespace UIViewUIScreenDisplaying {

namespace {

bool isFiniteRect(const QRectF& rect) {
  return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) &&
         std::isfinite(rect.height());
}

}  // namespace

bool isDisplayedInScreen(const ui::View& view) {
  const QRectF screen(QPointF(0, 0), rt::Device::current().screenSize());
  // Without a superview there is nothing to convert from: the rectangle is the empty one.
  const ui::View* parent = view.superview();
  // A frame is expressed in its superview's space, so the superview and not the view itself does
  // the conversion.
  const QRectF inWindow = parent ? parent->convertRectTo(view.frame(), nullptr) : QRectF();
  // NaN and infinite values are refused first, because comparisons with NaN are false and could
  // let such a rectangle through the emptiness tests.
  if (!isFiniteRect(inWindow) || ui::rectIsEmpty(inWindow)) return false;
  if (view.isHidden()) return false;
  if (!parent) return false;
  return !ui::rectIsEmpty(ui::rectIntersection(inWindow, screen));
}

}  // namespace UIViewUIScreenDisplaying
