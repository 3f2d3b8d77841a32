#pragma once

#include <QPointF>
#include <QString>
#include <memory>

#include "app/core/widgets/UIViewExtension.h"

namespace ui {
class AlertViewDelegate;
}

// More frame helpers and subview queries. The accessors both helper sets declare are the same
// functions (UIViewExtension's).
namespace UIViewUIView {

using UIViewExtension::centerX;
using UIViewExtension::centerY;
using UIViewExtension::height;
using UIViewExtension::setCenterX;
using UIViewExtension::setCenterY;
using UIViewExtension::setHeight;
using UIViewExtension::setSize;
using UIViewExtension::setWidth;
using UIViewExtension::setX;
using UIViewExtension::setY;
using UIViewExtension::size;
using UIViewExtension::width;
using UIViewExtension::x;
using UIViewExtension::y;

// Frame origin; the setter sets x, then y, keeping the size.
QPointF origin(const ui::View& view);
void setOrigin(ui::View& view, QPointF origin);
// origin x + width; the setter moves the view so that it ends there (the width stays).
double right(const ui::View& view);
void setRight(ui::View& view, double right);
// origin y + height; the setter moves the view so that it ends there (the height stays).
double bottom(const ui::View& view);
void setBottom(ui::View& view, double bottom);

// The subview with the greatest origin x (y); among equals the first in subview order. Null
// without subviews.
std::shared_ptr<ui::View> lastSubviewOnX(const ui::View& view);
std::shared_ptr<ui::View> lastSubviewOnY(const ui::View& view);

void removeAllSubviews(ui::View& view);

// The tag of the alert showAlertView gives a delegate, so that a delegate serving several
// alerts tells this one apart.
inline constexpr int kQuickAlertTag = 10086;

// An alert with the title, the message and one button "确定", shown on a later pass of the main
// loop, never inside the call. Safe from any thread.
void showAlertView(const QString& title, const QString& message);
// The same alert, tagged kQuickAlertTag, telling `delegate` (held weakly) of the press.
void showAlertView(const QString& title, const QString& message,
                   std::weak_ptr<ui::AlertViewDelegate> delegate);

}  // namespace UIViewUIView
