#include "chartengine/data/ChartUtils.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <cfloat>
#include <cmath>
#include <optional>

#include "chartengine/data/ChartTextMeasures.h"
#include "chartengine/data/DefaultValueFormatter.h"
#include "chartengine/data/NSUIGraphics.h"
#include "platform/graphics/attributed_string.h"
#include "platform/graphics/font.h"

namespace chartengine {
namespace {

// Makes a context current for the length of one drawing call.
class CurrentContextScope {
 public:
  explicit CurrentContextScope(QPainter* context) { NSUIGraphicsPushContext(context); }
  ~CurrentContextScope() { NSUIGraphicsPopContext(); }
  CurrentContextScope(const CurrentContextScope&) = delete;
  CurrentContextScope& operator=(const CurrentContextScope&) = delete;
};

Qt::Alignment horizontalAlignment(const ChartTextAttributes& attributes) {
  switch (attributes.paragraphAlignment.value_or(NSTextAlignment::natural)) {
    case NSTextAlignment::center:
      return Qt::AlignHCenter;
    case NSTextAlignment::right:
      return Qt::AlignRight;
    case NSTextAlignment::justified:
      return Qt::AlignJustify;
    default:
      return Qt::AlignLeft;
  }
}

int multilineFlags(const ChartTextAttributes& attributes) {
  return static_cast<int>(Qt::TextWordWrap | Qt::AlignTop | horizontalAlignment(attributes));
}

// The platform font that makes exactly `font`, when there is one (the chart's fonts are mostly
// the system font in some size and weight). The last answer is kept: a chart draws its labels
// in few fonts, one after another.
std::optional<gfx::Font> platformFontOf(const QFont& font) {
  thread_local QFont lastAsked;
  thread_local std::optional<gfx::Font> lastAnswer;
  thread_local bool asked = false;
  if (asked && lastAsked == font) return lastAnswer;
  std::optional<gfx::Font> answer;
  QString weight;
  if (font.weight() == QFont::Medium) weight = QStringLiteral("-Medium");
  if (font.weight() == QFont::Bold) weight = QStringLiteral("-Bold");
  if (weight.isEmpty() && font.weight() != QFont::Normal) weight = QStringLiteral("?");
  if (weight != QStringLiteral("?") && !font.families().isEmpty()) {
    const gfx::Font candidate =
        gfx::Font::withName(font.families().front() + weight, gfx::Font::pointSizeOf(font));
    if (candidate.qfont() == font) answer = candidate;
  }
  lastAsked = font;
  lastAnswer = answer;
  asked = true;
  return answer;
}

// One line with the top-left corner of its line box at `point`. A text in a platform font is
// laid out once and drawn from the platform's store of layouts after that.
void drawLine(QPainter* context, const QString& text, QPointF point,
              const ChartTextAttributes& attributes) {
  if (const std::optional<gfx::Font> font = platformFontOf(attributes.font)) {
    // The layout places its lines on a grid of 1/64 of a point: what `point` has beyond that
    // grid moves the context instead, so the text lands exactly where it did drawn directly.
    const QPointF onGrid(std::round(point.x() * 64) / 64, std::round(point.y() * 64) / 64);
    const QPointF rest = point - onGrid;
    const gfx::AttributedString line(
        text, {.font = *font, .foregroundColor = attributes.foregroundColor});
    if (rest.isNull()) {
      line.drawAtPoint(*context, onGrid);
    } else {
      const QTransform transform = context->transform();
      context->translate(rest);
      line.drawAtPoint(*context, onGrid);
      context->setTransform(transform);
    }
    return;
  }
  context->setFont(attributes.font);
  context->setPen(attributes.foregroundColor);
  const QFontMetricsF metrics(attributes.font);
  context->drawText(QPointF(point.x(), point.y() + metrics.ascent()), text);
}

// What ChartTextMeasures keeps: the width of one line, or the box Qt's text flags give.
constexpr int kOneLine = -1;

QSizeF measureText(const QString& text, const QFont& font, QSizeF limit, int flags) {
  const QFontMetricsF metrics(font);
  if (flags == kOneLine) return QSizeF(metrics.horizontalAdvance(text), metrics.height());
  return metrics.boundingRect(QRectF(0, 0, limit.width(), limit.height()), flags, text).size();
}

bool breaksLines(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      return true;
  }
  return false;
}

// Whether Qt would draw `text` in `rect` as one line at the rect's top-left corner, unclipped:
// a text without breaks or tabs whose line fits the rect, as wide as the rect unless it is
// aligned to the left.
bool drawsAsOneLineAtTopLeft(const QString& text, const QRectF& rect,
                             const ChartTextAttributes& attributes) {
  if (breaksLines(text)) return false;
  const QSizeF line =
      ChartTextMeasures::sizeOf(text, attributes.font, QSizeF(0, 0),
                                multilineFlags(attributes) & ~Qt::TextWordWrap, measureText);
  const bool toTheLeft = horizontalAlignment(attributes) == Qt::AlignLeft;
  return line.height() <= rect.height() &&
         (toTheLeft ? line.width() <= rect.width() : line.width() == rect.width());
}

void drawInRect(QPainter* context, const QString& text, const QRectF& rect,
                const ChartTextAttributes& attributes) {
  if (platformFontOf(attributes.font) && drawsAsOneLineAtTopLeft(text, rect, attributes)) {
    drawLine(context, text, rect.topLeft(), attributes);
    return;
  }
  context->setFont(attributes.font);
  context->setPen(attributes.foregroundColor);
  context->drawText(rect, multilineFlags(attributes), text);
}

bool isExactly(QPointF point, double x, double y) {
  return point.x() == x && point.y() == y;
}

}  // namespace

