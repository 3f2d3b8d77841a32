#pragma once

#include <QFont>
#include <QString>

class QPainter;
class QPaintDevice;

namespace gfx {

// A font of a family, a weight and a size in points. One point is one logical pixel at
// scale 1, whatever the resolution of the device the text ends up on. Every font draws from
// one family stack, so Latin and Chinese text render and measure the same on every machine.
class Font {
 public:
  enum class Weight { Regular, Medium, Bold };

  // The size of text that has no font of its own.
  static constexpr double kDefaultSize = 12;

  // The system font of the default size.
  Font();

  static Font system(double size);
  static Font bold(double size);
  static Font medium(double size);
  // A font by its name ("Noto Sans CJK SC", or a name from fontName() such as
  // "Noto Sans CJK SC-Bold"). Families this machine lacks fall back to the system family.
  static Font withName(const QString& name, double size);

  static QString systemFamilyName();

  double pointSize() const { return size_; }
  Weight weight() const { return weight_; }
  bool isBold() const { return weight_ == Weight::Bold; }
  QString familyName() const { return family_; }
  // The family with the weight appended ("-Medium", "-Bold"); withName() reads it back.
  QString fontName() const;

  Font withSize(double size) const;

  // Metrics in points. The descender is negative (below the baseline); lineHeight is
  // ascender − descender + leading.
  double ascender() const;
  double descender() const;
  double leading() const;
  double lineHeight() const;
  double capHeight() const;
  double xHeight() const;

  // The font for Qt's text classes, sized so that one pixel is one point at Qt's default
  // resolution: use it with QTextLayout and QFontMetricsF directly.
  QFont qfont() const;
  // The font to give QPainter::setFont when painting on `device` (QPainter resolves fonts by
  // the device's resolution).
  QFont qfontFor(const QPaintDevice* device) const;
  // The size in points of a Qt font sized as qfont() sizes them.
  static double pointSizeOf(const QFont& font);

  bool operator==(const Font& other) const;
  bool operator!=(const Font& other) const { return !(*this == other); }

 private:
  Font(const QString& family, Weight weight, double size);

  QString family_;
  Weight weight_;
  double size_;
};

// Sets `font` on the painter for its current device.
void setPainterFont(QPainter& painter, const Font& font);

}  // namespace gfx
