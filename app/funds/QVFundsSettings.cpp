/*
 * Reads the runtime settings afresh on each call, so nothing is cached here, and turns them into
 * what the funds screens show or dial.
 */
#include "app/funds/QVFundsSettings.h"

#include <QFile>
#include <QUrl>

#include "platform/graphics/image.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "platform/ui/views/application.h"

namespace QVFundsSettings {

QString hotLine() {
  return rt::settings().hotLine;
}

void dialHotLine() {
  ui::Application::shared().openURL(QUrl(QStringLiteral("tel:") + rt::settings().hotLineDigits));
}

const rt::RemittanceAccount& remittance() {
  return rt::settings().remittance;
}

// Falls through to the built-in drawing in three cases: no path set, a file that does not open,
// and data that is no picture. Only the last two log a warning.
gfx::Image remittanceQRImage() {
  const QString& path = remittance().qrImage;
  if (!path.isEmpty()) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
      const gfx::Image picture = gfx::Image::fromData(file.readAll());
      if (!picture.isNull()) return picture;
    }
    rt::logWarning(
        QStringLiteral("remittance: the QR picture of the settings cannot be read; "
                       "showing the app's own"));
  }
  return gfx::Image::named(QStringLiteral("rec_pto_qr-code"));
}

}  // namespace QVFundsSettings
