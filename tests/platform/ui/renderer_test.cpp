/*
 * Renders small view trees to images and checks the pixels, covering clipping, borders, masks,
 * shadows, stacking, group opacity, strokes and perspective. Most tests build a tree, call
 * Renderer::render with a scale and sample chosen points; sample positions are in pixels, so they
 * are the point coordinates times the scale. Rasterised layers are compared with the same content
 * drawn directly, and a kept picture with freshly built ones after a series of changes. The last
 * tests check when a background is sure to cover a picture and that skipped clearing or filling
 * leaves no gaps.
 */
#include "platform/ui/views/renderer.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/layer_renderer.h"
#include "platform/ui/layers/shape_layer.h"
#include "platform/ui/views/view.h"
#include "tests/support/test_env.h"

namespace {

using ui::Renderer;
using ui::View;

// Colours are compared per channel with a small tolerance for antialiasing.
void expectPixel(const QImage& image, int x, int y, const QColor& expected, int tolerance = 8) {
  const QColor actual = image.pixelColor(x, y);
  EXPECT_NEAR(actual.red(), expected.red(), tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(actual.green(), expected.green(), tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(actual.alpha(), expected.alpha(), tolerance) << "at " << x << "," << y;
}

// Where two pictures first differ, "" when they are the same.
std::string firstDifference(const QImage& a, const QImage& b) {
  // Must come first: the loops use a's size to index both images, and a smaller b would be read
  // out of range.
  if (a.size() != b.size()) return "the sizes differ";
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        // The two values are printed as eight hexadecimal digits in the order alpha, red, green,
        // blue.
        return QStringLiteral("at %1,%2: %3 and %4")
            .arg(x)
            .arg(y)
            .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
            .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'))
            .toStdString();
      }
    }
  }
  return "";
}

// The opaque white root gives a known colour wherever a test expects nothing to be drawn.
std::shared_ptr<View> canvas() {
  auto root = View::create<View>(QRectF(0, 0, 100, 100));
  root->setBackgroundColor(Qt::white);
  return root;
}

TEST(RendererTest, CornerRadiusClipsBackgroundAndSubviews) {
  auto root = canvas();
  auto card = View::create<View>(QRectF(10, 10, 80, 80));
  card->setBackgroundColor(Qt::blue);
  card->layer().setCornerRadius(20);
  card->setClipsToBounds(true);
  auto inner = View::create<View>(QRectF(0, 0, 80, 80));
  inner->setBackgroundColor(Qt::red);
  card->addSubview(inner);
  root->addSubview(card);

  const QImage image = Renderer::render(*root, 2);
  ASSERT_EQ(image.size(), QSize(200, 200));
  // At scale 2 this is about point (11, 11). The corner's circle is centred at (30, 30) with
  // radius 20, and the point is some 27 away, so it is cut off.
  expectPixel(image, 22, 22, Qt::white);  // the cut corner
  expectPixel(image, 100, 100, Qt::red);  // the subview inside
  expectPixel(image, 100, 22, Qt::red);   // top edge, away from the corners
  Renderer::savePng(image, testenv::outputDir("ui") + "/corner_clip.png");

  card->setClipsToBounds(false);
  // The radius still shapes the card's own background, but the square red subview now reaches into
  // the corner.
  expectPixel(Renderer::render(*root, 2), 22, 22, Qt::red);  // without clipping
}

TEST(RendererTest, RoundedClipBlendsOnlyTheViewsOwnEdgeWithWhatLiesBelow) {
  // A red card covered by a white subview, on blue: along the curve every pixel must be a mix
  // of white and blue (red = green), never the card's red background blended in as a fringe.
  auto root = View::create<View>(QRectF(0, 0, 100, 100));
  root->setBackgroundColor(Qt::blue);
  auto card = View::create<View>(QRectF(10, 10, 80, 80));
  card->setBackgroundColor(Qt::red);
  card->layer().setCornerRadius(20);
  card->setClipsToBounds(true);
  auto cover = View::create<View>(QRectF(0, 0, 80, 80));
  cover->setBackgroundColor(Qt::white);
  card->addSubview(cover);
  root->addSubview(card);

  for (const double scale : {1.0, 2.0, 3.0}) {
    const QImage image = Renderer::render(*root, scale);
    int edgePixels = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // White over blue raises red and green equally; any share of the red card would raise red
        // alone.
        EXPECT_LE(std::abs(c.red() - c.green()), 2) << "fringe at " << x << "," << y << " scale "
                                                    << scale << ": " << c.name().toStdString();
        // Counts the blended pixels, because a hard, unsmoothed edge would also pass the fringe
        // check above.
        if (c.red() > 10 && c.red() < 245) ++edgePixels;
      }
    }
    EXPECT_GT(edgePixels, 0) << "the curve is smoothed at scale " << scale;
  }
  Renderer::savePng(Renderer::render(*root, 2),
                    testenv::outputDir("ui") + "/rounded_clip_edge.png");
}

