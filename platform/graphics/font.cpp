#include "platform/graphics/font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/runtime/dispatch.h"

namespace gfx {
namespace {

constexpr double kLargestSize = 4096;
const QString kSystemFamily = QStringLiteral("Noto Sans CJK SC");

// Qt turns point sizes into pixels by the resolution of the device a font is used on, and
// fonts made without a device take the default resolution (that of the screen, and of new
// images). Sizes are set for that resolution, so that a font has one pixel per point. (Fonts
// resolved for another resolution lose their absolute letter spacing in Qt.)
double defaultDotsPerInch() {
  static std::atomic<int> known{0};
  if (const int dpi = known.load()) return dpi;
  const int dpi = QImage(1, 1, QImage::Format_ARGB32_Premultiplied).logicalDpiY();
  // Before the application exists Qt uses a stand-in resolution; remember only the real one.
  if (QGuiApplication::instance() && dpi > 0) known.store(dpi);
  return dpi > 0 ? dpi : 72;
}

double validSize(double size) {
  if (!std::isfinite(size) || size <= 0) return Font::kDefaultSize;
  return std::min(size, kLargestSize);
}

QFont::Weight qtWeight(Font::Weight weight) {
  switch (weight) {
    case Font::Weight::Medium:
      return QFont::Medium;
    case Font::Weight::Bold:
      return QFont::Bold;
    case Font::Weight::Regular:
      break;
  }
  return QFont::Normal;
}

QFont makeQFont(const QString& family, Font::Weight weight, double pointSize) {
  QFont font;
  QStringList families{family};
  if (family != kSystemFamily) families << kSystemFamily;
  font.setFamilies(families);
  font.setWeight(qtWeight(weight));
  font.setPointSizeF(pointSize * 72.0 / defaultDotsPerInch());
  // Unhinted outlines keep advances and metrics the same at every scale.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  return font;
}

}  // namespace

Font::Font() : Font(kSystemFamily, Weight::Regular, kDefaultSize) {}

Font::Font(const QString& family, Weight weight, double size)
    : family_(family), weight_(weight), size_(validSize(size)) {}

Font Font::system(double size) {
  return Font(kSystemFamily, Weight::Regular, size);
}
Font Font::bold(double size) {
  return Font(kSystemFamily, Weight::Bold, size);
}
Font Font::medium(double size) {
  return Font(kSystemFamily, Weight::Medium, size);
}

Font Font::withName(const QString& name, double size) {
  QString family = name.trimmed();
  Weight weight = Weight::Regular;
  const struct {
    const char* suffix;
    Weight weight;
  } suffixes[] = {
      {"-Bold", Weight::Bold}, {"-Medium", Weight::Medium}, {"-Regular", Weight::Regular}};
  for (const auto& entry : suffixes) {
    const QString suffix = QString::fromLatin1(entry.suffix);
    if (family.endsWith(suffix, Qt::CaseInsensitive)) {
      family.chop(suffix.size());
      weight = entry.weight;
      break;
    }
  }
  if (family.isEmpty() || !QFontDatabase::hasFamily(family)) family = kSystemFamily;
  return Font(family, weight, size);
}

QString Font::systemFamilyName() {
  return kSystemFamily;
}

QString Font::fontName() const {
  switch (weight_) {
    case Weight::Medium:
      return family_ + QStringLiteral("-Medium");
    case Weight::Bold:
      return family_ + QStringLiteral("-Bold");
    case Weight::Regular:
      break;
  }
  return family_;
}

Font Font::withSize(double size) const {
  return Font(family_, weight_, size);
}

// Made on demand: Qt fixes a font's resolution when the font is made, and the default one is
// only known once the application exists. Once it does, the main thread keeps the fonts it made:
// a kept QFont also keeps the font engine Qt resolved for it, which every text laid out in that
// font would otherwise look up again.
QFont Font::qfont() const {
  if (!QGuiApplication::instance() || !rt::dispatch::isMainThread())
    return makeQFont(family_, weight_, size_);
  // Never destroyed: fonts must not be freed after the application.
  static auto* made = new std::vector<std::pair<Font, QFont>>();
  for (const auto& [font, qtFont] : *made)
    if (font == *this) return qtFont;
  constexpr std::size_t kKeptFonts = 64;
  if (made->size() >= kKeptFonts) made->clear();
  made->emplace_back(*this, makeQFont(family_, weight_, size_));
  return made->back().second;
}

double Font::ascender() const {
  return QFontMetricsF(qfont()).ascent();
}
double Font::descender() const {
  return -QFontMetricsF(qfont()).descent();
}
double Font::leading() const {
  return QFontMetricsF(qfont()).leading();
}

double Font::lineHeight() const {
  const QFontMetricsF metrics(qfont());
  return metrics.ascent() + metrics.descent() + metrics.leading();
}

double Font::capHeight() const {
  return QFontMetricsF(qfont()).capHeight();
}
double Font::xHeight() const {
  return QFontMetricsF(qfont()).xHeight();
}

QFont Font::qfontFor(const QPaintDevice* device) const {
  if (!device) return qfont();
  const int dpi = device->logicalDpiY();
  QFont font = qfont();
  if (dpi > 0) font.setPointSizeF(size_ * 72.0 / dpi);
  return font;
}

double Font::pointSizeOf(const QFont& font) {
  return font.pointSizeF() * defaultDotsPerInch() / 72.0;
}

bool Font::operator==(const Font& other) const {
  return family_ == other.family_ && weight_ == other.weight_ && size_ == other.size_;
}

void setPainterFont(QPainter& painter, const Font& font) {
  painter.setFont(font.qfontFor(painter.device()));
}

}  // namespace gfx
