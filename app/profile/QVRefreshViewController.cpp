/*
 * Fills a plain table from two parallel arrays built at load: one holds the section titles, the
 * other the rows of the section at the same index. The data source methods only read these arrays,
 * so the table has no sections until viewDidLoad has filled them.
 */
#include "app/profile/QVRefreshViewController.h"

#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controls/label.h"

namespace {

const QString kCellIdentifier = QStringLiteral("refreshCellID");

}  // namespace

QVRefreshViewController::QVRefreshViewController()
    : QVTableViewController(ui::TableViewStyle::Plain) {}

QVRefreshViewController::~QVRefreshViewController() = default;

void QVRefreshViewController::viewDidLoad() {
  QVTableViewController::viewDidLoad();
  // Keep both arrays the same length and in the same order: the section count comes from this one,
  // the row counts from sourceArr_.
  sectionArr_ = {QStringLiteral("2G/3G/4G"), QStringLiteral("WIFI")};
  sourceArr_ = {
      {QStringLiteral("不刷新"), QStringLiteral("5秒"), QStringLiteral("15秒"),
       QStringLiteral("30秒"), QStringLiteral("60秒")},
      {QStringLiteral("不刷新"), QStringLiteral("5秒")},
  };
  ui::NavigationBar::appearance().tintColor = Qt::white;
  // The base class loads before the arrays are filled, so the table must ask again.
  tableView()->reloadData();
}

int QVRefreshViewController::numberOfSectionsInTableView(ui::TableView&) {
  return static_cast<int>(sectionArr_.size());
}

int QVRefreshViewController::numberOfRowsInSection(ui::TableView&, int section) {
  return section >= 0 && section < static_cast<int>(sourceArr_.size())
             ? static_cast<int>(sourceArr_[static_cast<std::size_t>(section)].size())
             : 0;
}

std::shared_ptr<ui::TableViewCell> QVRefreshViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell)
    cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  // A negative section becomes a huge unsigned index, fails the size check below and gives an
  // empty text; value() does the same for a row out of range.
  const auto section = static_cast<std::size_t>(path.section);
  cell->textLabel()->setText(section < sourceArr_.size() ? sourceArr_[section].value(path.row)
                                                         : QString());
  return cell;
}

QString QVRefreshViewController::titleForHeaderInSection(ui::TableView&, int section) {
  return sectionArr_.value(section);
}
