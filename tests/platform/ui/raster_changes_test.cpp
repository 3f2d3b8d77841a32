/*
 * Checks how much of a rasterised layer's picture a change below it can affect. layersBelow takes
 * a snapshot of the layers under the panel, and changedPart compares a snapshot from before a
 * change with one from after it. The answer is a rectangle in the panel's coordinates, or no value
 * when no bound can be given. A further test checks the places recorded in the snapshots under
 * scaling and perspective.
 */
#include "platform/ui/layers/raster_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/layers/layer.h"

namespace {

using ui::Layer;

// A panel (the rasterised layer) holding a clipping badge with a dot inside it, and a plain
// stripe beside it.
struct Tree {
  std::shared_ptr<Layer> panel = Layer::create();
  std::shared_ptr<Layer> badge = Layer::create();
  std::shared_ptr<Layer> dot = Layer::create();
  std::shared_ptr<Layer> stripe = Layer::create();

  Tree() {
    panel->setFrame(QRectF(40, 0, 150, 100));
    badge->setFrame(QRectF(90, 10, 50, 50));
    // Clipping is what makes the badge a bound: whatever the dot does, its drawing stays within
    // the badge's rectangle.
    badge->setMasksToBounds(true);
    dot->setFrame(QRectF(10, 10, 20, 20));
    stripe->setFrame(QRectF(10, 20, 30, 60));
    badge->addSublayer(dot);
    panel->addSublayer(badge);
    panel->addSublayer(stripe);
  }
};

TEST(RasterChangesTest, AChangeIsBoundedByTheNearestLayerThatKeepsItsDrawingInside) {
  const QRectF badgePlace(90, 10, 50, 50);
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
    // An empty rectangle means nothing changed, while nullopt means the change cannot be confined
    // to a part. The two must not be confused.
    std::optional<QRectF> part;
  };
  const Case cases[] = {
      {"nothing", [](Tree&) {}, QRectF()},
      {"the badge fades", [](Tree& t) { t.badge->setOpacity(0.4); }, badgePlace},
      {"the dot changes colour", [](Tree& t) { t.dot->setBackgroundColor(Qt::red); }, badgePlace},
      {"the dot moves out of the badge", [](Tree& t) { t.dot->setFrame(QRectF(40, 40, 90, 90)); },
       badgePlace},
      {"the dot's own sublayer is added", [](Tree& t) { t.dot->addSublayer(Layer::create()); },
       std::nullopt},
      {"the badge moves", [](Tree& t) { t.badge->setFrame(QRectF(91, 10, 50, 50)); }, std::nullopt},
      {"the badge moves by a hair, closer than QRectF tells apart",
       [](Tree& t) { t.badge->setFrame(QRectF(90 + 1e-11, 10, 50, 50)); }, std::nullopt},
      {"the badge casts a shadow", [](Tree& t) { t.badge->setShadowOpacity(0.5); }, std::nullopt},
      {"the badge stops clipping", [](Tree& t) { t.badge->setMasksToBounds(false); }, std::nullopt},
      {"the stripe, which clips nothing, changes", [](Tree& t) { t.stripe->setOpacity(0.5); },
       std::nullopt},
      {"the badge is restacked", [](Tree& t) { t.panel->addSublayer(t.badge); }, std::nullopt},
      {"a layer reads its backdrop",
       [](Tree& t) {
         // The dot's change alone would be bounded by the badge, but a layer that reads what is
         // behind it may look different too.
         t.stripe->setReadsBackdrop(true);
         t.dot->setBackgroundColor(Qt::red);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree;
    const auto before = ui::layersBelow(*tree.panel);
    c.change(tree);
    const auto part = ui::changedPart(before, ui::layersBelow(*tree.panel));
    // Stops the case on a mismatch, so the dereference of c.part below happens only when it holds
    // a value.
    ASSERT_EQ(part.has_value(), c.part.has_value());
    if (part) EXPECT_EQ(*part, *c.part);
  }
}

TEST(RasterChangesTest, PlacesFollowTheTransformsDownToEachLayerButNotBelowAPerspective) {
  Tree tree;
  tree.badge->setAffineTransform(ui::AffineTransform::makeScale(2, 2));
  auto below = ui::layersBelow(*tree.panel);
  ASSERT_EQ(below.size(), 3u);
  EXPECT_EQ(below[0].layer, tree.badge.get());
  EXPECT_EQ(below[1].layer, tree.dot.get());
  // drawnIn is the index of the containing layer's entry in this list: 0 is the badge, and -1
  // stands for the panel itself, which has no entry.
  EXPECT_EQ(below[1].drawnIn, 0);
  EXPECT_EQ(below[2].drawnIn, -1);
  // Scaled about the badge's centre (115, 35): the dot's (10, 10, 20, 20) lands at (85, 5).
  ASSERT_TRUE(below[1].place);
  EXPECT_EQ(*below[1].place, QRectF(85, 5, 40, 40));

  ui::Transform3D turn;
  // A non-zero m34 adds perspective, under which a layer's place is no longer given as a
  // rectangle, for the badge or for the dot inside it.
  turn.m34 = -0.002;
  tree.badge->setTransform(turn.rotated(0.3, 0, 1, 0));
  below = ui::layersBelow(*tree.panel);
  EXPECT_FALSE(below[0].place);
  EXPECT_FALSE(below[1].place);
  // A change inside a turned badge is bounded by nothing.
  tree.dot->setOpacity(0.5);
  EXPECT_FALSE(ui::changedPart(below, ui::layersBelow(*tree.panel)));
}

}  // namespace
