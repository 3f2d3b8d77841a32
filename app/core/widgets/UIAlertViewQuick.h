#pragma once

#include <QString>
#include <memory>

namespace ui {
class AlertView;
class AlertViewDelegate;
}  // namespace ui

namespace UIAlertViewQuick {

// Makes and shows an alert with at most two buttons: the cancel title (index 0; none when
// null) and `otherButtonTitle` (none when null). The alert shows on the next pass of the main
// loop; the delegate is held weakly. Answers the alert.
std::shared_ptr<ui::AlertView> showWithTitle(const QString& title, const QString& message,
                                             std::weak_ptr<ui::AlertViewDelegate> delegate,
                                             const QString& cancelButtonTitle,
                                             const QString& otherButtonTitle = QString());

}  // namespace UIAlertViewQuick
