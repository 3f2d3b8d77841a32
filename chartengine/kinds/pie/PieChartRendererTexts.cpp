/*
 * Adds what lies on top of the slices: value texts and labels, the hole with its ring, and the
 * centre text. For each slice drawValues works out the direction of its middle, then places value
 * and label independently, inside the slice or at the end of a bent line. Positions come from the
 * view's angle lists, which run on across data sets, so the slice counter is not reset between
 * them. The hole is painted before the centre text, which would otherwise be covered.
 */
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/IChartValueFormatter.h"
#include "chartengine/kinds/pie/PieChartData.h"
#include "chartengine/kinds/pie/PieChartRenderer.h"
#include "chartengine/kinds/pie/PieChartView.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/IPieChartDataSet.h"
#include "chartengine/rendering/PieChartDataEntry.h"
#include "chartengine/viewport/Animator.h"
#include "platform/graphics/attributed_string.h"

namespace chartengine {
namespace {

using ValuePosition = IPieChartDataSet::ValuePosition;

constexpr double kDegreesToRadians = ChartUtils::Math::degreesToRadians;
// Between the end of a value line and its texts.
constexpr double kValueLineTextGap = 5;

bool isClear(const NSUIColor& color) {
  // Qt::transparent is black with zero alpha and the comparison covers every component, so another
  // colour with zero alpha does not count as clear.
  return !color || *color == QColor(Qt::transparent);
}

QColor colorOrBlack(const NSUIColor& color) {
  return color ? *color : QColor(0, 0, 0);
}

// The texts of one slice and where they go.
struct SliceTexts {
  QString value;
  // Stays unset for entries that are not PieChartDataEntry objects; drawTextPair then draws no
  // label.
  std::optional<QString> label;
  ChartTextAttributes valueAttributes;
  ChartTextAttributes labelAttributes;
};

void drawText(QPainter& context, const QString& text, QPointF point, NSTextAlignment alignment,
              const ChartTextAttributes& attributes) {
  ChartUtils::drawAlignedText(&context, text, point, alignment, attributes);
}

// The value above the label when both go in one place, else the one that does, half a line
// lower.
void drawTextPair(QPainter& context, const SliceTexts& texts, bool withValue, bool withLabel,
                  QPointF point, double lineHeight, NSTextAlignment alignment) {
  if (withValue && withLabel) {
    drawText(context, texts.value, point, alignment, texts.valueAttributes);
    // A missing label does not move the value, which keeps the upper position so that it lines up
    // with its neighbours.
    if (texts.label)
      drawText(context, *texts.label, point + QPointF(0, lineHeight), alignment,
               texts.labelAttributes);
  } else if (withLabel) {
    if (texts.label)
      drawText(context, *texts.label, point + QPointF(0, lineHeight / 2), alignment,
               texts.labelAttributes);
  } else if (withValue) {
    drawText(context, texts.value, point + QPointF(0, lineHeight / 2), alignment,
             texts.valueAttributes);
  }
}

}  // namespace

void PieChartRenderer::drawValues(QPainter* context) {
  const auto view = chart();
  const auto current = view ? view->data() : nullptr;
  const auto currentAnimator = animator();
  if (!context || !current || !currentAnimator) return;

  const QPointF center = view->centerCircleBox();
  const double radius = view->radius();
  const double rotation = view->rotationAngle();
  const std::vector<double>& drawAngles = view->drawAngles();
  const std::vector<double>& absoluteAngles = view->absoluteAngles();
  const double phaseX = currentAnimator->phaseX();
  const double phaseY = currentAnimator->phaseY();
  const double holePercent = view->holeRadiusPercent();
  // With a hole the texts sit halfway across the ring: radius 100 and a hole of 0.5 give an offset
  // of 25 and a label radius of 75. Without one they sit at 70, three tenths in from the rim.
  const double labelRadiusOffset =
      view->isDrawHoleEnabled() ? (radius - radius * holePercent) / 2 : radius / 10 * 3;
  const double labelRadius = radius - labelRadiusOffset;

  const auto pieData = std::dynamic_pointer_cast<PieChartData>(current);
  const double yValueSum = pieData ? pieData->yValueSum() : 0.0;
  // Values that add up to nothing (or to no number) have no share to show.
  const bool hasShares = std::isfinite(yValueSum) && yValueSum != 0;
  const bool drawEntryLabels = view->isDrawEntryLabelsEnabled();
  const bool usePercent = view->isUsePercentValuesEnabled();
  const auto entryLabelFont = view->entryLabelFont();
  const NSUIColor entryLabelColor = view->entryLabelColor();
  const qint64 totalEntries = current->entryCount();

  ChartPainting::SavedState saved(*context);
  // Indexes the view's angle lists over all data sets, whereas j below restarts for each set.
  size_t slice = 0;
  const std::vector<IChartDataSetPtr> dataSets = current->dataSets();
  for (size_t i = 0; i < dataSets.size(); ++i) {
    const auto* dataSet = dynamic_cast<const IPieChartDataSet*>(dataSets[i].get());
    if (!dataSet) continue;
    const bool drawValues = dataSet->isDrawValuesEnabled();
    // Sets are skipped only when neither text is wanted, as entry labels are switched on the view
    // and values on the set.
    if (!drawValues && !drawEntryLabels) continue;
    const auto formatter = dataSet->valueFormatter();
    if (!formatter) continue;

    const bool valuesOutside = dataSet->yValuePosition() == ValuePosition::outsideSlice;
    const bool labelsOutside = dataSet->xValuePosition() == ValuePosition::outsideSlice;
    const NSUIFont valueFont = dataSet->valueFont();
    const double lineHeight = ChartPainting::lineHeight(valueFont);
    const double sliceSpace = getSliceSpace(*dataSet);
    // The gap expressed in degrees at the label radius; a radius of 0 would divide by zero.
    const double middleGapAngle =
        labelRadius > 0 ? sliceSpace / (labelRadius * kDegreesToRadians) : 0.0;

    const qint64 entries = dataSet->entryCount();
    for (qint64 j = 0; j < entries; ++j) {
      const auto entry = dataSet->entryForIndex(j);
      if (!entry) continue;
      // The counter only grows, so once the angles run out no later slice or set can have one, and
      // the whole method ends.
      if (slice >= drawAngles.size() || slice >= absoluteAngles.size()) return;

      // Starts where the previous slice ends and moves to about the middle of this one. With the
      // previous end at 90, a slice of 60, no gap, both phases 1 and rotation 270, the angle is 90
      // + 30 = 120 and the text angle 390.
      double angle = slice == 0 ? 0.0 : absoluteAngles[slice - 1] * phaseX;
      angle += (drawAngles[slice] - middleGapAngle / 2) / 2;
      const double textAngle = rotation + angle * phaseY;
      const QPointF direction(std::cos(textAngle * kDegreesToRadians),
                              std::sin(textAngle * kDegreesToRadians));

      double value = entry->y();
      // The formatter receives the percentage in place of the raw value: 25 out of a sum of 200
      // becomes 12.5.
      if (usePercent) value = hasShares ? value / yValueSum * 100 : 0.0;
      SliceTexts texts;
      texts.value =
          formatter->stringForValue(value, entry, static_cast<qint64>(i), viewPortHandler().get());
      texts.valueAttributes.font = valueFont;
      texts.valueAttributes.foregroundColor = colorOrBlack(dataSet->valueTextColorAt(j));
      texts.labelAttributes.font = entryLabelFont ? *entryLabelFont : valueFont;
      // Labels without a colour of their own follow the value text of the same slice, just as they
      // borrow its font above.
      texts.labelAttributes.foregroundColor =
          entryLabelColor ? *entryLabelColor : texts.valueAttributes.foregroundColor;
      if (const auto* pieEntry = dynamic_cast<const PieChartDataEntry*>(entry.get());
          pieEntry && j < totalEntries)
        texts.label = pieEntry->label();

      // Each text has its own placement, so one slice may use both blocks below, for example with
      // the label on a line outside and the value inside. At most one flag per text is true, so
      // nothing is drawn twice.
      const bool labelOut = drawEntryLabels && labelsOutside;
      const bool valueOut = drawValues && valuesOutside;
      const bool labelIn = drawEntryLabels && !labelsOutside;
      const bool valueIn = drawValues && !valuesOutside;

      if (labelOut || valueOut) {
        const double linePart1 = dataSet->valueLinePart1Length();
        const double linePart2 = dataSet->valueLinePart2Length();
        const double lineOffset = dataSet->valueLinePart1OffsetPercentage();
        // The offset is a share of the visible band, measured from the hole's edge outwards. For
        // radius 100, a hole of 0.5 and an offset of 0.75 the line starts at 50 × 0.75 + 50 =
        // 87.5; without a hole it starts at 75.
        const double lineStartRadius =
            view->isDrawHoleEnabled()
                ? (radius - radius * holePercent) * lineOffset + radius * holePercent
                : radius * lineOffset;
        // The variable length scales the horizontal piece by the sine of the text angle. At label
        // radius 75 and part length 0.4 it is 30 for a slice pointing straight up or down, 15 at
        // 30 degrees and nothing for a level one.
        const double secondLength =
            labelRadius * linePart2 *
            (dataSet->valueLineVariableLength() ? std::fabs(direction.y()) : 1.0);
        const QPointF pt0 = center + lineStartRadius * direction;
        const QPointF pt1 = center + labelRadius * (1 + linePart1) * direction;
        // Rotation plus slice angle can pass a full turn, so it is reduced before choosing the
        // side: 390 becomes 30 and goes right, 200 goes left. The line's bend, the text alignment
        // and the small gap all follow this choice.
        const double reduced = std::fmod(textAngle, 360.0);
        const bool leftSide = reduced >= 90 && reduced <= 270;
        const QPointF pt2 = pt1 + QPointF(leftSide ? -secondLength : secondLength, 0);
        const NSTextAlignment alignment = leftSide ? NSTextAlignment::right : NSTextAlignment::left;
        // Raised by one line height because drawTextPair moves down from here: with both texts the
        // label is placed at the height of the line's end, and a single text half a line above it.
        const QPointF labelPoint =
            pt2 + QPointF(leftSide ? -kValueLineTextGap : kValueLineTextGap, -lineHeight);

        // Without a line colour only the line is left out; the texts keep the place they would
        // have beside it.
        if (const NSUIColor lineColor = dataSet->valueLineColor()) {
          ChartPainting::setStrokeColor(*context, lineColor);
          ChartPainting::setLineWidth(*context, dataSet->valueLineWidth());
          QPainterPath line(pt0);
          line.lineTo(pt1);
          line.lineTo(pt2);
          context->strokePath(line, context->pen());
        }
        drawTextPair(*context, texts, valueOut, labelOut, labelPoint, lineHeight, alignment);
      }

      if (labelIn || valueIn) {
        // The same raise by one line height as for outside texts, here centred on the label
        // radius.
        const QPointF point = center + labelRadius * direction - QPointF(0, lineHeight);
        drawTextPair(*context, texts, valueIn, labelIn, point, lineHeight, NSTextAlignment::center);
      }
      ++slice;
    }
  }
}

void PieChartRenderer::drawExtras(QPainter* context) {
  drawHole(context);
  drawCenterText(context);
}

void PieChartRenderer::drawHole(QPainter* context) {
  const auto view = chart();
  const auto currentAnimator = animator();
  if (!context || !view || !currentAnimator || !view->isDrawHoleEnabled()) return;
  ChartPainting::SavedState saved(*context);

  const double radius = view->radius();
  const double hole = radius * view->holeRadiusPercent();
  const QPointF center = view->centerCircleBox();
  const QRectF holeBox(center.x() - hole, center.y() - hole, 2 * hole, 2 * hole);

  if (const NSUIColor holeColor = view->holeColor(); !isClear(holeColor)) {
    context->setPen(Qt::NoPen);
    context->setBrush(*holeColor);
    context->drawEllipse(holeBox);
  }

  const NSUIColor ringColor = view->transparentCircleColor();
  // A ring no larger than the hole would have no visible band.
  if (!isClear(ringColor) && view->holeRadiusPercent() < view->transparentCircleRadiusPercent()) {
    const double ring = radius * view->transparentCircleRadiusPercent();
    QPainterPath path;
    // Both circles go into one path, and the odd-even rule leaves the area covered twice, the
    // hole, unpainted. The ring therefore does not tint the hole colour drawn before it.
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(QRectF(center.x() - ring, center.y() - ring, 2 * ring, 2 * ring));
    path.addEllipse(holeBox);
    // Set after the hole is filled, so only the ring fades in with the animation: phases of 0.5
    // and 0.5 give an opacity of 0.25.
    context->setOpacity(currentAnimator->phaseX() * currentAnimator->phaseY());
    context->fillPath(path, *ringColor);
  }
}

void PieChartRenderer::drawCenterText(QPainter* context) {
  const auto view = chart();
  if (!context || !view || !view->isDrawCenterTextEnabled()) return;
  const auto& text = view->centerAttributedText();
  if (!text || text->length() == 0) return;

  const double radius = view->radius();
  // When slices continue under the hole, or there is none, the text may use the full pie radius.
  const double innerRadius = view->isDrawHoleEnabled() && !view->isDrawSlicesUnderHoleEnabled()
                                 ? radius * view->holeRadiusPercent()
                                 : radius;
  // The offset moves the text area and its clipping circle together, so shifted text is not cut at
  // the hole's original place.
  const QPointF point = view->centerCircleBox() + view->centerTextOffset();
  const QRectF holeRect(point.x() - innerRadius, point.y() - innerRadius, 2 * innerRadius,
                        2 * innerRadius);
  QRectF boundingRect = holeRect;
  // Shrinks the layout area about its centre: a width of 100 at 0.8 loses 10 on each side. A
  // percentage of 0 or less leaves it at full size.
  if (const double percent = view->centerTextRadiusPercent(); percent > 0) {
    const double dx = (boundingRect.width() - boundingRect.width() * percent) / 2;
    const double dy = (boundingRect.height() - boundingRect.height() * percent) / 2;
    boundingRect.adjust(dx, dy, -dx, -dy);
  }

  gfx::TextDrawingOptions options;
  options.truncatesLastVisibleLine = true;
  options.usesFontLeading = true;
  // The text is measured within the layout area first, so that the block can be centred in it: a
  // text 40 high in an area of 100 starts 30 below the top.
  const QSizeF textSize = text->boundingSize(boundingRect.size(), options);
  const QRectF drawingRect(
      boundingRect.topLeft() + QPointF((boundingRect.width() - textSize.width()) / 2,
                                       (boundingRect.height() - textSize.height()) / 2),
      textSize);

  ChartPainting::SavedState saved(*context);
  QPainterPath clip;
  clip.addEllipse(holeRect);
  // Intersecting keeps a clip already set on the painter. The circle comes from holeRect, not from
  // the reduced layout area, since the corners of a rectangle can reach outside the circle.
  context->setClipPath(clip, Qt::IntersectClip);
  text->draw(*context, drawingRect, options);
}

}  // namespace chartengine