double ChartUtils::roundToOneSignificantDigit(double number) {
  if (number == 0 || !std::isfinite(number)) return number;
  const double d = std::ceil(std::log10(std::fabs(number)));
  const double p = 1 - d;
  const double magnitude = std::pow(10.0, p);
  return std::round(number * magnitude) / magnitude;
}

qint64 ChartUtils::decimals(double number) {
  if (number == 0 || !std::isfinite(number)) return 0;
  const double rounded = roundToOneSignificantDigit(std::fabs(number));
  const double digits = std::ceil(-std::log10(rounded));
  if (!std::isfinite(digits)) return 0;
  return static_cast<qint64>(digits) + 2;
}

double ChartUtils::plusEpsilon(double number) {
  if (!std::isfinite(number)) return number;
  return number + DBL_EPSILON;
}

QPointF ChartUtils::pointOnCircle(QPointF center, double distance, double angleDegrees) {
  const double angle = angleDegrees * Math::degreesToRadians;
  return QPointF(center.x() + distance * std::cos(angle), center.y() + distance * std::sin(angle));
}

QSizeF ChartUtils::sizeOfText(const QString& text, const ChartTextAttributes& attributes) {
  return ChartTextMeasures::sizeOf(text, attributes.font, QSizeF(), kOneLine, measureText);
}

QSizeF ChartUtils::boundingSizeOfText(const QString& text, QSizeF constrainedToSize,
                                      const ChartTextAttributes& attributes) {
  int flags = multilineFlags(attributes);
  // A width of 0 sets no limit. Qt would take it as a limit of nothing and break the text
  // wherever a break may go: "2,000" measured as "2," over "000" and drawn so into a box of that
  // size, of which the axis shows one line.
  if (!(constrainedToSize.width() > 0)) flags &= ~Qt::TextWordWrap;
  return ChartTextMeasures::sizeOf(text, attributes.font, constrainedToSize, flags, measureText);
}

void ChartUtils::drawAlignedText(QPainter* context, const QString& text, QPointF point,
                                 NSTextAlignment alignment, const ChartTextAttributes& attributes) {
  if (!context) return;
  CurrentContextScope scope(context);
  if (alignment == NSTextAlignment::right)
    point.rx() -= sizeOfText(text, attributes).width();
  else if (alignment == NSTextAlignment::center)
    point.rx() -= sizeOfText(text, attributes).width() / 2.0;
  drawLine(context, text, point, attributes);
}

void ChartUtils::drawAnchoredText(QPainter* context, const QString& text, QPointF point,
                                  const ChartTextAttributes& attributes, QPointF anchor,
                                  double angleRadians) {
  if (!context) return;
  CurrentContextScope scope(context);
  if (angleRadians == 0) {
    QPointF offset(0, 0);
    if (!isExactly(anchor, 0, 0)) {
      const QSizeF size = sizeOfText(text, attributes);
      offset = QPointF(-size.width() * anchor.x(), -size.height() * anchor.y());
    }
    drawLine(context, text, point + offset, attributes);
    return;
  }
  const QSizeF size = sizeOfText(text, attributes);
  if (!isExactly(anchor, 0.5, 0.5)) {
    const QSizeF rotated = rotatedSizeRadians(size.width(), size.height(), angleRadians);
    point.rx() -= rotated.width() * (anchor.x() - 0.5);
    point.ry() -= rotated.height() * (anchor.y() - 0.5);
  }
  context->save();
  context->translate(point);
  context->rotate(angleRadians * Math::radiansToDegrees);
  drawLine(context, text, QPointF(-size.width() * 0.5, -size.height() * 0.5), attributes);
  context->restore();
}

