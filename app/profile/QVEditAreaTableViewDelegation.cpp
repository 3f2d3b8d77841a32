/*
 * Feeds the province and city tables from one list and keeps the user's choice as `selected` flags
 * inside its records. The city table shows the cities of the marked province, so a change of
 * province mark has to be followed by a reload of both tables. Taps change the marks and are
 * announced by notification, while the title bar's tabs come back the same way and move the scroll
 * view. The views are set before the city, since setCity scrolls and reloads them.
 */
#include "app/profile/QVEditAreaTableViewDelegation.h"

#include "app/api/QVProvince.h"
#include "app/profile/QVEditAreaCells.h"
#include "app/profile/QVEditAreaNotes.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/views/view_controller.h"

namespace {

constexpr double kPageDelay = 0.2;
constexpr double kCheckDelay = 0.1;

// Each page is taken to be one screen wide: offset 0 shows the provinces, this offset the cities.
double pageWidth() {
  return rt::Device::current().screenSize().width();
}

// Null for a row outside the list: with three records, row 2 gives the last one and row 3 gives
// null. An entry can itself be null, so callers check the result either way.
template <class Record>
std::shared_ptr<Record> recordAt(const std::vector<std::shared_ptr<Record>>& records, int row) {
  if (row < 0 || row >= static_cast<int>(records.size())) return nullptr;
  return records[static_cast<std::size_t>(row)];
}

}  // namespace

std::shared_ptr<QVEditAreaTableViewDelegation> QVEditAreaTableViewDelegation::initWithController(
    const std::shared_ptr<ui::ViewController>& controller) {
  auto delegation = std::make_shared<QVEditAreaTableViewDelegation>(controller);
  const std::weak_ptr<QVEditAreaTableViewDelegation> weak = delegation;
  // Registered here and not in the constructor because the observer needs an owning shared_ptr,
  // which does not exist yet during construction. The handler captures it weakly so as not to keep
  // the delegation alive.
  QVNotify::observe(QVEditAreaNotes::ButtonDidClick, delegation, [weak](const QString& direction) {
    if (const auto self = weak.lock()) self->buttonDidClick(direction);
  });
  return delegation;
}

QVEditAreaTableViewDelegation::QVEditAreaTableViewDelegation(
    std::weak_ptr<ui::ViewController> controller)
    : controller_(std::move(controller)) {}

QVEditAreaTableViewDelegation::~QVEditAreaTableViewDelegation() = default;

void QVEditAreaTableViewDelegation::setScrollView(
    const std::shared_ptr<ui::ScrollView>& scrollView,
    const std::shared_ptr<ui::TableView>& provincesTableView,
    const std::shared_ptr<ui::TableView>& citiesTableView) {
  // The views are held weakly; once they are gone, the scrolling and reloading steps are skipped.
  scrollView_ = scrollView;
  provincesTableView_ = provincesTableView;
  citiesTableView_ = citiesTableView;
  if (scrollView) scrollView->setDelegate(weak_from_this());
}

// Marks are only added here, so the list has to arrive without any; otherwise markedProvince could
// return an earlier one. A city whose province is not in the list marks nothing, and the city
// table then has no section.
void QVEditAreaTableViewDelegation::setCity(std::shared_ptr<QVCity> city,
                                            std::shared_ptr<QVProvinces> provinces) {
  city_ = std::move(city);
  provinces_ = std::move(provinces);
  const auto scroll = scrollView_.lock();
  if (city_) {
    if (scroll) {
      scroll->setScrollEnabled(true);
      scroll->setContentOffset(QPointF(pageWidth(), 0));
    }
    if (provinces_) {
      for (const auto& province : provinces_->provinces) {
        // Matching goes by id, as the user's city may be a different object from the one in the
        // list. For a city with id 12 and province_id 3, the first province with id 3 is marked,
        // then the first city with id 12 inside it.
        if (!province || province->id != city_->province_id) continue;
        province->selected = true;
        for (const auto& each : province->cities) {
          if (each && each->id == city_->id) {
            each->selected = true;
            break;
          }
        }
        break;
      }
    }
  } else if (scroll) {
    // Without a chosen province the city page would be empty, so swiping stays off until
    // didSelectProvince turns it on.
    scroll->setScrollEnabled(false);
    scroll->setContentOffset(QPointF(0, 0));
  }
  reloadTables();
}

std::shared_ptr<QVProvince> QVEditAreaTableViewDelegation::markedProvince() const {
  if (!provinces_) return nullptr;
  for (const auto& province : provinces_->provinces) {
    if (province && province->selected) return province;
  }
  return nullptr;
}

// A city mark counts only under the marked province, so marks elsewhere in the list are not looked
// at.
std::shared_ptr<QVCity> QVEditAreaTableViewDelegation::markedCity() const {
  const auto province = markedProvince();
  if (!province) return nullptr;
  for (const auto& city : province->cities) {
    if (city && city->selected) return city;
  }
  return nullptr;
}