TEST(RendererTest, BorderIsDrawnInsideTheBoundsAboveSubviews) {
  auto root = canvas();
  auto box = View::create<View>(QRectF(10, 10, 80, 80));
  box->setBackgroundColor(Qt::yellow);
  box->layer().setBorderWidth(4);
  box->layer().setBorderColor(Qt::black);
  // The cover fills the whole box, so black along the edge shows that the border is painted after
  // the subviews.
  auto cover = View::create<View>(QRectF(0, 0, 80, 80));
  cover->setBackgroundColor(Qt::green);
  box->addSubview(cover);
  root->addSubview(box);

  const QImage image = Renderer::render(*root, 1);
  expectPixel(image, 11, 50, Qt::black);  // inside the 4-point border
  expectPixel(image, 13, 50, Qt::black);
  expectPixel(image, 15, 50, Qt::green);  // inside it, the subview
  expectPixel(image, 9, 50, Qt::white);   // nothing outside the bounds
}

TEST(RendererTest, MaskWithAReversedSubpathCutsAHole) {
  auto root = canvas();
  auto dim = View::create<View>(QRectF(0, 0, 100, 100));
  dim->setBackgroundColor(Qt::black);
  root->addSubview(dim);
  QPainterPath path;
  path.addRect(QRectF(0, 0, 100, 100));
  QPainterPath hole;
  hole.addRect(QRectF(40, 40, 20, 20));
  // Reversing makes the two windings cancel inside the hole: 1 - 1 = 0, so it is not filled. Drawn
  // the same way round, the count would be 2 and a non-zero rule would fill it.
  path.addPath(hole.toReversed());
  auto mask = ui::ShapeLayer::create();
  mask->setPath(path);
  dim->layer().setMask(mask);

  const QImage image = Renderer::render(*root, 1);
  expectPixel(image, 10, 10, Qt::black);
  expectPixel(image, 50, 50, Qt::white);  // the hole shows what lies below
  expectPixel(image, 70, 50, Qt::black);
  Renderer::savePng(image, testenv::outputDir("ui") + "/mask_hole.png");

  // The same cut with the even-odd rule and a hole drawn the same way round.
  path = QPainterPath();
  path.addRect(QRectF(0, 0, 100, 100));
  path.addRect(QRectF(40, 40, 20, 20));
  // The layer already holds this mask, so changing its path and rule must show in the next render
  // without setting it again. Inside the hole two outlines overlap, an even number, so it stays
  // open.
  mask->setPath(path);
  mask->setFillRule(ui::ShapeLayer::FillRule::EvenOdd);
  expectPixel(Renderer::render(*root, 1), 50, 50, Qt::white);
}

TEST(RendererTest, ShadowFallsBelowTheOffsetAndFadesOut) {
  auto root = canvas();
  auto card = View::create<View>(QRectF(20, 20, 60, 40));
  card->setBackgroundColor(Qt::white);
  card->layer().setCornerRadius(6);
  card->layer().setShadowOpacity(0.5);
  card->layer().setShadowOffset(QSizeF(0, 8));
  card->layer().setShadowRadius(4);
  auto label = View::create<View>(QRectF(10, 10, 40, 20));
  label->setBackgroundColor(QColor("#ec3627"));
  card->addSubview(label);
  root->addSubview(card);
  const QImage image = Renderer::render(*root, 2);
  Renderer::savePng(image, testenv::outputDir("ui") + "/shadow.png");
  // Row 128 is point 64. The card ends at 60, but its shadow is moved down by 8 and reaches 68
  // before the blur. Point 90, sampled next, is far past both.
  const int under = image.pixelColor(100, 2 * 64).red();  // just below the card's bottom edge
  EXPECT_LT(under, 200);
  EXPECT_GT(image.pixelColor(100, 2 * 90).red(), 250);  // far below: no shadow
  // Point (50, 25) lies on the card but above the label, which starts at y = 30, so white here is
  // the card's own background.
  expectPixel(image, 100, 50, Qt::white);               // the card covers its own shadow
}