void ChartUtils::drawMultilineTextWithSize(QPainter* context, const QString& text, QSizeF knownSize,
                                           QPointF point, const ChartTextAttributes& attributes,
                                           QPointF anchor, double angleRadians) {
  if (!context) return;
  CurrentContextScope scope(context);
  const double width = knownSize.width();
  const double height = knownSize.height();
  if (angleRadians == 0) {
    QPointF offset(0, 0);
    if (!isExactly(anchor, 0, 0)) offset = QPointF(-width * anchor.x(), -height * anchor.y());
    drawInRect(context, text, QRectF(point + offset, knownSize), attributes);
    return;
  }
  if (!isExactly(anchor, 0.5, 0.5)) {
    const QSizeF rotated = rotatedSizeRadians(width, height, angleRadians);
    point.rx() -= rotated.width() * (anchor.x() - 0.5);
    point.ry() -= rotated.height() * (anchor.y() - 0.5);
  }
  context->save();
  context->translate(point);
  context->rotate(angleRadians * Math::radiansToDegrees);
  drawInRect(context, text, QRectF(-width * 0.5, -height * 0.5, width, height), attributes);
  context->restore();
}

void ChartUtils::drawMultilineText(QPainter* context, const QString& text, QPointF point,
                                   const ChartTextAttributes& attributes, QSizeF constrainedToSize,
                                   QPointF anchor, double angleRadians) {
  const QSizeF size = boundingSizeOfText(text, constrainedToSize, attributes);
  drawMultilineTextWithSize(context, text, size, point, attributes, anchor, angleRadians);
}

double ChartUtils::normalizedAngle(double angleDegrees) {
  // The same as adding 360 until the angle is no longer negative, without looping (and without
  // hanging on minus infinity).
  if (angleDegrees < 0) {
    const double remainder = std::fmod(angleDegrees, 360.0);
    // Counting up by whole turns ends at +0, never at -0.
    angleDegrees = remainder < 0 ? remainder + 360.0 : remainder + 0.0;
  }
  return std::fmod(angleDegrees, 360.0);
}

std::shared_ptr<DefaultValueFormatter> ChartUtils::defaultValueFormatter() {
  static const std::shared_ptr<DefaultValueFormatter> formatter =
      DefaultValueFormatter::createWithDecimals(1);
  return formatter;
}

QSizeF ChartUtils::rotatedSizeDegrees(QSizeF size, double angleDegrees) {
  return rotatedSizeRadians(size.width(), size.height(), angleDegrees * Math::degreesToRadians);
}

QSizeF ChartUtils::rotatedSizeRadians(QSizeF size, double angleRadians) {
  return rotatedSizeRadians(size.width(), size.height(), angleRadians);
}

QSizeF ChartUtils::rotatedSizeDegrees(double width, double height, double angleDegrees) {
  return rotatedSizeRadians(width, height, angleDegrees * Math::degreesToRadians);
}

QSizeF ChartUtils::rotatedSizeRadians(double width, double height, double angleRadians) {
  const double c = std::cos(angleRadians);
  const double s = std::sin(angleRadians);
  return QSizeF(std::fabs(width * c) + std::fabs(height * s),
                std::fabs(width * s) + std::fabs(height * c));
}

std::vector<std::any> ChartUtils::colorsToObjectList(const std::vector<NSUIColor>& colors) {
  std::vector<std::any> objects;
  objects.reserve(colors.size());
  for (const auto& color : colors) {
    if (color)
      objects.emplace_back(color);
    else
      objects.emplace_back(NSNull{});
  }
  return objects;
}

std::vector<NSUIColor> ChartUtils::colorsFromObjectList(const std::vector<std::any>& objects) {
  std::vector<NSUIColor> colors;
  colors.reserve(objects.size());
  for (const auto& object : objects) {
    const auto* color = std::any_cast<NSUIColor>(&object);
    colors.push_back(color ? *color : nullptr);
  }
  return colors;
}

std::vector<std::any> ChartUtils::labelsToObjectList(
    const std::vector<std::optional<QString>>& labels) {
  std::vector<std::any> objects;
  objects.reserve(labels.size());
  for (const auto& label : labels) {
    if (label)
      objects.emplace_back(*label);
    else
      objects.emplace_back(NSNull{});
  }
  return objects;
}

std::vector<std::optional<QString>> ChartUtils::labelsFromObjectList(
    const std::vector<std::any>& objects) {
  std::vector<std::optional<QString>> labels;
  labels.reserve(objects.size());
  for (const auto& object : objects) {
    const auto* label = std::any_cast<QString>(&object);
    labels.push_back(label ? std::optional<QString>(*label) : std::nullopt);
  }
  return labels;
}

}  // namespace chartengine
