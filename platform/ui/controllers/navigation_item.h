#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/controllers/change_observers.h"
#include "platform/ui/views/view_controller.h"

namespace ui {

class BarButtonItem;
class View;

// What a navigation bar shows while a controller is on top of its stack: a title (or a view in
// its place), items on the left and on the right, and what the back button says when a
// controller is pushed above this one. The controller's title is the item's title until the
// item's own is set; a later controller title replaces it again.
class NavigationItem : public ViewController::TitledItem {
 public:
  // How a single left item is set on every item of the program; the replacement is given the
  // item and the bar-button item (which may be null) and sets the left items itself. Null
  // restores the plain setter.
  using LeftItemSetter =
      std::function<void(NavigationItem& item, std::shared_ptr<BarButtonItem> barItem)>;
  static void replaceSetLeftBarButtonItem(LeftItemSetter setter);

  explicit NavigationItem(const QString& title = {});

  QString title() const { return title_; }
  void setTitle(const QString& title);
  // Shown in place of the title, at its own size, centred in the room the items leave.
  const std::shared_ptr<View>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> view);

  // Left items from the left edge inwards, right items from the right edge inwards.
  const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
  void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
  const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return right_; }
  void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
  // The first item of each side; setting one replaces the side with it (null: empty).
  std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
  std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);

  // The item whose title the back button shows while a controller is pushed above this one
  // (an empty title shows the arrow alone); its action is never run, the back button pops.
  const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
  void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
  // Hides the back button while this item is on top.
  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides);

  // For the bars that show the item.
  ChangeObservers& changeObservers() { return observers_; }

  // Overridden from ViewController::TitledItem:
  void controllerTitleDidChange(const QString& title) override { setTitle(title); }

 private:
  void changed() { observers_.notify(); }
  void observe(const std::shared_ptr<BarButtonItem>& item);
  void assign(std::vector<std::shared_ptr<BarButtonItem>>& side,
              std::vector<std::shared_ptr<BarButtonItem>> items);

  QString title_;
  std::shared_ptr<View> titleView_;
  std::vector<std::shared_ptr<BarButtonItem>> left_;
  std::vector<std::shared_ptr<BarButtonItem>> right_;
  std::shared_ptr<BarButtonItem> back_;
  bool hidesBackButton_ = false;
  ChangeObservers observers_;
  // Ties this item's listeners on its bar-button items to its life.
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace ui
