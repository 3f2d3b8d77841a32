/*
 * Gives the saving screens one way to end a save: showFailure returns a block that shows
 * failureText in the HUD, and announce takes the HUD down before it posts the new record.
 */
#include "app/profile/QVProfileSaves.h"

#include "app/core/QVAppNotifications.h"
#include "app/core/QVHUD.h"
#include "app/signin/QVSignInFlow.h"

namespace QVProfileSaves {

QString failureText(int status, const std::shared_ptr<QVError>& error) {
  const QString text = QVSignInFlow::failureText(status, error);
  // Guarantees that the HUD never shows an empty message.
  return text.isEmpty() ? QStringLiteral("服务器错误") : text;
}

QVBaseTool::Failure showFailure() {
  return [](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
            const net::Error&) { QVHUD::showErrorWithStatus(failureText(status, error)); };
}

void announce(const void* sender, const std::shared_ptr<QVUserModel>& result) {
  QVHUD::dismiss();
  QVNotify::post(QVNotes::UserInforEdit, sender, result);
}

}  // namespace QVProfileSaves
