#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <memory>
#include <vector>

#include "chartengine/rendering/DenseLineColumns.h"
#include "chartengine/rendering/DenseLinePicture.h"
#include "chartengine/rendering/LineRadarRenderer.h"
#include "chartengine/rendering/PixelColumnReducer.h"
#include "platform/ui/layers/geometry.h"

namespace chartengine {

class ILineChartDataSet;
class LineChartDataProvider;
class Transformer;

// Draws the line data sets of a line chart: the line in its shape (linear, stepped, cubic or
// horizontal bezier), the filled area under it, value labels, circles and highlight lines.
//
// Linear lines and their fill honour the entry state: no segment ends at a "null_open" entry, the
// line stops before the first "null_close" entry, and the fill spans the "visible" entries.
//
// Entries are read from the data set's entry columns, only those of the visible window. A window
// with more entries than the content has device pixel columns is drawn per column: thinned by a
// PixelColumnReducer, or, for a line in one opaque colour without dashes, summed up in one pass
// (DenseLineColumns) and painted as what it covers into one picture (DenseLinePicture). When
// every entry is "visible" the fill under such a line shares that pass, and in one colour goes
// into the picture too: drawFilledPath is then not called for it (a Fill object still is). A
// thinned window under a solid line (a few entries per column) keeps its segments, and its fill
// in one colour is filled into that picture on the calling thread as well: Qt fills the many
// rows of such a polygon on worker threads and waits for them, which costs more than the fill.
class LineChartRenderer : public LineRadarRenderer {
 public:
  LineChartRenderer(std::weak_ptr<LineChartDataProvider> dataProvider,
                    std::shared_ptr<Animator> animator,
                    std::shared_ptr<ViewPortHandler> viewPortHandler);

  virtual std::shared_ptr<LineChartDataProvider> dataProvider() const {
    return dataProvider_.lock();
  }
  virtual void setDataProvider(std::weak_ptr<LineChartDataProvider> dataProvider) {
    dataProvider_ = std::move(dataProvider);
  }

  void drawData(QPainter* context) override;
  virtual void drawDataSet(QPainter* context, const ILineChartDataSet& dataSet);
  virtual void drawCubicBezier(QPainter* context, const ILineChartDataSet& dataSet);
  virtual void drawHorizontalBezier(QPainter* context, const ILineChartDataSet& dataSet);
  // Closes `spline` (view points) down to the fill line and fills it.
  virtual void drawCubicFillArea(QPainter* context, const ILineChartDataSet& dataSet,
                                 QPainterPath& spline, const ui::AffineTransform& matrix,
                                 const XBounds& bounds);
  virtual void drawLinear(QPainter* context, const ILineChartDataSet& dataSet);
  virtual void drawLinearFillArea(QPainter* context, const ILineChartDataSet& dataSet,
                                  const Transformer& transformer, const XBounds& bounds);
  // The closed outline (view points) of the area between a linear or stepped line and the fill
  // line at `fillMin`, from the window's first "visible" entry to the last one.
  QPainterPath buildLinearFillPath(const ILineChartDataSet& dataSet, double fillMin,
                                   const XBounds& bounds, const ui::AffineTransform& matrix) const;

  void drawValues(QPainter* context) override;
  void drawExtras(QPainter* context) override;
  void drawHighlighted(QPainter* context, const Highlights& indices) override;

  // The reusable segment buffer of the one-colour linear line. It holds the segments of the
  // visible window when that window is not thinned, that is for at most about as many entries
  // as the content has device pixel columns; it grows to the largest such window and keeps
  // points beyond what a pass strokes.
  const std::vector<QPointF>& lineSegments() const { return lineSegments_; }

 private:
  class OutlineSink;

  void drawLinearInColors(QPainter& context, const ILineChartDataSet& dataSet,
                          const EntryColumns& columns, const ui::AffineTransform& matrix,
                          double phaseY, bool stepped);
  void drawLinearInOneColor(QPainter& context, const ILineChartDataSet& dataSet,
                            const EntryColumns& columns, const ui::AffineTransform& matrix,
                            double phaseY, bool stepped);
  // Whether the set's line, drawn over its fill, hides every point between the lowest and the
  // highest of a pixel column: one opaque colour, no dashes.
  static bool hidesColumnsUnderLine(const ILineChartDataSet& dataSet);
  // Sums up the window of a dense line in `denseLine_`; false when it has nothing to draw.
  bool summarizeDenseLine(const EntryColumns& columns, const ui::AffineTransform& matrix,
                          double phaseY, bool stepped, double thinning);
  // The same for a window whose entries are all drawn and whose x only grows, column by column.
  void summarizeSortedRun(const EntryColumns& columns, qint64 first, qint64 last,
                          const ui::AffineTransform& matrix, double phaseY, double thinning);
  void drawDenseLine(QPainter& context, const ILineChartDataSet& dataSet, double thinning);
  // The top of the fill under the summed-up dense line, from the window's first entry to its
  // last, into `thinnedPoints_`.
  void traceFillUnderDenseLine(const EntryColumns& columns, const XBounds& bounds,
                               const ui::AffineTransform& matrix);
  // Fills the thinned outline in `thinnedPoints_` (a fill under a solid line) through the
  // picture, on this thread: Qt would fill its many rows on worker threads and wait for them.
  // False when the picture cannot take it.
  bool fillInPicture(QPainter& context, const ILineChartDataSet& dataSet,
                     const EntryColumns& columns, const ui::AffineTransform& matrix,
                     double fillLineY);
  void appendLinearFillOutline(const EntryColumns& columns, bool stepped, double fillMin,
                               const XBounds& bounds, const ui::AffineTransform& matrix,
                               OutlineSink& sink) const;

  std::weak_ptr<LineChartDataProvider> dataProvider_;
  std::vector<QPointF> lineSegments_ = std::vector<QPointF>(2);
  std::vector<QPointF> thinnedPoints_;
  std::vector<QPointF> fillTop_;
  PixelColumnReducer reducer_;
  DenseLineColumns denseLine_;
  std::vector<QRectF> denseSpans_;
  DenseLinePicture densePicture_;
  // Set while drawLinear draws a dense line: whether the fill shares its summary, and whether
  // both go into the picture (read by drawLinearFillArea and drawDenseLine).
  bool fillSharesDenseLine_ = false;
  bool densePictureReady_ = false;
};

}  // namespace chartengine
