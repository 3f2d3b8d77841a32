/*
 * Checks how views behave between the platform and the charts. Touches sent to a window travel
 * through overridable operations, a frame or bounds that is set is reported to the view, and small
 * accessor functions read and write gesture recognisers. The image tests render a line chart to a
 * picture or a file and look at single pixels, sizes and formats. The helper views record what
 * reaches them, so a test acts first and compares the record afterwards. The touch test makes a
 * key window, which is application-wide state, so it resets the application at its start and its
 * end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include "chart_test_support.h"
#include "chartengine/views/NSUIGestureRecognizer.h"
#include "chartengine/views/NSUIView.h"
#include "platform/runtime/device.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/pinch_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"
#include "tests/support/test_env.h"

namespace chartengine {
namespace {

// Writes down the touches that reach it through the responder chain.
class TouchLog : public ui::View {
 public:
  using View::View;
  void touchesBegan(const ui::TouchSet&, const ui::Event&) override { log.push_back("began"); }
  void touchesEnded(const ui::TouchSet&, const ui::Event&) override { log.push_back("ended"); }
  std::vector<QString> log;
};

class Swallowing : public NSUIView {
 public:
  using NSUIView::NSUIView;
  // Does not call the base operation, so a began touch stops here. The ended operation is not
  // overridden and still passes its touch on to the parent.
  void nsuiTouchesBegan(const ui::TouchSet&, const ui::Event&) override { ++began; }
  int began = 0;
};

TEST(NSUIViewTest, TouchesGoThroughTheOverridableOperations) {
  ui::ApplicationTestApi::reset();
  const auto window = ui::Window::create(QRectF(0, 0, 200, 200));
  window->makeKeyAndVisible();
  const auto parent = ui::View::create<TouchLog>(QRectF(0, 0, 200, 200));
  window->addSubview(parent);
  const auto plain = ui::View::create<NSUIView>(QRectF(0, 0, 100, 100));
  const auto swallowing = ui::View::create<Swallowing>(QRectF(100, 0, 100, 100));
  parent->addSubview(plain);
  parent->addSubview(swallowing);

  // Untouched operations hand the touches on like a plain view.
  window->handleTouches({{1, ui::TouchPhase::Began, QPointF(50, 50)}});
  window->handleTouches({{1, ui::TouchPhase::Ended, QPointF(50, 50)}});
  EXPECT_EQ(parent->log, (std::vector<QString>{"began", "ended"}));

  parent->log.clear();
  // x 150 lies in the swallowing view, which spans 100 to 200; the earlier touch at x 50 hit the
  // plain one.
  window->handleTouches({{2, ui::TouchPhase::Began, QPointF(150, 50)}});
  window->handleTouches({{2, ui::TouchPhase::Ended, QPointF(150, 50)}});
  EXPECT_EQ(swallowing->began, 1);
  EXPECT_EQ(parent->log, std::vector<QString>{"ended"});
  ui::ApplicationTestApi::reset();
}

// Writes down the geometry reports the chart views observe.
class GeometryLog : public NSUIView {
 public:
  using NSUIView::NSUIView;
  std::vector<QString> reports;

 protected:
  void geometryDidChange(const QString& keyPath) override { reports.push_back(keyPath); }
};

TEST(NSUIViewTest, EveryFrameOrBoundsChangeIsReportedAtOnceWhoeverMakesIt) {
  const auto view = ui::View::create<GeometryLog>(QRectF(0, 0, 100, 100));
  // Setting the frame through the base type shows that the report does not depend on the caller
  // knowing the view's own class.
  std::shared_ptr<ui::View> asPlatformView = view;
  asPlatformView->setFrame(QRectF(0, 0, 300, 200));  // as a superview's layout would
  // The new frame changes the size too, yet it yields a single report and no extra one for the
  // bounds.
  EXPECT_EQ(view->reports, std::vector<QString>{"frame"});
  asPlatformView->setBounds(QRectF(0, 0, 300, 200));  // unchanged, still reported
  EXPECT_EQ(view->reports, (std::vector<QString>{"frame", "bounds"}));
}

TEST(NSUIViewTest, RecogniserAccessorsReadAndWriteThePlatformValues) {
  ui::TapGestureRecognizer tap;
  setNsuiNumberOfTapsRequired(tap, 2);
  EXPECT_EQ(nsuiNumberOfTapsRequired(tap), 2);
  EXPECT_EQ(nsuiNumberOfTouches(tap), 0);
  ui::PinchGestureRecognizer pinch;
  setNsuiScale(pinch, 1.0);
  EXPECT_EQ(nsuiScale(pinch), 1.0);
  // A pinch that has received no touches has no touch 5; the accessor answers with the zero point
  // instead of failing.
  EXPECT_EQ(nsuiLocationOfTouch(pinch, 5, nullptr), QPointF(0, 0));
  const auto view = ui::View::create<ui::View>();
  EXPECT_TRUE(nsuiGestureRecognizers(*view).empty());
  EXPECT_GT(NSUIMainScreen().nsuiScale, 0);
}

QImage snapshot(ChartViewBase& chart, bool transparent) {
  return chart.getChartImageWithTransparent(transparent);
}

TEST(ChartImageTest, SnapshotsFollowTheOpacityOfTheView) {
  const auto chart = chartviews_test::lineChart(QRectF(0, 0, 320, 200));
  chart->setNoDataText("");
  const double scale = NSUIMainScreen().nsuiScale;

  QImage image = snapshot(*chart, true);
  ASSERT_FALSE(image.isNull());
  // Image sizes count device pixels: at a scale of 2, the 320 × 200 view gives 640 × 400.
  EXPECT_EQ(image.size(), QSize(qRound(320 * scale), qRound(200 * scale)));
  EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);
  image = snapshot(*chart, false);
  // Without transparency the view is laid over white, so an unpainted pixel comes out white.
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));

  chart->setBackgroundColor(QColor(0, 0, 255));
  image = snapshot(*chart, true);
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 255));

  chart->setBackgroundColor(QColor(0, 0, 255, 128));
  const QColor laid = snapshot(*chart, false).pixelColor(5, 5);
  // An alpha of 128 out of 255 covers about half: red is 255 × (1 − 128/255) = 127, while blue is
  // 255 in both layers. The margin of 2 allows for rounding.
  EXPECT_NEAR(laid.red(), 127, 2);
  EXPECT_EQ(laid.blue(), 255);

  // An empty view has no pixels to draw: the snapshot is a null image, and saving reports false.
  chart->setFrame(QRectF(0, 0, 0, 0));
  EXPECT_TRUE(snapshot(*chart, true).isNull());
  EXPECT_FALSE(chart->saveToPath(testenv::ScratchDir().file("none.png"),
                                 ChartViewBase::ImageFormat::png, 1));
}

TEST(ChartImageTest, SavingWritesAPngOrAJpeg) {
  const auto chart = chartviews_test::lineChart(QRectF(0, 0, 120, 80));
  testenv::ScratchDir folder;
  ASSERT_TRUE(chart->saveToPath(folder.file("chart.png"), ChartViewBase::ImageFormat::png, 1));
  ASSERT_TRUE(chart->saveToPath(folder.file("chart.jpg"), ChartViewBase::ImageFormat::jpeg, 0.8));
  EXPECT_EQ(QImageReader(folder.file("chart.png")).format(), "png");
  EXPECT_EQ(QImageReader(folder.file("chart.jpg")).format(), "jpeg");
  // JPEG has no alpha channel, so this is asked of the PNG alone.
  EXPECT_TRUE(QImage(folder.file("chart.png")).hasAlphaChannel());
  // Saving does not create missing folders; it returns false.
  EXPECT_FALSE(chart->saveToPath(folder.file("missing/folder/chart.png"),
                                 ChartViewBase::ImageFormat::png, 1));
}

}  // namespace
}  // namespace chartengine
