/*
 * Routes each platform touch callback to an overridable nsui method, whose default passes the
 * touches on to ui::View. Frame and bounds callbacks meet in geometryDidChange, told apart by the
 * key they pass.
 */
#include "chartengine/views/NSUIView.h"

namespace chartengine {

NSUIView::NSUIView(const QRectF& frame) : ui::View(frame) {}

void NSUIView::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
  nsuiTouchesBegan(touches, event);
}

void NSUIView::touchesMoved(const ui::TouchSet& touches, const ui::Event& event) {
  nsuiTouchesMoved(touches, event);
}

void NSUIView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
  nsuiTouchesEnded(touches, event);
}

void NSUIView::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
  nsuiTouchesCancelled(touches, event);
}

void NSUIView::nsuiTouchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
  // The qualified call is needed: a plain touchesBegan would come back to this class's final
  // override and recurse without end. The other three defaults follow the same rule.
  ui::View::touchesBegan(touches, event);
}

void NSUIView::nsuiTouchesMoved(const ui::TouchSet& touches, const ui::Event& event) {
  ui::View::touchesMoved(touches, event);
}

void NSUIView::nsuiTouchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
  ui::View::touchesEnded(touches, event);
}

void NSUIView::nsuiTouchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
  ui::View::touchesCancelled(touches, event);
}

void NSUIView::frameDidChange() {
  geometryDidChange(QStringLiteral("frame"));
}

void NSUIView::boundsDidChange() {
  geometryDidChange(QStringLiteral("bounds"));
}

}  // namespace chartengine
