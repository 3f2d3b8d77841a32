/*
 * Puts the province and city tables side by side in one horizontally paging scroll view. The
 * tables are built alike and share a single delegation object, so only their position and the
 * accessors tell them apart. Their frames are set at layout, from the screen width and this view's
 * own size.
 */
#include "app/profile/QVEditProvincesView.h"

#include "app/profile/QVEditAreaTableViewDelegation.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/containers/table_view.h"

namespace {

// Both tables carry the same tag, so a lookup by tag cannot choose between them; compare with the
// accessors instead.
std::shared_ptr<ui::TableView> areaTable() {
  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setTag(QVEditProvincesView::kTableTag);
  return table;
}

}  // namespace

QVEditProvincesView::QVEditProvincesView(const QRectF& frame) : ui::View(frame) {}

QVEditProvincesView::~QVEditProvincesView() = default;

void QVEditProvincesView::initialize() {
  ui::View::initialize();
  auto scroll = View::create<ui::ScrollView>();
  scroll->setPagingEnabled(true);
  scroll->setBounces(false);
  scroll->setShowsHorizontalScrollIndicator(false);
  addSubview(scroll);
  scrollView_ = scroll;
  auto provinces = areaTable();
  scroll->addSubview(provinces);
  provincesTableView_ = provinces;
  auto cities = areaTable();
  scroll->addSubview(cities);
  citiesTableView_ = cities;
}

void QVEditProvincesView::setDelegateAndDataSource(
    const std::shared_ptr<QVEditAreaTableViewDelegation>& delegation) {
  for (const auto& table : {provincesTableView(), citiesTableView()}) {
    table->setDataSource(delegation);
    table->setDelegate(delegation);
  }
}

// The host should make this view as wide as the screen: paging moves by the scroll view's width,
// while the city table starts at the screen width. On a 375 wide screen the content is 750 wide
// and the cities start at 375.
void QVEditProvincesView::layoutSubviews() {
  const double pageWidth = rt::Device::current().screenSize().width();
  const auto scroll = scrollView();
  scroll->setFrame(bounds());
  // A content height of 0 keeps the outer view from scrolling vertically, leaving that to the
  // tables.
  scroll->setContentSize(QSizeF(2 * pageWidth, 0));
  const QSizeF page = scroll->frame().size();
  provincesTableView()->setFrame(QRectF(QPointF(0, 0), page));
  citiesTableView()->setFrame(QRectF(QPointF(pageWidth, 0), page));
}