TEST(RendererTest, HigherZPositionDrawsAboveLaterSiblings) {
  auto root = canvas();
  auto first = View::create<View>(QRectF(0, 0, 60, 60));
  auto second = View::create<View>(QRectF(40, 40, 60, 60));
  first->setBackgroundColor(Qt::red);
  second->setBackgroundColor(Qt::blue);
  root->addSubview(first);
  root->addSubview(second);
  expectPixel(Renderer::render(*root, 1), 50, 50, Qt::blue);
  // Raises the first view above the default z position without touching the subview order; (50,
  // 50) lies in the overlap from 40 to 60.
  first->layer().setZPosition(375.0 / 5);
  expectPixel(Renderer::render(*root, 1), 50, 50, Qt::red);
}

TEST(RendererTest, GroupOpacityDoesNotShowOverlaps) {
  auto root = canvas();
  auto group = View::create<View>(QRectF(0, 0, 100, 100));
  // The alpha belongs to the group, so its content must be combined first and faded once. Black at
  // half opacity over white gives about 128 everywhere; fading a and b separately would give about
  // 64 where they overlap, at x 40 to 60.
  group->setAlpha(0.5);
  auto a = View::create<View>(QRectF(0, 0, 60, 100));
  auto b = View::create<View>(QRectF(40, 0, 60, 100));
  a->setBackgroundColor(Qt::black);
  b->setBackgroundColor(Qt::black);
  group->addSubview(a);
  group->addSubview(b);
  root->addSubview(group);
  const QImage image = Renderer::render(*root, 1);
  EXPECT_NEAR(image.pixelColor(20, 50).red(), image.pixelColor(50, 50).red(), 2);
  EXPECT_NEAR(image.pixelColor(20, 50).red(), 128, 3);
}

TEST(RendererTest, ShapeLayerStrokesOnlyTheStrokedPartWithDashesInPoints) {
  auto root = canvas();
  auto ring = ui::ShapeLayer::create();
  ring->setFrame(QRectF(0, 0, 100, 100));
  QPainterPath line;
  line.moveTo(0, 50);
  line.lineTo(100, 50);
  ring->setPath(line);
  // An invalid colour stands for no fill, which leaves the stroke as the only thing painted.
  ring->setFillColor(QColor());
  ring->setStrokeColor(Qt::red);
  ring->setLineWidth(4);
  // Half of a 100-point line ends at x = 50, so 25 is painted and 75 is not.
  ring->setStrokeEnd(0.5);
  root->layer().addSublayer(ring);
  QImage image = Renderer::render(*root, 1);
  expectPixel(image, 25, 50, Qt::red);
  expectPixel(image, 75, 50, Qt::white);

  ring->setStrokeEnd(1);
  // QPen measures dashes in pen widths, so with a width of 4 these 10 points have to become 2.5.
  // Unconverted they would be 40 points long, and x = 15 would be red.
  ring->setLineDashPattern({10, 10});  // 10 points on, 10 off, whatever the width
  image = Renderer::render(*root, 1);
  expectPixel(image, 5, 50, Qt::red);
  expectPixel(image, 15, 50, Qt::white);
  expectPixel(image, 25, 50, Qt::red);
}

TEST(RendererTest, TrimmedPathsFollowCurves) {
  QPainterPath circle;
  circle.addEllipse(QPointF(0, 0), 50, 50);
  const QPainterPath half = ui::trimPath(circle, 0, 0.5);
  EXPECT_NEAR(half.length(), circle.length() / 2, circle.length() * 0.01);
  // A start beyond the end gives an empty path; the range is neither swapped nor wrapped round.
  EXPECT_TRUE(ui::trimPath(circle, 0.6, 0.4).isEmpty());
  EXPECT_EQ(ui::dashPatternInPenWidths({1, 2}, 0.5), (QVector<qreal>{2, 4}));
  // A single entry comes back as two, since QPen needs dashes and gaps in pairs. The zero width
  // also checks that the division by the width is guarded.
  EXPECT_EQ(ui::dashPatternInPenWidths({3}, 0).size(), 2);
}

