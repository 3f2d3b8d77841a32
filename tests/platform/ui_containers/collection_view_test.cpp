/*
 * Tests a collection view with the flow layout and with a hand-written one, from cell creation and
 * reuse through selection to animated layout changes. The layout supplies frames, the view asks
 * the data source for cells in the visible rectangle, and taps come back as delegate events.
 * Layout changes take effect on the next layout pass, so the tests call layoutIfNeeded before
 * reading frames. The expected positions follow from 100-point items, 10-point gaps and the
 * section insets.
 */
#include "platform/ui/containers/collection_view.h"

#include <gtest/gtest.h>

#include "platform/ui/layers/animation_driver.h"
#include "platform/ui/containers/collection_view_flow_layout.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"
#include "tests/platform/ui_containers/containers_test_support.h"

namespace {

using containerstest::ScreenTest;
using ui::IndexPath;

// Serves as both data source and delegate: it hands out cells while counting the requests, and
// logs selection changes as text. One section of 100 items is the default.
class Items : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
 public:
  std::vector<int> counts{100};
  int cellRequests = 0;
  QStringList events;

  int numberOfSectionsInCollectionView(ui::CollectionView&) override {
    return static_cast<int>(counts.size());
  }
  int numberOfItemsInSection(ui::CollectionView&, int section) override { return counts[section]; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const IndexPath& path) override {
    // Counted before dequeuing, so reused cells count too. The total shows how many items the view
    // asked for, not how many cells exist.
    ++cellRequests;
    auto cell = view.dequeueReusableCellWithReuseIdentifier(QStringLiteral("item"), path);
    // Spreads the hues so that neighbours differ; the remainder keeps them in the valid range 0 to
    // 359, so row 10 gets 370 − 360 = 10.
    cell->setBackgroundColor(QColor::fromHsv((path.row * 37) % 360, 120, 230));
    return cell;
  }
  std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElementOfKind(
      ui::CollectionView& view, const QString& kind, const IndexPath& path) override {
    auto header = view.dequeueReusableSupplementaryViewOfKind(kind, QStringLiteral("head"), path);
    header->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
    return header;
  }
  void didSelectItemAtIndexPath(ui::CollectionView&, const IndexPath& path) override {
    events << QStringLiteral("select %1").arg(path.row);
  }
  void didDeselectItemAtIndexPath(ui::CollectionView&, const IndexPath& path) override {
    events << QStringLiteral("deselect %1").arg(path.row);
  }
};

class CollectionViewTest : public ScreenTest {
 protected:
  CollectionViewTest() {
    layout->setItemSize(QSizeF(100, 100));
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(10);
    layout->setSectionInset({10, 15, 10, 15});
    // The identifiers must match the ones the data source dequeues with, and are registered before
    // the data source is set so that the first layout can already create cells.
    view->registerCellClass<ui::CollectionViewCell>(QStringLiteral("item"));
    view->registerSupplementaryViewFactory(
        ui::kCollectionElementKindSectionHeader, QStringLiteral("head"),
        [] { return ui::View::create<ui::CollectionReusableView>(); });
    view->setDataSource(items);
    view->setDelegate(items);
    window->addSubview(view);
    // Completes the first layout, so tests start with the visible cells in place.
    driver.runUntilIdle();
  }

  std::shared_ptr<Items> items = std::make_shared<Items>();
  std::shared_ptr<ui::CollectionViewFlowLayout> layout =
      std::make_shared<ui::CollectionViewFlowLayout>();
  // Declared after the layout because its initialiser passes the layout to the view, and members
  // are initialised in declaration order.
  std::shared_ptr<ui::CollectionView> view =
      ui::View::create<ui::CollectionView>(QRectF(0, 0, 375, 667), layout);
};

TEST_F(CollectionViewTest, FlowsItemsIntoLinesAndAsksOnlyForVisibleOnes) {
  // 345 points of room: three items a line, the gaps spread to 22.5.
  EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({0, 0})->frame(), QRectF(15, 10, 100, 100));
  EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({0, 1})->frame(), QRectF(137.5, 10, 100, 100));
  EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({0, 5})->frame(), QRectF(260, 120, 100, 100));
  // 34 lines; the last one (item 99) keeps the minimum spacing from the left.
  EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({0, 99})->frame(),
            QRectF(15, 10 + 33 * 110, 100, 100));
  EXPECT_EQ(view->contentSize(), QSizeF(375, 10 + 34 * 110 - 10 + 10));
  // Lines start at 10, 120 and so on up to 560; a seventh would start at 670, below the visible
  // area. Six lines of three make 18 requests.
  EXPECT_EQ(items->cellRequests, 18) << "six lines reach into 667 points";

  const auto before = view->visibleCells();
  view->setContentOffset(QPointF(0, 1100));
  view->layoutIfNeeded();
  // The tenth line ends exactly at 1100 and is out of view, so the first visible item is the first
  // of the eleventh line.
  EXPECT_EQ(view->indexPathsForVisibleItems().front(), IndexPath::forItem(30, 0));
  // The new position shows 18 cells again, as many as scrolled away, so reuse can cover them
  // without creating any.
  for (const auto& cell : view->visibleCells())
    EXPECT_TRUE(std::find(before.begin(), before.end(), cell) != before.end()) << "reused";
}

