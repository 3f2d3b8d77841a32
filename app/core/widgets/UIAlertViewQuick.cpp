/*
 * Creates an alert and shows it in one call, turning the optional second title into the list that
 * the alert takes.
 */
#include "app/core/widgets/UIAlertViewQuick.h"

#include <QStringList>

#include "platform/ui/controllers/alert_view.h"

namespace UIAlertViewQuick {

std::shared_ptr<ui::AlertView> showWithTitle(const QString& title, const QString& message,
                                             std::weak_ptr<ui::AlertViewDelegate> delegate,
                                             const QString& cancelButtonTitle,
                                             const QString& otherButtonTitle) {
  QStringList others;
  // Tests for null, not for empty: the default QString() adds no button, but an empty non-null
  // title does.
  if (!otherButtonTitle.isNull()) others << otherButtonTitle;
  auto alert =
      ui::AlertView::create(title, message, std::move(delegate), cancelButtonTitle, others);
  alert->show();
  return alert;
}

}  // namespace UIAlertViewQuick
