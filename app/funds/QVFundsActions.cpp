/*
 * Carries out two small user actions, copying a text and saving the QR picture, and reports their
 * outcome in the HUD.
 */
#include "app/funds/QVFundsActions.h"

#include "app/core/QVHUD.h"
#include "app/funds/QVFundsSettings.h"
#include "platform/graphics/image.h"
#include "platform/ui/system/pasteboard.h"
#include "platform/ui/system/photo_album.h"

namespace QVFundsActions {

void copyText(const QString& text) {
  ui::Pasteboard::general().setString(text);
  QVHUD::showSuccessWithStatus(QStringLiteral("复制成功"));
}

void saveQRImage(const QString& saved, const QString& failed) {
  ui::PhotoAlbum::saveImage(QVFundsSettings::remittanceQRImage(),
                            [saved, failed](const std::optional<QString>& error) {
                              // A value here means failure. Its own text is not shown; the
                              // caller's `failed` is, captured by copy because the callback may
                              // outlive the arguments.
                              if (error)
                                QVHUD::showErrorWithStatus(failed);
                              else
                                QVHUD::showSuccessWithStatus(saved);
                            });
}

}  // namespace QVFundsActions
