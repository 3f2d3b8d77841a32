#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view.h"

namespace ui {
class Button;
}

// A small drop-down list that grows out of a point of the screen, lists its titles one under
// the other (35 points a row) and reports the tapped row; a tap anywhere outside closes it. It
// draws no arrow or border of its own and serves as its own table's data source and delegate.
//
// Frame (getViewFrame), for the titles measured in the 16-point system font within 300 × 100:
// width = the widest title + 45 when there are as many images as titles, else + 10, then + 40;
// x = point.x − width / 2, at least 5, and 365 − width when the list would reach past 315;
// y = point.y; height = titles × 35 + 12. The images are only counted.
//
// - `show` puts a full-screen clear catcher button in the key window with the list in it, and
//   opens the list from the point: from scale 0.1 and alpha 0 to scale 1.05 and alpha 1 in
//   0.2 s, then to its own size in 0.08 s. `show` while the list is up does nothing.
// - A tap on a row runs `selectRowAtIndex` with the row, then closes the list animated; a tap
//   on the catcher closes it. Closing runs `hideBlock` first, then shrinks the list to scale 0.1
//   and alpha 0 in 0.3 s and removes the catcher; `dismiss(false)` removes it at once. A
//   closing already under way is not started again (an animated dismiss then does nothing, an
//   immediate one removes the catcher at once). The list can be shown again once it is gone.
class PopoverView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 35;

  static std::shared_ptr<PopoverView> initWithPoint(QPointF point, const QStringList& titles,
                                                    std::vector<gfx::Image> images);
  static std::shared_ptr<PopoverView> initWithPoint(QPointF point, const QStringList& titles,
                                                    std::vector<gfx::Image> normalImages,
                                                    std::vector<gfx::Image> selectImages);
  PopoverView(QPointF point, QStringList titles, std::vector<gfx::Image> images,
              std::vector<gfx::Image> selectImages);
  ~PopoverView() override;

  QRectF getViewFrame() const;
  void show();
  void dismiss() { dismiss(true); }
  void dismiss(bool animated);
  // On screen: opening, open or closing.
  bool isUp() const { return phase_ != Phase::Hidden; }

  const QStringList& titleArray() const { return titleArray_; }
  const std::vector<gfx::Image>& imageArray() const { return imageArray_; }
  const std::vector<gfx::Image>& selectImageArray() const { return selectImageArray_; }
  QPointF showPoint() const { return showPoint_; }

  using SelectRowBlock = std::function<void(long row)>;
  using HideBlock = std::function<void()>;
  const SelectRowBlock& selectRowAtIndex() const { return selectRowAtIndex_; }
  void setSelectRowAtIndex(SelectRowBlock block) { selectRowAtIndex_ = std::move(block); }
  const HideBlock& hideBlock() const { return hideBlock_; }
  void setHideBlock(HideBlock block) { hideBlock_ = std::move(block); }

  // Stored only.
  QColor borderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color) { borderColor_ = color; }
  long selectedRow() const { return selectedRow_; }
  void setSelectedRow(long row) { selectedRow_ = row; }
  QColor selectedColor() const { return selectedColor_; }
  void setSelectedColor(const QColor& color) { selectedColor_ = color; }
  const std::vector<gfx::Image>& normalImageArray() const { return normalImageArray_; }
  void setNormalImageArray(std::vector<gfx::Image> images) {
    normalImageArray_ = std::move(images);
  }

  // Made when first asked for.
  std::shared_ptr<ui::TableView> tableView();
  // The catcher while the list is on screen (the window holds it), else null.
  std::shared_ptr<ui::Button> handerView() const { return handerView_.lock(); }

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 protected:
  void initialize() override;

 private:
  enum class Phase { Hidden, Open, Closing };

  void removeCatcher();

  QStringList titleArray_;
  std::vector<gfx::Image> imageArray_;
  std::vector<gfx::Image> selectImageArray_;
  QPointF showPoint_;
  SelectRowBlock selectRowAtIndex_;
  HideBlock hideBlock_;
  QColor borderColor_;
  long selectedRow_ = 0;
  QColor selectedColor_;
  std::vector<gfx::Image> normalImageArray_;
  std::shared_ptr<ui::TableView> tableView_;
  std::weak_ptr<ui::Button> handerView_;
  Phase phase_ = Phase::Hidden;
};
