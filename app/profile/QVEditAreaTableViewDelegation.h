#pragma once

#include <functional>
#include <memory>

#include "platform/ui/containers/table_view.h"

namespace ui {
class ScrollView;
class ViewController;
}  // namespace ui

struct QVCity;
struct QVProvince;
struct QVProvinces;

// The area picker's selection logic: data source and delegate of its two tables and delegate of
// its paging scroll view. It marks the choice in the records of the one loaded list (`selected`)
// and talks to the title bar only through QVEditAreaNotes. Made once per hosting screen and
// given new views and a new list at every opening.
//
// - setCity: with the user's city, the city page at once, its province and the city marked (the
//   first records of the list with those ids); without one, the province page with swiping off.
// - A province tap announces the province, clears every mark unless it is the marked one, marks
//   it, reloads both tables, lets the user swipe from then on and, 0.2 s later, scrolls to the
//   city page.
// - A city tap moves the city mark, reloads the city table, announces the city and, 0.1 s
//   later, hands it to didcheckArea (also when the pop-up was closed meanwhile).
// - When the pages come to rest it announces the direction; a tab's direction scrolls there.
class QVEditAreaTableViewDelegation
    : public ui::TableViewDataSource,
      public ui::TableViewDelegate,
      public std::enable_shared_from_this<QVEditAreaTableViewDelegation> {
 public:
  using CheckArea = std::function<void(const std::shared_ptr<QVCity>& city)>;

  // `controller` is held weakly.
  static std::shared_ptr<QVEditAreaTableViewDelegation> initWithController(
      const std::shared_ptr<ui::ViewController>& controller);

  explicit QVEditAreaTableViewDelegation(std::weak_ptr<ui::ViewController> controller);
  ~QVEditAreaTableViewDelegation() override;

  const CheckArea& didcheckArea() const { return didcheckArea_; }
  void setDidcheckArea(CheckArea block) { didcheckArea_ = std::move(block); }

  // Becomes the scroll view's delegate.
  void setScrollView(const std::shared_ptr<ui::ScrollView>& scrollView,
                     const std::shared_ptr<ui::TableView>& provincesTableView,
                     const std::shared_ptr<ui::TableView>& citiesTableView);
  void setCity(std::shared_ptr<QVCity> city, std::shared_ptr<QVProvinces> provinces);

  std::shared_ptr<ui::ViewController> controller() const { return controller_.lock(); }
  const std::shared_ptr<QVCity>& city() const { return city_; }
  const std::shared_ptr<QVProvinces>& provinces() const { return provinces_; }
  // The first marked province of the list, and its marked city.
  std::shared_ptr<QVProvince> markedProvince() const;
  std::shared_ptr<QVCity> markedCity() const;

  // A tab's direction (QVEditAreaNotes::ButtonDidClick).
  void buttonDidClick(const QString& direction);

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

 private:
  bool isProvincesTable(const ui::TableView& tableView) const;
  void didSelectProvince(const std::shared_ptr<QVProvince>& province);
  void didSelectCity(const std::shared_ptr<QVCity>& city);
  void scrollDidEnd(ui::ScrollView& scrollView);
  void reloadTables();

  std::weak_ptr<ui::ViewController> controller_;
  std::weak_ptr<ui::ScrollView> scrollView_;
  std::weak_ptr<ui::TableView> provincesTableView_;
  std::weak_ptr<ui::TableView> citiesTableView_;
  std::shared_ptr<QVCity> city_;
  std::shared_ptr<QVProvinces> provinces_;
  CheckArea didcheckArea_;
};