TEST(RendererTest, PerspectiveTransformDrawsATrapezoid) {
  // The root has no background here, so the alpha counted below comes from the panel alone.
  auto root = View::create<View>(QRectF(0, 0, 200, 100));
  auto panel = View::create<View>(QRectF(50, 0, 100, 100));
  panel->setBackgroundColor(Qt::black);
  ui::Transform3D t;
  t.m34 = -0.002;
  panel->setTransform3D(t.rotated(-0.6, 0, 1, 0));
  root->addSubview(panel);
  const QImage image = Renderer::render(*root, 1);
  // The side turned towards the eye is taller than the one turned away.
  int left = 0;
  int right = 0;
  for (int y = 0; y < 100; ++y) {
    // Columns 60 and 140 lie near the two side edges of the turned panel, so their counts of
    // covered pixels stand for the heights of those sides.
    if (image.pixelColor(60, y).alpha() > 128) ++left;
    if (image.pixelColor(140, y).alpha() > 128) ++right;
  }
  EXPECT_NE(left, right);
  EXPECT_GT(std::max(left, right), 95);
}

TEST(RendererTest, ARasterizedTurnedLayerLooksLikeTheSameLayerDrawnShapeByShape) {
  // A turned panel with stripes, wider than the picture: drawn flat into an image of the part
  // that can be seen, then turned, it must land on the same pixels as when every shape is
  // turned on its own.
  const auto picture = [](bool rasterize) {
    auto root = View::create<View>(QRectF(0, 0, 200, 100));
    root->setBackgroundColor(Qt::white);
    // Reaches from x = 60 to 360 in a root 200 wide, so much of the panel falls outside the
    // picture.
    auto panel = View::create<View>(QRectF(60, 0, 300, 100));
    panel->setBackgroundColor(Qt::blue);
    for (int i = 0; i < 6; ++i) {
      auto stripe = View::create<View>(QRectF(i * 50, 20, 25, 60));
      stripe->setBackgroundColor(Qt::red);
      panel->addSubview(stripe);
    }
    ui::Transform3D t;
    t.m34 = -0.002;
    panel->setTransform3D(t.rotated(-0.35, 0, 1, 0));
    panel->layer().setShouldRasterize(rasterize);
    // Matches the render scale used below, so the flat image has as much detail as the direct
    // drawing.
    panel->layer().setRasterizationScale(2);
    root->addSubview(panel);
    return Renderer::render(*root, 2);
  };
  const QImage shapes = picture(false);
  const QImage raster = picture(true);
  ASSERT_EQ(shapes.size(), raster.size());
  Renderer::savePng(raster, testenv::outputDir("ui") + "/rasterized_turn.png");
  int differing = 0;
  for (int y = 0; y < shapes.height(); ++y) {
    for (int x = 0; x < shapes.width(); ++x) {
      const QColor a = shapes.pixelColor(x, y);
      const QColor b = raster.pixelColor(x, y);
      // Red and blue are enough to tell the panel, the stripes and the white root apart. The wide
      // margin of 48 lets small smoothing differences pass.
      if (std::abs(a.red() - b.red()) > 48 || std::abs(a.blue() - b.blue()) > 48) ++differing;
    }
  }
  // Only edge pixels may differ, where the two ways smooth differently.
  EXPECT_LT(differing, shapes.width() * shapes.height() / 50);
  expectPixel(raster, 10, 100, Qt::white);  // left of the panel
}

