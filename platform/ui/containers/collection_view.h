#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/ui/containers/collection_view_cell.h"
#include "platform/ui/containers/collection_view_layout.h"
#include "platform/ui/containers/index_path.h"
#include "platform/ui/containers/scroll_view.h"

namespace ui {

class CollectionView;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual int numberOfSectionsInCollectionView(CollectionView& /*view*/) { return 1; }
  virtual int numberOfItemsInSection(CollectionView& view, int section) = 0;
  // Asked only for items that come on screen; answer a cell from
  // dequeueReusableCellWithReuseIdentifier.
  virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view,
                                                                     const IndexPath& path) = 0;
  // Asked for each supplementary element the layout places (section headers and footers);
  // null shows nothing there.
  virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
      CollectionView& /*view*/, const QString& /*kind*/, const IndexPath& /*path*/) {
    return nullptr;
  }
};

// Also the scroll view delegate. A delegate that also derives from
// CollectionViewDelegateFlowLayout answers a flow layout's size questions.
class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool shouldHighlightItemAtIndexPath(CollectionView& /*view*/, const IndexPath& /*p*/) {
    return true;
  }
  virtual bool shouldSelectItemAtIndexPath(CollectionView& /*view*/, const IndexPath& /*p*/) {
    return true;
  }
  virtual void didSelectItemAtIndexPath(CollectionView& /*view*/, const IndexPath& /*path*/) {}
  virtual void didDeselectItemAtIndexPath(CollectionView& /*view*/, const IndexPath& /*path*/) {}
  virtual void willDisplayCell(CollectionView& /*view*/, CollectionViewCell& /*cell*/,
                               const IndexPath& /*path*/) {}
};

// A scrolling collection of items placed by a layout (CollectionViewFlowLayout, or a custom
// CollectionViewLayout). Cells and supplementary views are registered by reuse identifier
// and reused once they leave the screen; the data source is asked only for what the layout
// places in the visible rectangle. Every layout pass asks the layout for the attributes in the
// visible rectangle and applies them to the views, so a layout that changes its attributes and
// invalidates itself animates its items. A tap selects an item (the previous one is deselected
// unless multiple selection is on, where a tap on a selected item deselects it).
class CollectionView : public ScrollView {
 public:
  using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
  using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>()>;

  CollectionView(const QRectF& frame, std::shared_ptr<CollectionViewLayout> layout);
  ~CollectionView() override;

  std::shared_ptr<CollectionViewLayout> collectionViewLayout() const { return layout_; }
  void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);

  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<CollectionViewDataSource> source);
  std::shared_ptr<CollectionViewDelegate> delegate() const { return collectionDelegate_.lock(); }
  // Also the scroll view delegate.
  void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

  void registerCellFactory(const QString& identifier, CellFactory factory);
  template <class Cell>
  void registerCellClass(const QString& identifier) {
    registerCellFactory(identifier, [identifier] { return View::create<Cell>(identifier); });
  }
  void registerSupplementaryViewFactory(const QString& kind, const QString& identifier,
                                        SupplementaryFactory factory);
  // A free cell of the identifier, else a new one from its factory; null (and a log line)
  // for an identifier never registered.
  std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(
      const QString& identifier, const IndexPath& path);
  std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(
      const QString& kind, const QString& identifier, const IndexPath& path);

  void reloadData();
  int numberOfSections() const;
  int numberOfItemsInSection(int section) const;

  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
  IndexPaths indexPathsForVisibleItems();
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& path);
  std::optional<IndexPath> indexPathForItemAtPoint(const QPointF& point);
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
  LayoutAttributes layoutAttributesForItemAtIndexPath(const IndexPath& path);

  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
  IndexPaths indexPathsForSelectedItems() const;
  void selectItemAtIndexPath(const IndexPath& path, bool animated);
  void deselectItemAtIndexPath(const IndexPath& path, bool animated);

  // Overridden from View:
  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 protected:
  void contentOffsetWillChange(const QRectF& newBounds) override;

 private:
  // Kind and index path.
  using SupplementaryKey = std::pair<QString, IndexPath>;
  void ensureCounts() const;
  void prepareIfNeeded();
  void tile();
  void recycle(const std::shared_ptr<CollectionReusableView>& view);
  void setItemSelected(const IndexPath& path, bool selected);
  void highlight(std::optional<IndexPath> path);

  std::shared_ptr<CollectionViewLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
  mutable std::optional<std::vector<int>> counts_;
  QSizeF preparedSize_;
  std::map<QString, CellFactory> cellFactories_;
  std::map<std::pair<QString, QString>, SupplementaryFactory> supplementaryFactories_;
  std::map<QString, std::vector<std::shared_ptr<CollectionReusableView>>> pool_;
  std::map<IndexPath, std::shared_ptr<CollectionViewCell>> cells_;
  std::map<SupplementaryKey, std::shared_ptr<CollectionReusableView>> supplementaries_;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  std::set<IndexPath> selected_;
  std::optional<IndexPath> highlighted_;
};

}  // namespace ui