TEST_F(CollectionViewTest, HeadersTakeTheirReferenceSizeAndCanGrowAnimated) {
  layout->setHeaderReferenceSize(QSizeF(0, 200));
  view->layoutIfNeeded();
  EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({0, 0})->frame().top(), 210);
  const auto first = view->cellForItemAtIndexPath({0, 0});

  // The layout pass has to run inside the block, since that is where the cells get their new
  // frames; later, the change would not be animated.
  ui::animate(1.0, [&] {
    layout->setHeaderReferenceSize(QSizeF(0, 76));
    view->layoutIfNeeded();
  });
  EXPECT_EQ(first->frame().top(), 86) << "the model moves at once";
  driver.advance(0.5);
  ui::AnimationDriver::shared().update();
  // The position is the centre of the cell, so half its height of 100 is taken off to compare it
  // with frame tops.
  const double midway = first->layer().presentation().position.y() - 50;
  EXPECT_GT(midway, 86);
  EXPECT_LT(midway, 210);
  driver.advance(1);
  EXPECT_EQ(first->frame().top(), 86);
}

TEST_F(CollectionViewTest, ATapSelectsAnItemAndAHorizontalFlowScrollsSideways) {
  // The first tap falls in item 1, which spans 137.5 to 237.5 across. The second is on the next
  // line, in item 3. Selecting one item deselects the other first.
  driver.tap(view->convertPointTo(QPointF(187, 60), nullptr));
  driver.tap(view->convertPointTo(QPointF(60, 170), nullptr));
  EXPECT_EQ(items->events, QStringList({"select 1", "deselect 1", "select 3"}));
  EXPECT_TRUE(view->cellForItemAtIndexPath({0, 3})->isSelected());
  EXPECT_EQ(view->indexPathForItemAtPoint(QPointF(125, 60)), std::nullopt) << "a gap";

  layout->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
  view->layoutIfNeeded();
  // Columns of five (667 − 20 = 647 points high), 20 columns.
  EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({0, 5})->frame().left(), 15 + 110);
  EXPECT_EQ(view->contentSize().height(), 667);
  EXPECT_EQ(view->contentSize().width(), 15 + 20 * 110 - 10 + 15);
}

// A layout of its own: items stacked as cards, each 10 points further down than the last,
// that records what the collection view asks of it.
class CardLayout : public ui::CollectionViewLayout {
 public:
  QStringList calls;
  std::vector<ui::LayoutAttributes> cards;

  void prepareLayout() override {
    calls << "prepare";
    // The layout can be prepared more than once, and without clearing, the cards would pile up.
    cards.clear();
    const int count = collectionView()->numberOfItemsInSection(0);
    for (int i = 0; i < count; ++i) {
      auto card = ui::CollectionViewLayoutAttributes::forCell({0, i});
      // Cards start 60 points apart and are 150 high, so neighbours overlap by 90 points, and the
      // rising z-index puts the later one in front.
      card->setFrame(QRectF(20, i * 60.0, 335, 150));
      card->setZIndex(i);
      cards.push_back(card);
    }
  }
  QSizeF collectionViewContentSize() const override {
    // The last card starts at (n − 1) · 60 and is 150 high, which ends at n · 60 + 90.
    return QSizeF(375, cards.size() * 60.0 + 90);
  }
  std::vector<ui::LayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) override {
    std::vector<ui::LayoutAttributes> found;
    for (const auto& card : cards) {
      if (card->frame().intersects(rect)) found.push_back(card);
    }
    return found;
  }
  ui::LayoutAttributes layoutAttributesForItemAtIndexPath(const IndexPath& path) override {
    return path.row < static_cast<int>(cards.size()) ? cards[path.row] : nullptr;
  }
  bool shouldInvalidateLayoutForBoundsChange(const QRectF& newBounds) override {
    // Reads the view's current bounds next to the proposed ones, so the log shows whether the
    // question came before the change.
    calls << QStringLiteral("bounds %1 -> %2")
                 .arg(collectionView()->bounds().top())
                 .arg(newBounds.top());
    // Card positions do not depend on the scroll offset, so scrolling needs no new preparation.
    return false;
  }
};

TEST_F(CollectionViewTest, ACustomLayoutPlacesItemsAndHearsOfBoundsChangesFirst) {
  const auto cards = std::make_shared<CardLayout>();
  view->setCollectionViewLayout(cards);
  view->layoutIfNeeded();
  EXPECT_EQ(cards->calls, QStringList({"prepare"}));
  EXPECT_EQ(view->contentSize().height(), 100 * 60 + 90);
  EXPECT_EQ(view->cellForItemAtIndexPath({0, 2})->frame(), QRectF(20, 120, 335, 150));
  // Card 11 starts at 660, just inside the 667 visible points, and card 12 at 720 is outside. Card
  // 11 is thus the highest one loaded.
  EXPECT_EQ(view->subviews().back(), view->cellForItemAtIndexPath({0, 11}))
      << "the highest z-index in front";

  view->setContentOffset(QPointF(0, 40));
  view->layoutIfNeeded();
  EXPECT_EQ(cards->calls, QStringList({"prepare", "bounds 0 -> 40"}))
      << "asked with the old bounds in place, and not prepared again";

  // The layout moves an item and invalidates itself: the view follows.
  cards->cards[3]->setCenter(cards->cards[3]->center() + QPointF(0, 7));
  cards->invalidateLayout();
  view->layoutIfNeeded();
  // Preparing again rebuilds the cards, so the shift by 7 points gives way to the computed 3 · 60
  // = 180.
  EXPECT_EQ(view->cellForItemAtIndexPath({0, 3})->frame().top(), 180);  // prepared again
  EXPECT_EQ(cards->calls.back(), "prepare");
  EXPECT_EQ(view->panGestureRecognizer()->view(), view.get());
}

}  // namespace