TEST(RendererTest, ARasterizedLayersKeptPictureFollowsEveryChangeBelowIt) {
  // One panel drawn again and again, changed in between; each picture must equal the picture
  // of a panel built afresh in the same state, exactly when that one is rasterised too (a
  // change inside the clipping badge redraws only the badge's part of the kept picture).
  struct Panel {
    std::shared_ptr<View> root = View::create<View>(QRectF(0, 0, 200, 100));
    std::shared_ptr<View> panel = View::create<View>(QRectF(40, 0, 150, 100));
    std::shared_ptr<View> stripe = View::create<View>(QRectF(20, 20, 40, 60));
    std::shared_ptr<View> inner = View::create<View>(QRectF(5, 5, 30, 50));
    std::shared_ptr<View> badge = View::create<View>(QRectF(90, 10, 50, 50));
    std::shared_ptr<View> dot = View::create<View>(QRectF(10, 10, 20, 20));

    explicit Panel(bool rasterize) {
      root->setBackgroundColor(Qt::white);
      panel->setBackgroundColor(Qt::blue);
      stripe->setBackgroundColor(Qt::red);
      inner->setBackgroundColor(Qt::yellow);
      badge->setBackgroundColor(Qt::magenta);
      badge->setClipsToBounds(true);
      badge->layer().setCornerRadius(8);
      dot->setBackgroundColor(Qt::cyan);
      dot->layer().setCornerRadius(10);
      stripe->addSubview(inner);
      panel->addSubview(stripe);
      badge->addSubview(dot);
      panel->addSubview(badge);
      panel->layer().setShouldRasterize(rasterize);
      panel->layer().setRasterizationScale(2);
      turn(-0.35);
      root->addSubview(panel);
    }
    void turn(double angle) {
      // Starts from a fresh transform, so the angle is absolute: turn(-0.2) after turn(-0.35)
      // leaves -0.2, not the sum.
      ui::Transform3D t;
      t.m34 = -0.002;
      panel->setTransform3D(t.rotated(angle, 0, 1, 0));
    }
  };
  // A tolerant comparison despite its name: a pixel counts as different when its three channel
  // distances add up to more than 60, and fewer than 1 percent of the pixels, 800 of 80,000, may
  // be so. It expects images of equal size.
  const auto sameAs = [](const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        const QColor p = a.pixelColor(x, y);
        const QColor q = b.pixelColor(x, y);
        if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                std::abs(p.blue() - q.blue()) >
            60)
          ++differing;
      }
    }
    return differing < a.width() * a.height() / 100;
  };
  // The changes build on one another, so their order matters: the dot fades after the badge has
  // gained its shadow, and the stripe is removed last because earlier steps use it in place. The
  // first does nothing, which checks the initial picture.
  const std::vector<std::function<void(Panel&)>> changes = {
      [](Panel&) {},
      [](Panel& p) { p.badge->setAlpha(0.4); },
      [](Panel& p) { p.dot->setBackgroundColor(Qt::darkGreen); },
      [](Panel& p) { p.dot->setFrame(QRectF(35, 30, 40, 40)); },  // partly outside the badge
      [](Panel& p) { p.inner->setBackgroundColor(Qt::green); },   // two levels down
      [](Panel& p) { p.turn(-0.2); },                             // the panel's own turn
      [](Panel& p) { p.stripe->setFrame(QRectF(80, 10, 40, 60)); },
      [](Panel& p) { p.badge->setFrame(QRectF(60, 30, 50, 50)); },
      [](Panel& p) { p.badge->layer().setShadowOpacity(0.8); },
      [](Panel& p) { p.dot->setAlpha(0.5); },  // inside a badge with a shadow
      [](Panel& p) { p.panel->setBackgroundColor(Qt::black); },
      [](Panel& p) { p.stripe->removeFromSuperview(); },
  };
  // Lives through the whole loop and is rendered after each change, so a picture kept from an
  // earlier step can be reused wrongly and be noticed.
  Panel kept(true);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    Panel fresh(false);
    Panel freshRasterized(true);
    // The fresh panels have seen no changes and replay steps 0 to i; the kept one already has the
    // earlier steps and receives step i alone.
    for (std::size_t j = 0; j <= i; ++j) {
      changes[j](fresh);
      changes[j](freshRasterized);
    }
    changes[i](kept);
    const QImage keptPicture = Renderer::render(*kept.root, 2);
    EXPECT_TRUE(sameAs(keptPicture, Renderer::render(*fresh.root, 2)));
    // Exact equality is possible here because both pictures take the rasterised path; the
    // comparison above has to tolerate different smoothing.
    EXPECT_EQ(firstDifference(keptPicture, Renderer::render(*freshRasterized.root, 2)), "");
  }
}

