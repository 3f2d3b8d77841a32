#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ScrollView;
class TableView;
}  // namespace ui

class QVEditAreaTableViewDelegation;

// The area picker's body: a paging scroll view filling the view, two screen widths wide, with
// the province table on its first page and the city table on its second (plain tables without
// separators, tag 100). Paging on, no bounce, no horizontal indicator.
class QVEditProvincesView : public ui::View {
 public:
  static constexpr int kTableTag = 100;

  explicit QVEditProvincesView(const QRectF& frame = {});
  ~QVEditProvincesView() override;

  // Makes `delegation` data source and delegate of both tables.
  void setDelegateAndDataSource(const std::shared_ptr<QVEditAreaTableViewDelegation>& delegation);

  std::shared_ptr<ui::ScrollView> scrollView() const { return scrollView_.lock(); }
  std::shared_ptr<ui::TableView> provincesTableView() const { return provincesTableView_.lock(); }
  std::shared_ptr<ui::TableView> citiesTableView() const { return citiesTableView_.lock(); }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::weak_ptr<ui::ScrollView> scrollView_;
  std::weak_ptr<ui::TableView> provincesTableView_;
  std::weak_ptr<ui::TableView> citiesTableView_;
};
