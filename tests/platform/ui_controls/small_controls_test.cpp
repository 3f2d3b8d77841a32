/*
 * Exercises the small controls with scripted touches and a clock moved by hand, then reads back
 * values, frames and sent events. ScreenFixture supplies the window, the touch calls and the
 * clock; the switch and segmented control fixtures inherit it, while other tests make a local one
 * where they need touches or time. recordEvents writes short names such as "down", "changed" and
 * "upIn" to a list, so order can be checked as well as number. Timed results are read after
 * clock.advance, not after a real wait. One test renders to an image, because clipping shows only
 * in what is drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "controls_test_support.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/page_control.h"
#include "platform/ui/controls/progress_view.h"
#include "platform/ui/controls/segmented_control.h"
#include "platform/ui/controls/switch.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/renderer.h"

namespace {

using controlstest::ScreenFixture;
using controlstest::solidImage;

// --- Switch

class SwitchTest : public ::testing::Test, protected ScreenFixture {
 protected:
  void SetUp() override {
    // Created with no size, which lets the first test show that the switch supplies its own 51 by
    // 31. It then covers x from 100 to 151, with its middle at 125.5; the touch positions below
    // rely on this.
    toggle = ui::View::create<ui::Switch>(QRectF(100, 100, 0, 0));
    window->addSubview(toggle);
    controlstest::recordEvents(*toggle, log);
  }
  std::shared_ptr<ui::Switch> toggle;
  QStringList log;
};

TEST_F(SwitchTest, HasTheFixedSizeWhateverFrameItIsGiven) {
  EXPECT_EQ(toggle->frame(), QRectF(100, 100, 51, 31));
  EXPECT_EQ(toggle->sizeThatFits({200, 200}), QSizeF(51, 31));
}

TEST_F(SwitchTest, ATapFlipsItAndSendsValueChangedBeforeTouchUpInside) {
  bool onWhenTouchUpRan = false;
  // Reads the value while the event is being sent, so the check fails if the flip comes only
  // afterwards. The handler refers to a local variable, so the taps have to happen before the test
  // returns.
  toggle->addTarget(ui::ControlEvent::TouchUpInside,
                    [&](ui::Control&, const ui::Event*) { onWhenTouchUpRan = toggle->isOn(); });
  tap({125, 115});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(onWhenTouchUpRan);
  EXPECT_EQ(log, (QStringList{"down", "changed", "upIn"}));

  log.clear();
  tap({125, 115});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(log, (QStringList{"down", "changed", "upIn"}));
}

TEST_F(SwitchTest, SettingItFromCodeSendsNothing) {
  // Both calls change the value, off to on and back, so an empty log shows silence for real
  // changes and not for repeated values.
  toggle->setOn(true, true);
  toggle->setOn(false);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(SwitchTest, ADragTakesTheSideTheThumbEndsOn) {
  // The touch starts left of the middle at 125.5 and ends right of it. However many moves lie
  // between, the whole drag may report one change.
  down({110, 115});
  move({130, 115});
  move({150, 115});
  up({150, 115});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(log.count("changed"), 1);

  // Dragged a little and brought back: the value stays.
  log.clear();
  clock.advance(1);
  // Starts at 140, goes back to 132 and ends at 145, staying right of the middle at 125.5
  // throughout. The thumb never reaches the other side, so nothing is reported.
  down({140, 115});
  move({132, 115});
  move({145, 115});
  up({145, 115});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(log.count("changed"), 0);
}

TEST_F(SwitchTest, ADisabledSwitchIgnoresTaps) {
  toggle->setEnabled(false);
  tap({125, 115});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_TRUE(log.isEmpty());
}

// --- Segmented control

class SegmentedControlTest : public ::testing::Test, protected ScreenFixture {
 protected:
  void SetUp() override {
    control = ui::View::create<ui::SegmentedControl>(QStringList{"自选", "股票", "外汇", "商品"},
                                                     QRectF(15, 10, 345, 24));
    control->setSelectedSegmentIndex(0);
    window->addSubview(control);
    // Stores the selection as it stands when the event arrives, so tests can check which index was
    // reported as well as how many events came.
    control->addTarget(ui::ControlEvent::ValueChanged, [this](ui::Control&, const ui::Event*) {
      changes.push_back(control->selectedSegmentIndex());
    });
  }
  // A null target asks for window coordinates, which tap expects. For segment 0 the centre
  // (43.125, 12) becomes (58.125, 22), since the control starts at (15, 10).
  QPointF centerOf(int segment) const {
    return control->convertPointTo(control->rectForSegmentAtIndex(segment).center(), nullptr);
  }
  std::shared_ptr<ui::SegmentedControl> control;
  std::vector<int> changes;
};

TEST_F(SegmentedControlTest, OnlyATapOnAnotherSegmentSendsValueChanged) {
  control->setSelectedSegmentIndex(3);
  EXPECT_TRUE(changes.empty());

  tap(centerOf(2));
  EXPECT_EQ(control->selectedSegmentIndex(), 2);
  EXPECT_EQ(changes, std::vector<int>{2});

  // The segment is already selected, so the list must not grow.
  tap(centerOf(2));
  EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(SegmentedControlTest, SegmentsShareTheWidthLeftByFixedOnes) {
  // Without fixed widths the four segments take 345 / 4 = 86.25 each.
  EXPECT_EQ(control->rectForSegmentAtIndex(1), QRectF(86.25, 0, 86.25, 24));
  // Fixing one segment at 45 leaves 300 for the other three, hence 100 each.
  control->setWidth(45, 0);
  EXPECT_EQ(control->rectForSegmentAtIndex(0), QRectF(0, 0, 45, 24));
  EXPECT_EQ(control->rectForSegmentAtIndex(1), QRectF(45, 0, 100, 24));
  // Index 4 is one past the last segment and gives an empty rectangle.
  EXPECT_EQ(control->rectForSegmentAtIndex(4), QRectF());
}

TEST_F(SegmentedControlTest, DisabledSegmentsAndMomentaryControls) {
  control->setEnabled(false, 1);
  tap(centerOf(1));
  EXPECT_EQ(control->selectedSegmentIndex(), 0);
  EXPECT_TRUE(changes.empty());

  // A momentary control reports a repeated tap on the same segment, where an ordinary one stays
  // silent.
  control->setMomentary(true);
  tap(centerOf(2));
  tap(centerOf(2));
  EXPECT_EQ(changes, (std::vector<int>{2, 2}));
}

TEST_F(SegmentedControlTest, ARemovedSelectedSegmentLeavesNoSelection) {
  control->setSelectedSegmentIndex(2);
  // The selection follows its segment, not its number: "外汇" moves from index 2 to 1 and stays
  // selected.
  control->removeSegmentAtIndex(0);
  EXPECT_EQ(control->selectedSegmentIndex(), 1);
  EXPECT_EQ(control->titleForSegmentAtIndex(1), "外汇");
  // Now the selected segment itself goes, and the selection does not pass to a neighbour.
  control->removeSegmentAtIndex(1);
  EXPECT_EQ(control->selectedSegmentIndex(), ui::SegmentedControl::kNoSegment);
  // Two segments are left, so 7 is out of range and clears the selection instead of being clamped
  // to the last one.
  control->setSelectedSegmentIndex(7);
  EXPECT_EQ(control->selectedSegmentIndex(), ui::SegmentedControl::kNoSegment);
  EXPECT_EQ(control->titleForSegmentAtIndex(-1), "");
}

TEST_F(SegmentedControlTest, TitlesAreFoundByTextAndTakeTheStateAttributes) {
  ui::TestDriver driver;
  // Normal sets only the font and Selected only the colour. A selected title must therefore
  // combine the two, taking from Normal what Selected leaves open.
  control->setTitleTextAttributes({.font = gfx::Font::system(14)}, ui::ControlState::Normal);
  control->setTitleTextAttributes({.foregroundColor = QColor(Qt::yellow)},
                                  ui::ControlState::Selected);
  const auto label = std::dynamic_pointer_cast<ui::Label>(driver.find("外汇"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->attributedText().attributesAt(0).font, gfx::Font::system(14));

  ASSERT_TRUE(driver.tap(*label));
  EXPECT_EQ(changes, std::vector<int>{2});
  // Read from the label found before the tap, so the control has to restyle that label; putting a
  // new one in its place would leave the old colour here.
  const auto selected = label->attributedText().attributesAt(0);
  EXPECT_EQ(selected.font, gfx::Font::system(14));
  EXPECT_EQ(selected.foregroundColor, QColor(Qt::yellow));
}

TEST(SegmentedControlDrawingTest, StaysInsideWhatClipsItsSuperview) {
  // A clipping container shows only the left half of the control; its selected right segment
  // and its outline must not be drawn beside the container.
  auto root = ui::View::create<ui::View>(QRectF(0, 0, 100, 40));
  root->setBackgroundColor(Qt::white);
  auto container = ui::View::create<ui::View>(QRectF(0, 0, 50, 40));
  container->setClipsToBounds(true);
  // The control spans x from 10 to 90 and its segments meet at 50, exactly where the container
  // ends. The selected right half therefore lies wholly outside the clip.
  auto control = ui::View::create<ui::SegmentedControl>(QStringList{"", ""}, QRectF(10, 5, 80, 30));
  control->setSelectedSegmentIndex(1);
  container->addSubview(control);
  root->addSubview(container);
  // Scale 1 makes a pixel as large as a point, so view coordinates serve as pixel positions.
  const QImage picture = ui::Renderer::render(*root, 1);
  // These lie in the middle of the selected segment, on the right edge of the control and on its
  // top edge.
  for (const QPoint beside : {QPoint(70, 20), QPoint(89, 20), QPoint(60, 5)})
    EXPECT_EQ(picture.pixelColor(beside).name(), "#ffffff") << beside.x() << "," << beside.y();
  EXPECT_NE(picture.pixelColor(10, 20).name(), "#ffffff");  // the outline inside the container
}

// --- Page control

TEST(PageControlTest, TapsBesideTheCurrentDotTurnThePage) {
  ScreenFixture screen;
  auto pages = ui::View::create<ui::PageControl>(QRectF(0, 600, 375, 37));
  pages->setNumberOfPages(3);
  screen.window->addSubview(pages);
  QStringList log;
  controlstest::recordEvents(*pages, log);

  // The middle of the control is at 187.5, so 300 counts as right of the dots and 50 as left of
  // them.
  screen.tap({300, 618});
  EXPECT_EQ(pages->currentPage(), 1);
  screen.tap({300, 618});
  // The last page is already reached. This third tap changes nothing, and only two changes are
  // counted for three taps.
  screen.tap({300, 618});
  EXPECT_EQ(pages->currentPage(), 2);
  EXPECT_EQ(log.count("changed"), 2);
  screen.tap({50, 618});
  EXPECT_EQ(pages->currentPage(), 1);

  // Pages count from 0, so 9 is clamped to 2, the last of three.
  pages->setCurrentPage(9);
  EXPECT_EQ(pages->currentPage(), 2);
  // Taking pages away also pulls the current page back into range, here from 2 to 0.
  pages->setNumberOfPages(1);
  EXPECT_EQ(pages->currentPage(), 0);
  pages->setHidesForSinglePage(true);
  EXPECT_TRUE(pages->isHidden());
}

TEST(PageControlTest, ADeferredDisplayWaitsForTheUpdate) {
  ScreenFixture screen;
  auto pages = ui::View::create<ui::PageControl>(QRectF(0, 600, 375, 37));
  pages->setNumberOfPages(3);
  pages->setDefersCurrentPageDisplay(true);
  screen.window->addSubview(pages);
  screen.tap({300, 618});
  // The tap moves the page number at once, while the dots stay on page 0 until the update is asked
  // for.
  EXPECT_EQ(pages->currentPage(), 1);
  EXPECT_EQ(pages->displayedPage(), 0);
  pages->updateCurrentPageDisplay();
  EXPECT_EQ(pages->displayedPage(), 1);
  EXPECT_EQ(ui::PageControl::sizeForNumberOfPages(3), QSizeF(39, 37));
}

// --- Progress view

TEST(ProgressViewTest, ProgressIsKeptBetweenZeroAndOne) {
  auto bar =
      ui::View::create<ui::ProgressView>(ui::ProgressViewStyle::Default, QRectF(0, 0, 200, 2));
  // Infinity goes to 0 like NaN, although the finite 1.5 is clamped to 1: a value that is not
  // finite is dropped rather than clamped.
  const struct {
    double set;
    double kept;
  } cases[] = {{0.5, 0.5},
               {1.5, 1},
               {-0.2, 0},
               {std::numeric_limits<double>::quiet_NaN(), 0},
               {std::numeric_limits<double>::infinity(), 0},
               {1, 1}};
  for (const auto& c : cases) {
    bar->setProgress(c.set);
    EXPECT_EQ(bar->progress(), c.kept) << c.set;
    EXPECT_EQ(bar->progressRect(), QRectF(0, 0, 200 * c.kept, 2)) << c.set;
  }
}

TEST(ProgressViewTest, AnAnimatedChangeEndsAtTheNewWidth) {
  ScreenFixture screen;
  auto bar =
      ui::View::create<ui::ProgressView>(ui::ProgressViewStyle::Default, QRectF(0, 100, 200, 2));
  screen.window->addSubview(bar);
  bar->setProgress(0.8, true);
  // The value is final as soon as it is set; only the drawn width takes time to follow.
  EXPECT_EQ(bar->progress(), 0.8);
  screen.clock.advance(1);
  // Lays the bar out before its rectangle is read, so the end state is in place: 0.8 of 200 is
  // 160.
  bar->layoutIfNeeded();
  EXPECT_EQ(bar->progressRect().width(), 160);
  EXPECT_EQ(bar->intrinsicContentSize().height(), 2);
}

// --- Activity indicator and image sequences

TEST(ActivityIndicatorTest, StepsOnTheClockWhileAnimatingAndHidesWhenStopped) {
  ScreenFixture screen;
  auto spinner = ui::View::create<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
  EXPECT_EQ(spinner->frame().size(), QSizeF(20, 20));
  EXPECT_TRUE(spinner->isHidden());
  screen.window->addSubview(spinner);

  spinner->startAnimating();
  EXPECT_FALSE(spinner->isHidden());
  // A step lasts a twelfth of a second. Stopping halfway through the fourth interval gives step 3
  // and keeps the check away from a boundary, where rounding could tip it either way.
  screen.clock.advance(3.5 / 12);
  EXPECT_EQ(spinner->step(), 3);

  spinner->stopAnimating();
  EXPECT_TRUE(spinner->isHidden());
  screen.clock.advance(1);
  EXPECT_EQ(spinner->step(), 3);

  // The spinner is still stopped; changing the setting alone must bring it back into view.
  spinner->setHidesWhenStopped(false);
  EXPECT_FALSE(spinner->isHidden());
}

TEST(ImageViewTest, PlaysItsSequenceForTheRepeatCountThenShowsTheImage) {
  ScreenFixture screen;
  const auto still = solidImage({10, 10}, Qt::black);
  auto view = ui::View::create<ui::ImageView>(still);
  EXPECT_EQ(view->frame(), QRectF(0, 0, 10, 10));
  screen.window->addSubview(view);
  view->setAnimationImages({solidImage({10, 10}, Qt::red), solidImage({10, 10}, Qt::green)});
  // Two images share one second, half a second each. At 0.6 the second one shows, and at 1.2 the
  // single run is over.
  view->setAnimationDuration(1);
  view->setAnimationRepeatCount(1);
  view->startAnimating();
  EXPECT_TRUE(view->displayedImage().isSameAs(view->animationImages()[0]));
  screen.clock.advance(0.6);
  EXPECT_TRUE(view->displayedImage().isSameAs(view->animationImages()[1]));
  screen.clock.advance(0.6);
  EXPECT_FALSE(view->isAnimating());
  EXPECT_TRUE(view->displayedImage().isSameAs(still));
}

TEST(ImageViewTest, ShowsTheHighlightedImageWhileHighlighted) {
  const auto normal = solidImage({10, 10}, Qt::black);
  // Differs in size from the normal image, so the intrinsic size also tells which of the two is in
  // use.
  const auto lit = solidImage({12, 12}, Qt::white);
  auto view = ui::View::create<ui::ImageView>(normal, lit);
  view->setHighlighted(true);
  EXPECT_TRUE(view->displayedImage().isSameAs(lit));
  EXPECT_EQ(view->intrinsicContentSize(), QSizeF(12, 12));
  view->setHighlighted(false);
  EXPECT_TRUE(view->displayedImage().isSameAs(normal));
  EXPECT_EQ(view->hitTest({5, 5}, nullptr), nullptr);
}

}  // namespace