// A picture is left uncleared only when an opaque background is sure to paint all of it.
TEST(RendererTest, OnlyAnUnblendedOpaqueSquareBackgroundCoversAPicture) {
  // The child starts as a small view without background inside the root, so a case that leaves it
  // alone depends on the root only.
  struct Case {
    const char* name;
    std::function<void(View& root, View& child)> setUp;
    bool covers;
  };
  const Case cases[] = {
      {"opaque root", [](View& root, View&) { root.setBackgroundColor(Qt::white); }, true},
      {"no background", [](View&, View&) {}, false},
      {"translucent", [](View& root, View&) { root.setBackgroundColor(QColor(0, 0, 0, 254)); },
       false},
      {"rounded",
       [](View& root, View&) {
         root.setBackgroundColor(Qt::white);
         root.layer().setCornerRadius(4);
       },
       false},
      {"faded",
       [](View& root, View&) {
         root.setBackgroundColor(Qt::white);
         root.setAlpha(0.99);
       },
       false},
      {"opacity not a number, which draws nothing",
       [](View& root, View&) {
         root.setBackgroundColor(Qt::white);
         // Comparisons with NaN are false, so a test such as "opacity below 1" would miss this
         // value and wrongly report the root as covering.
         root.setAlpha(NAN);
       },
       false},
      {"moved child covering all",
       [](View&, View& child) {
         // Spans -10 to 110 on both axes, past every edge of the 100 × 100 root, so the child
         // covers it although the root paints nothing.
         child.setFrame(QRectF(-10, -10, 120, 120));
         child.setBackgroundColor(Qt::red);
       },
       true},
      {"child covering all with opacity not a number",
       [](View&, View& child) {
         child.setFrame(QRectF(-10, -10, 120, 120));
         child.setBackgroundColor(Qt::red);
         child.setAlpha(NAN);
       },
       false},
      {"child one point short",
       [](View&, View& child) {
         // Leaves the strip from y = 0 to 1 unpainted, enough to make the answer false.
         child.setFrame(QRectF(0, 1, 100, 99));
         child.setBackgroundColor(Qt::red);
       },
       false},
      {"hidden child",
       [](View&, View& child) {
         child.setFrame(QRectF(0, 0, 100, 100));
         child.setBackgroundColor(Qt::red);
         child.setHidden(true);
       },
       false},
      {"grandchild clipped by the child",
       [](View&, View& child) {
         // The grandchild alone would cover the root, but the child cuts it to x 0 to 50 and the
         // right half stays unpainted.
         child.setFrame(QRectF(0, 0, 50, 100));
         child.setClipsToBounds(true);
         auto grandchild = View::create<View>(QRectF(-100, -100, 300, 300));
         grandchild->setBackgroundColor(Qt::red);
         child.addSubview(grandchild);
       },
       false},
      {"turned child",
       [](View&, View& child) {
         child.setFrame(QRectF(-50, -50, 200, 200));
         child.setBackgroundColor(Qt::red);
         // Even turned, this square still reaches past the root's corners: its sides stay 100 from
         // the centre and the corners are about 71 away. The expected answer is still false, so a
         // turned background does not count.
         child.setTransform(ui::AffineTransform::makeRotation(0.1));
       },
       false},
  };
  for (const Case& c : cases) {
    auto root = View::create<View>(QRectF(0, 0, 100, 100));
    auto child = View::create<View>(QRectF(10, 10, 20, 20));
    root->addSubview(child);
    c.setUp(*root, *child);
    EXPECT_EQ(ui::LayerRenderer::coversOpaquely(root->layer(), root->bounds()), c.covers) << c.name;
  }

  // A picture of whole pixels reaching past the bounds is cleared where nothing paints it.
  auto odd = View::create<View>(QRectF(0, 0, 10.25, 10));
  odd->setBackgroundColor(Qt::blue);
  const QImage picture = Renderer::render(*odd, 2);
  // 10.25 points at scale 2 are 20.5 pixels, rounded up to 21. The last column is half covered,
  // hence the alpha of about 128 over a cleared pixel.
  ASSERT_EQ(picture.width(), 21);
  expectPixel(picture, 20, 5, QColor(0, 0, 255, 128), 30);
  expectPixel(picture, 10, 5, Qt::blue, 0);
}

// A background under opaque subviews is left unfilled only where they paint whole pixels.
TEST(RendererTest, ABackgroundShowsEverywhereItsOpaqueSubviewsLeaveUncovered) {
  auto root = View::create<View>(QRectF(0, 0, 40, 40));
  root->setBackgroundColor(Qt::blue);
  // At scale 2 the row runs from 20.5 to 40.5, so pixel rows 20 and 40 are half covered. Were the
  // blue left out there, the edge would blend with whatever the picture held before.
  auto row = View::create<View>(QRectF(0, 10.25, 40, 10));  // edges inside pixels at scale 2
  row->setBackgroundColor(Qt::red);
  root->addSubview(row);
  auto veil = View::create<View>(QRectF(0, 25, 40, 10));
  // Covers pixel rows 50 to 69 but lets the background through, so the blue must be filled beneath
  // it: half white over blue is (128, 128, 255).
  veil->setBackgroundColor(QColor(255, 255, 255, 128));
  root->addSubview(veil);
  const QImage picture = Renderer::render(*root, 2);
  // Zero tolerance, because these samples lie away from any edge and must be the plain colour.
  expectPixel(picture, 5, 5, Qt::blue, 0);
  expectPixel(picture, 5, 30, Qt::red, 0);
  expectPixel(picture, 5, 20, QColor(128, 0, 127), 8);  // half red over blue
  expectPixel(picture, 5, 60, QColor(128, 128, 255), 8);
  expectPixel(picture, 5, 75, Qt::blue, 0);
}

}  // namespace
