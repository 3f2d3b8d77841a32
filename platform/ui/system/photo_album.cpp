/*
 * Saves pictures as numbered PNG files and lists them again. saveImage() runs write() at once,
 * logs the result and queues the callback; write() asks nextFreeName() for its path. No counter is
 * kept, so the folder's content alone decides the next name.
 */
#include "platform/ui/system/photo_album.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace ui {
namespace {

constexpr int kMaxPictures = 99999;

// Takes the lowest number with no file: with IMG_0001.PNG and IMG_0003.PNG present, it gives the
// path of IMG_0002.PNG.
QString nextFreeName(const QDir& folder) {
  for (int number = 1; number <= kMaxPictures; ++number) {
    const QString name = QStringLiteral("IMG_%1.PNG").arg(number, 4, 10, QLatin1Char('0'));
    if (!QFileInfo::exists(folder.filePath(name))) return folder.filePath(name);
  }
  // An empty path means every number is taken, which write() reports as a full album.
  return QString();
}

}  // namespace

PhotoAlbum::Saved PhotoAlbum::write(const QImage& image) {
  if (image.isNull()) return {QString(), QStringLiteral("There is no picture to save")};
  const QDir folder(rt::paths::photoAlbum());
  if (!folder.exists()) return {QString(), QStringLiteral("The photo album cannot be made")};
  const QString path = nextFreeName(folder);
  if (path.isEmpty()) return {QString(), QStringLiteral("The photo album is full")};
  QSaveFile file(path);
  // The order matters: commit() puts the file in place, so it must run only after the encoding
  // succeeded.
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
    return {QString(), QStringLiteral("The picture cannot be written: %1").arg(file.errorString())};
  }
  return {path, std::nullopt};
}

void PhotoAlbum::saveImage(const gfx::Image& image,
                           std::function<void(const std::optional<QString>& error)> completion) {
  const Saved saved = write(image.bitmap());
  if (saved.error) {
    rt::logWarning(QStringLiteral("photo album: %1").arg(*saved.error));
  } else {
    rt::logInfo(QStringLiteral("photo album: saved %1").arg(QFileInfo(saved.path).fileName()));
  }
  // The lambda owns the callback and a copy of the error, because saveImage() has returned when it
  // runs.
  rt::dispatch::main([completion = std::move(completion), error = saved.error] {
    if (completion) completion(error);
  });
}

QStringList PhotoAlbum::pictures() {
  const QDir folder(rt::paths::photoAlbum());
  QStringList paths;
  for (const QFileInfo& info :
       folder.entryInfoList({QStringLiteral("IMG_*.PNG")}, QDir::Files, QDir::Name)) {
    paths << info.absoluteFilePath();
  }
  return paths;
}

}  // namespace ui
