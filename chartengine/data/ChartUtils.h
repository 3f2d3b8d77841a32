#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>
#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/NSUIColor.h"

class QPainter;

namespace chartengine {

class DefaultValueFormatter;

// The marker of a missing element in a plain object list.
struct NSNull {};

// Number rounding for axis labels, angle and rotation geometry, text drawing with alignment,
// anchor and rotation, the shared default value formatter, and plain object lists.
class ChartUtils {
 public:
  struct Math {
    static constexpr double degreesToRadians = 0.017453292519943295;
    static constexpr double radiansToDegrees = 57.29577951308232;
  };

  // 0, NaN and infinities are returned as they are; halves round away from zero.
  static double roundToOneSignificantDigit(double number);
  // The fraction digits for labels of the size of `number`; negative from 1000 on. A negative
  // number counts by its magnitude; NaN and infinities give 0.
  static qint64 decimals(double number);
  // `number` + 2^-52, a fixed amount (not the next representable number).
  static double plusEpsilon(double number);
  static QPointF pointOnCircle(QPointF center, double distance, double angleDegrees);

  // Text drawing: `context` is made the current drawing context for the call. The anchor is a
  // pair of fractions of the text's width and height placed on the point: (0, 0) its top-left
  // corner, (0.5, 0.5) its centre. Angles are in radians.
  static void drawAlignedText(QPainter* context, const QString& text, QPointF point,
                              NSTextAlignment alignment, const ChartTextAttributes& attributes);
  static void drawAnchoredText(QPainter* context, const QString& text, QPointF point,
                               const ChartTextAttributes& attributes, QPointF anchor,
                               double angleRadians);
  static void drawMultilineTextWithSize(QPainter* context, const QString& text, QSizeF knownSize,
                                        QPointF point, const ChartTextAttributes& attributes,
                                        QPointF anchor, double angleRadians);
  static void drawMultilineText(QPainter* context, const QString& text, QPointF point,
                                const ChartTextAttributes& attributes, QSizeF constrainedToSize,
                                QPointF anchor, double angleRadians);

  // Text measuring as the drawing forms do it. A constrained width of 0 (or less) sets no limit:
  // lines break only at line breaks.
  static QSizeF sizeOfText(const QString& text, const ChartTextAttributes& attributes);
  static QSizeF boundingSizeOfText(const QString& text, QSizeF constrainedToSize,
                                   const ChartTextAttributes& attributes);

  // An angle in degrees brought into 0 up to (not including) 360.
  static double normalizedAngle(double angleDegrees);

  // One formatter with one decimal, made on first use (once, whatever the thread) and shared by
  // every data set without a formatter of its own.
  static std::shared_ptr<DefaultValueFormatter> defaultValueFormatter();

  static QSizeF rotatedSizeDegrees(QSizeF size, double angleDegrees);
  static QSizeF rotatedSizeRadians(QSizeF size, double angleRadians);
  static QSizeF rotatedSizeDegrees(double width, double height, double angleDegrees);
  static QSizeF rotatedSizeRadians(double width, double height, double angleRadians);

  // Lists of optional values as plain object lists (a missing value becomes NSNull) and back
  // (an element of another type becomes missing).
  static std::vector<std::any> colorsToObjectList(const std::vector<NSUIColor>& colors);
  static std::vector<NSUIColor> colorsFromObjectList(const std::vector<std::any>& objects);
  static std::vector<std::any> labelsToObjectList(
      const std::vector<std::optional<QString>>& labels);
  static std::vector<std::optional<QString>> labelsFromObjectList(
      const std::vector<std::any>& objects);
};

}  // namespace chartengine
