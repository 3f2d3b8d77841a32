/*
 * Derives the origin and the right and bottom edges from UIViewExtension's accessors, and searches
 * or clears a view's subviews. The edge setters turn an edge into an origin using the current
 * size, so a new size has to be set before the edge.
 */
#include "app/core/widgets/UIViewUIView.h"

#include <functional>

namespace UIViewUIView {

namespace {

std::shared_ptr<ui::View> lastSubviewBy(const ui::View& view,
                                        const std::function<double(const ui::View&)>& key) {
  std::shared_ptr<ui::View> last;
  for (const auto& subview : view.subviews()) {
    // The strict comparison keeps the earlier view on a tie: origins 5, 9 and 9 give the second
    // view.
    if (!last || key(*subview) > key(*last)) last = subview;
  }
  return last;
}

}  // namespace

QPointF origin(const ui::View& view) {
  return view.frame().topLeft();
}

void setOrigin(ui::View& view, QPointF origin) {
  setX(view, origin.x());
  setY(view, origin.y());
}

double right(const ui::View& view) {
  return x(view) + width(view);
}

void setRight(ui::View& view, double right) {
  // With a width of 40, a right edge of 100 gives x = 60.
  setX(view, right - width(view));
}

double bottom(const ui::View& view) {
  return y(view) + height(view);
}

void setBottom(ui::View& view, double bottom) {
  setY(view, bottom - height(view));
}

std::shared_ptr<ui::View> lastSubviewOnX(const ui::View& view) {
  return lastSubviewBy(view, [](const ui::View& subview) { return x(subview); });
}

std::shared_ptr<ui::View> lastSubviewOnY(const ui::View& view) {
  return lastSubviewBy(view, [](const ui::View& subview) { return y(subview); });
}

void removeAllSubviews(ui::View& view) {
  // Removing changes the list; work on a copy.
  const auto subviews = view.subviews();
  // The copied list also holds each subview, so none is destroyed while its own removal is still
  // running.
  for (const auto& subview : subviews)
    subview->removeFromSuperview();
}

}  // namespace UIViewUIView
