/*
 * Runs small helper functions for views, layers and gesture recognizers on view trees built by
 * hand, and compares the results with frames, pointers and flags worked out beforehand. Where many
 * cases share one check they sit in a table, and each case gets a fresh view so that nothing
 * carries over from the one before. Helpers that depend on the tree need their view attached
 * first: centring reads the superview's size, dividers get their frames when the parent lays out,
 * and the on-screen check wants the view under a screen's window.
 */
#include <gtest/gtest.h>

#include <QRectF>
#include <functional>
#include <memory>

#include "app/core/widgets/CALayerRuntimeAttribute.h"
#include "app/core/widgets/NSObjectNametags.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/core/widgets/UIViewUIScreenDisplaying.h"
#include "app/core/widgets/UIViewUIView.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/layer.h"
#include "screen_profiles.h"

namespace {

using ui::View;
namespace ext = UIViewExtension;
namespace uv = UIViewUIView;

// The view has no superview yet, so the caller holds it until it is added to a parent, whose
// coordinates the frame then uses.
std::shared_ptr<View> viewAt(const QRectF& frame) {
  return View::create<View>(frame);
}

// Moving setters must keep the size and sizing setters must keep the origin, so the whole frame is
// compared and not just the value that was set.
TEST(FrameAccessorsTest, EachSetterChangesOneValueAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::function<void(View&)> set;
    QRectF expected;
  };
  const QRectF start(10, 20, 100, 20);
  // The last four setters move the view by a derived origin. From a 100 × 20 frame, centre x 100
  // gives x = 100 − 50 = 50, centre y 100 gives y = 100 − 10 = 90, right 300 gives x = 300 − 100 =
  // 200, and bottom 50 gives y = 50 − 20 = 30.
  const Case cases[] = {
      {"setX", [](View& v) { uv::setX(v, 5); }, {5, 20, 100, 20}},
      {"setY", [](View& v) { uv::setY(v, 7); }, {10, 7, 100, 20}},
      {"setWidth", [](View& v) { uv::setWidth(v, 50); }, {10, 20, 50, 20}},
      {"setHeight", [](View& v) { uv::setHeight(v, 30); }, {10, 20, 100, 30}},
      {"setSize",
       [](View& v) {
         uv::setSize(v, {60, 70});
       },
       {10, 20, 60, 70}},
      {"setOrigin",
       [](View& v) {
         uv::setOrigin(v, {1, 2});
       },
       {1, 2, 100, 20}},
      {"setCenterX", [](View& v) { uv::setCenterX(v, 100); }, {50, 20, 100, 20}},
      {"setCenterY", [](View& v) { uv::setCenterY(v, 100); }, {10, 90, 100, 20}},
      {"setRight", [](View& v) { uv::setRight(v, 300); }, {200, 20, 100, 20}},
      {"setBottom", [](View& v) { uv::setBottom(v, 50); }, {10, 30, 100, 20}},
  };
  for (const Case& c : cases) {
    auto view = viewAt(start);
    c.set(*view);
    EXPECT_EQ(view->frame(), c.expected) << c.name;
  }

  // The getters are read from an untouched view: centre x is 10 + 100 / 2 = 60, centre y 20 + 20 /
  // 2 = 30, right 10 + 100 = 110 and bottom 20 + 20 = 40.
  const auto view = viewAt(start);
  EXPECT_EQ(uv::x(*view), 10);
  EXPECT_EQ(uv::y(*view), 20);
  EXPECT_EQ(uv::width(*view), 100);
  EXPECT_EQ(uv::height(*view), 20);
  EXPECT_EQ(uv::size(*view), QSizeF(100, 20));
  EXPECT_EQ(uv::origin(*view), QPointF(10, 20));
  EXPECT_EQ(uv::centerX(*view), 60);
  EXPECT_EQ(uv::centerY(*view), 30);
  EXPECT_EQ(uv::right(*view), 110);
  EXPECT_EQ(uv::bottom(*view), 40);
}