void QVEditAreaTableViewDelegation::reloadTables() {
  for (const auto& table : {provincesTableView_.lock(), citiesTableView_.lock()}) {
    if (table) table->reloadData();
  }
}

// Compares identity, and the callers handle whatever is not the province table as the city table.
bool QVEditAreaTableViewDelegation::isProvincesTable(const ui::TableView& tableView) const {
  return provincesTableView_.lock().get() == &tableView;
}

// --- The tables.

int QVEditAreaTableViewDelegation::numberOfSectionsInTableView(ui::TableView& tableView) {
  if (isProvincesTable(tableView)) return 1;
  return markedProvince() ? 1 : 0;
}

int QVEditAreaTableViewDelegation::numberOfRowsInSection(ui::TableView& tableView, int) {
  if (isProvincesTable(tableView))
    return provinces_ ? static_cast<int>(provinces_->provinces.size()) : 0;
  const auto province = markedProvince();
  return province ? static_cast<int>(province->cities.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> QVEditAreaTableViewDelegation::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  if (isProvincesTable(tableView)) {
    auto cell = QVEditProvinceCell::cellWithTableView(tableView);
    cell->setProvince(provinces_ ? recordAt(provinces_->provinces, path.row) : nullptr);
    return cell;
  }
  auto cell = QVEditCityCell::cellWithTableView(tableView);
  const auto province = markedProvince();
  cell->setCity(province ? recordAt(province->cities, path.row) : nullptr);
  return cell;
}

void QVEditAreaTableViewDelegation::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                            const ui::IndexPath& path) {
  if (isProvincesTable(tableView)) {
    if (provinces_) {
      if (const auto province = recordAt(provinces_->provinces, path.row))
        didSelectProvince(province);
    }
    return;
  }
  if (const auto province = markedProvince()) {
    if (const auto city = recordAt(province->cities, path.row)) didSelectCity(city);
  }
}

// Expects a province from provinces_, whose list it walks without a null check.
void QVEditAreaTableViewDelegation::didSelectProvince(const std::shared_ptr<QVProvince>& province) {
  // Posted before the marks change, because the title bar compares the tapped province with the
  // one marked until now.
  QVNotify::post(QVEditAreaNotes::DidCheckProvince, this, province);
  // Tapping the marked province again keeps its city. If A is marked with a city and B is tapped,
  // A and its cities are cleared, B is marked, and the city table lists B's cities with none
  // marked.
  if (!province->selected) {
    for (const auto& each : provinces_->provinces) {
      if (!each) continue;
      if (each->selected) {
        for (const auto& city : each->cities) {
          if (city) city->selected = false;
        }
      }
      each->selected = false;
    }
  }
  province->selected = true;
  reloadTables();
  const auto scroll = scrollView_.lock();
  if (!scroll) return;
  scroll->setScrollEnabled(true);
  // The block owns the scroll view, so the call stays valid if the picker is closed during the
  // delay.
  rt::dispatch::after(kPageDelay,
                      [scroll] { scroll->setContentOffset(QPointF(pageWidth(), 0), true); });
}

void QVEditAreaTableViewDelegation::didSelectCity(const std::shared_ptr<QVCity>& city) {
  // The old mark goes before the new one is set. If the same city is tapped twice, it is cleared
  // and marked again; in the reverse order it would end up unmarked.
  if (const auto marked = markedCity()) marked->selected = false;
  city->selected = true;
  if (const auto table = citiesTableView_.lock()) table->reloadData();
  if (didcheckArea_) {
    // The callback is copied into the block, so replacing didcheckArea during the delay does not
    // change who receives this city.
    rt::dispatch::after(kCheckDelay, [block = didcheckArea_, city] { block(city); });
  }
  // Posted after the marks change, since the title bar ignores the announcement when it finds no
  // marked city.
  QVNotify::post(QVEditAreaNotes::DidCheckCity, this, city);
}

// --- Paging.

void QVEditAreaTableViewDelegation::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  // A swipe ends here and an animated offset change in the next method; both lead to the same
  // announcement.
  scrollDidEnd(scrollView);
}

void QVEditAreaTableViewDelegation::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) {
  scrollDidEnd(scrollView);
}

void QVEditAreaTableViewDelegation::scrollDidEnd(ui::ScrollView& scrollView) {
  // The tables tell their own scrolling to the same delegate.
  if (scrollView_.lock().get() != &scrollView) return;
  // Only an offset of exactly 0 counts as the province page; any other resting point is reported
  // as the city page.
  QVNotify::post(
      QVEditAreaNotes::DidEndScroll, this,
      scrollView.contentOffset().x() == 0 ? QVEditAreaNotes::kLeft : QVEditAreaNotes::kRight);
}

void QVEditAreaTableViewDelegation::buttonDidClick(const QString& direction) {
  const auto scroll = scrollView_.lock();
  if (!scroll) return;
  scroll->setContentOffset(QPointF(direction == QVEditAreaNotes::kLeft ? 0 : pageWidth(), 0), true);
}
