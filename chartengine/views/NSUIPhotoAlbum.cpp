#include "chartengine/views/NSUIPhotoAlbum.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include "chartengine/data/NSUIGraphics.h"
#include "platform/runtime/paths.h"

namespace chartengine {

bool NSUIImageWriteToSavedPhotosAlbum(const QImage& image) {
  const auto bytes = NSUIImagePNGRepresentation(image);
  if (!bytes) return false;
  const QString folder = rt::paths::dataRoot() + QStringLiteral("/Media/DCIM");
  if (!QDir().mkpath(folder)) return false;
  QString path;
  for (int number = 1; number < 100000; ++number) {
    path = QStringLiteral("%1/IMG_%2.PNG").arg(folder).arg(number, 4, 10, QLatin1Char('0'));
    if (!QFileInfo::exists(path)) break;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(*bytes) != bytes->size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace chartengine