TEST(FrameAccessorsTest, AlignCentresInTheSuperviewAndLeavesAnOrphanAlone) {
  auto parent = viewAt({0, 0, 300, 200});
  auto child = viewAt({7, 9, 100, 50});
  // With no superview there is nothing to centre in, so both calls must leave the frame as it was.
  ext::alignHorizontal(*child);
  ext::alignVertical(*child);
  EXPECT_EQ(child->frame(), QRectF(7, 9, 100, 50));
  parent->addSubview(child);
  // Each call touches one axis only: x becomes (300 − 100) / 2 = 100 while y stays 9, then y
  // becomes (200 − 50) / 2 = 75.
  ext::alignHorizontal(*child);
  EXPECT_EQ(child->frame(), QRectF(100, 9, 100, 50));
  ext::alignVertical(*child);
  EXPECT_EQ(child->frame(), QRectF(100, 75, 100, 50));
}

TEST(SubviewHelpersTest, LastSubviewOnAnAxisKeepsTheFirstOfEquals) {
  auto parent = viewAt({0, 0, 300, 300});
  // A parent without children answers null on both axes.
  EXPECT_EQ(uv::lastSubviewOnX(*parent), nullptr);
  EXPECT_EQ(uv::lastSubviewOnY(*parent), nullptr);
  std::vector<std::shared_ptr<View>> children;
  // The second and third children tie at 40, so the expected answer is index 1. The child added
  // last lies at 5, which shows that "last" means the greatest position and not the latest added.
  for (double at : {10, 40, 40, 5}) {
    children.push_back(viewAt({at, at, 10, 10}));
    parent->addSubview(children.back());
  }
  EXPECT_EQ(uv::lastSubviewOnX(*parent), children[1]);
  EXPECT_EQ(uv::lastSubviewOnY(*parent), children[1]);

  uv::removeAllSubviews(*parent);
  EXPECT_TRUE(parent->subviews().empty());
  // The children vector still owns the removed views, so their superview links can be checked
  // after the removal.
  EXPECT_EQ(children[0]->superview(), nullptr);
}

// One member owns its view and the other only observes it, so that storing is tried with both
// kinds of pointer.
struct Host : View {
  std::shared_ptr<ui::Label> titleLabel;
  std::weak_ptr<View> line;
};

TEST(SubviewHelpersTest, AddSubviewStoresTheNewViewOnlyWhereAMemberIsNamed) {
  auto host = View::create<Host>();
  auto plain = ext::addSubview<View>(*host);
  auto label = ext::addSubview<ui::Label>(*host, &Host::titleLabel);
  auto line = ext::addSubview<View>(*host, &Host::line);
  // All three views join the host in call order, whether or not a member was named.
  ASSERT_EQ(host->subviews().size(), 3u);
  EXPECT_EQ(host->subviews()[0], plain);
  EXPECT_EQ(host->subviews()[1], label);
  EXPECT_EQ(host->subviews()[2], line);
  EXPECT_EQ(host->titleLabel, label);
  EXPECT_EQ(host->line.lock(), line);
}

TEST(SubviewHelpersTest, TheBottomDividerFollowsAResize) {
  auto parent = viewAt({0, 0, 320, 100});
  // No thickness is passed here, and the expected height is 0.5.
  auto hairline = ext::addBottomDividerWithColor(*parent, Qt::red);
  auto thick = ext::addBottomDividerWithColor(*parent, Qt::blue, 2);
  // The dividers' frames are read only after a layout pass. Both end at the parent's bottom edge
  // and overlap instead of stacking: 100 − 0.5 = 99.5 and 100 − 2 = 98.
  parent->layoutIfNeeded();
  EXPECT_EQ(hairline->frame(), QRectF(0, 99.5, 320, 0.5));
  EXPECT_EQ(thick->frame(), QRectF(0, 98, 320, 2));
  EXPECT_EQ(hairline->backgroundColor(), QColor(Qt::red));

  // Only the parent is resized. After the next layout the dividers take its new width and sit at
  // 50 − 0.5 = 49.5 and 50 − 2 = 48.
  ext::setSize(*parent, {200, 50});
  parent->layoutIfNeeded();
  EXPECT_EQ(hairline->frame(), QRectF(0, 49.5, 200, 0.5));
  EXPECT_EQ(thick->frame(), QRectF(0, 48, 200, 2));
}

TEST(SubviewHelpersTest, CornersRoundTheLayerAndClip) {
  auto view = viewAt({0, 0, 50, 50});
  ext::setupCorners(*view, 6);
  EXPECT_EQ(view->layer().cornerRadius(), 6);
  EXPECT_TRUE(view->clipsToBounds());
}

