#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/graphics/image.h"
#include "platform/graphics/image_data.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace gfx {
namespace {

std::mutex cacheMutex;
std::map<QString, Image>& namedCache() {
  static std::map<QString, Image> cache;
  return cache;
}

Image render(QSvgRenderer& renderer, double scale) {
  if (!renderer.isValid()) return {};
  const QSizeF points = renderer.defaultSize();
  const double width = std::ceil(points.width() * scale);
  const double height = std::ceil(points.height() * scale);
  if (!(width >= 1 && height >= 1 && width <= 16384 && height <= 16384)) return {};
  QImage bitmap(static_cast<int>(width), static_cast<int>(height),
                QImage::Format_ARGB32_Premultiplied);
  bitmap.fill(Qt::transparent);
  QPainter painter(&bitmap);
  renderer.render(&painter, QRectF(0, 0, width, height));
  painter.end();
  return Image(bitmap, scale);
}

Image renderSvg(const QString& path, double scale) {
  QSvgRenderer renderer(path);
  return render(renderer, scale);
}

// The drawing of a family of numbered names with "{n}" in its text replaced by `number`.
Image renderNumberedSvg(const QString& path, const QString& number, double scale) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray text = file.readAll();
  text.replace("{n}", number.toUtf8());
  QSvgRenderer renderer(text);
  return render(renderer, scale);
}

// "007" → "7", "0" → "0": the number as it is written without leading zeros.
QString withoutLeadingZeros(const QString& digits) {
  qsizetype first = 0;
  while (first + 1 < digits.size() && digits[first] == u'0')
    ++first;
  return digits.mid(first);
}

Image load(const QDir& folder, const QString& name, double scale) {
  const QString suffix = QFileInfo(name).suffix().toLower();
  const bool raster = suffix == u"png" || suffix == u"jpg" || suffix == u"jpeg";
  if (raster || suffix == u"svg") {
    const QString path = folder.filePath(name);
    // A name written with its file's extension ("thumb.jpg") is that file where there is one,
    // else the drawing of the plain name.
    if (!QFileInfo::exists(path))
      return load(folder, name.left(name.size() - suffix.size() - 1), scale);
    return raster ? Image::fromFile(path) : renderSvg(path, scale);
  }
  const QString svg = folder.filePath(name + QStringLiteral(".svg"));
  if (QFileInfo::exists(svg)) return renderSvg(svg, scale);
  const QString scaled = QStringLiteral("%1@%2x.png").arg(name).arg(std::lround(scale));
  for (const QString& file :
       {scaled, name + QStringLiteral("@2x.png"), name + QStringLiteral("@3x.png"),
        name + QStringLiteral(".png"), name + QStringLiteral(".jpg")}) {
    if (QFileInfo::exists(folder.filePath(file))) return Image::fromFile(folder.filePath(file));
  }
  // A name that spells out its scale ("check@2x") names the same drawing as the plain name.
  static const QRegularExpression scaleSuffix(QStringLiteral("@[23]x$"));
  if (const auto match = scaleSuffix.match(name); match.hasMatch())
    return load(folder, name.left(match.capturedStart()), scale);
  // A name ending in a number ("mat_rank_num_07") without a drawing of its own is the family's
  // drawing "<stem>{n}.svg" with the number put in for "{n}".
  static const QRegularExpression numbered(QStringLiteral("^(.*\\D)(\\d+)$"));
  if (const auto match = numbered.match(name); match.hasMatch()) {
    const QString family = folder.filePath(match.captured(1) + QStringLiteral("{n}.svg"));
    if (QFileInfo::exists(family))
      return renderNumberedSvg(family, withoutLeadingZeros(match.captured(2)), scale);
  }
  return {};
}

}  // namespace

Image Image::named(const QString& name) {
  if (name.isEmpty()) return {};
  const double scale = rt::Device::current().screenScale();
  const QDir folder(QDir(rt::paths::bundle()).filePath(QStringLiteral("images")));
  const QString key = folder.path() + u'|' + name + u'|' + QString::number(scale);

  std::lock_guard lock(cacheMutex);
  auto& cache = namedCache();
  if (auto found = cache.find(key); found != cache.end()) return found->second;

  Image image = load(folder, name, scale);
  if (image.isNull()) {
    rt::logWarning(QStringLiteral("No image named \"%1\"").arg(name));
  } else {
    auto data = std::make_shared<Data>(*image.d_);
    data->name = name;
    image = Image(std::shared_ptr<const Data>(std::move(data)));
  }
  cache.emplace(key, image);
  return image;
}

void Image::clearNamedImageCache() {
  std::lock_guard lock(cacheMutex);
  namedCache().clear();
}

}  // namespace gfx