TEST(ScreenDisplayingTest, OnlyAShownViewOverlappingTheScreenIsDisplayed) {
  screentest::Screen screen;  // 375 × 667
  struct Case {
    const char* name;
    QRectF frame;
    // Runs once the view is in its parent and the parent in the window, so a case can hide, move
    // or detach either of them.
    std::function<void(View& view, View& parent)> setUp;
    bool displayed;
  };
  // setUp is called for each case, and calling an empty std::function throws, so the plain cases
  // pass a function that does nothing.
  const auto nothing = [](View&, View&) {};
  // The edge cases follow from the 375 × 667 screen. At x = −40 a 50-wide view still shows 10
  // points; at x = 375 it only touches the right edge, which does not count as overlap. In the
  // last case the view's own frame would fit, but the parent at y = 660 puts it at 670, below 667.
  const Case cases[] = {
      {"on screen", {10, 10, 50, 50}, nothing, true},
      {"partly off the left edge", {-40, 10, 50, 50}, nothing, true},
      {"wholly right of the screen", {375, 10, 50, 50}, nothing, false},
      {"wholly below the screen", {10, 700, 50, 50}, nothing, false},
      {"zero width", {10, 10, 0, 50}, nothing, false},
      {"zero height", {10, 10, 50, 0}, nothing, false},
      {"hidden", {10, 10, 50, 50}, [](View& v, View&) { v.setHidden(true); }, false},
      {"transparent (alpha is not looked at)",
       {10, 10, 50, 50},
       [](View& v, View&) { v.setAlpha(0); },
       true},
      {"in a hidden parent (ancestors are not looked at)",
       {10, 10, 50, 50},
       [](View&, View& p) { p.setHidden(true); },
       true},
      {"no superview", {10, 10, 50, 50}, [](View& v, View&) { v.removeFromSuperview(); }, false},
      {"pushed off by its parent's place",
       {10, 10, 50, 50},
       [](View&, View& p) { ext::setY(p, 660); },
       false},
  };
  for (const Case& c : cases) {
    auto parent = viewAt({0, 0, 375, 667});
    screen.window->addSubview(parent);
    auto view = viewAt(c.frame);
    parent->addSubview(view);
    c.setUp(*view, *parent);
    EXPECT_EQ(UIViewUIScreenDisplaying::isDisplayedInScreen(*view), c.displayed) << c.name;
    // Takes the case's parent out of the shared window, so the next case starts without it.
    parent->removeFromSuperview();
  }
}

TEST(NametagsTest, ATagIsReplacedClearedAndKeptPerObject) {
  auto view = viewAt({});
  // Never given a tag, this view shows that tagging one object leaves another of the same class
  // untouched.
  auto other = viewAt({});
  EXPECT_EQ(NSObjectNametags::nametag(*view), std::nullopt);
  NSObjectNametags::setNametag(*view, QStringLiteral("first"));
  NSObjectNametags::setNametag(*view, QStringLiteral("second"));
  EXPECT_EQ(NSObjectNametags::nametag(*view), QStringLiteral("second"));
  EXPECT_EQ(NSObjectNametags::nametag(*other), std::nullopt);

  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  NSObjectNametags::setNametag(*tap, QStringLiteral("key"));
  EXPECT_EQ(NSObjectNametags::nametag(*tap), QStringLiteral("key"));

  // Setting nullopt removes the tag, after which the view reads like one that never had any.
  NSObjectNametags::setNametag(*view, std::nullopt);
  EXPECT_EQ(NSObjectNametags::nametag(*view), std::nullopt);

  // A released object's tag goes with it; a new object never sees it.
  tap.reset();
  // The allocator may give the new recognizer the address just freed, so a tag kept by address and
  // not dropped on release could turn up here.
  auto later = std::make_shared<ui::TapGestureRecognizer>();
  EXPECT_EQ(NSObjectNametags::nametag(*later), std::nullopt);
}

TEST(LayerAttributeTest, BorderIBColorIsTheLayersBorderColour) {
  auto view = viewAt({});
  CALayerRuntimeAttribute::setBorderIBColor(view->layer(), QColor(0xdf, 0x30, 0x1b));
  // The colour is read from the layer itself as well as through the helper's getter, so a setter
  // and getter that agreed only with each other would not pass.
  EXPECT_EQ(view->layer().borderColor(), QColor(0xdf, 0x30, 0x1b));
  EXPECT_EQ(CALayerRuntimeAttribute::borderIBColor(view->layer()), QColor(0xdf, 0x30, 0x1b));
}

}  // namespace
