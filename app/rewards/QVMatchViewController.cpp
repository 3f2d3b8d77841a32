/*
 * Fills a grouped table with the competitions, sorted into groups. viewDidLoad builds the table
 * and starts its pull-down header, whose callback is loadData; the answer goes to showList, which
 * replaces groups_ and reloads the table, and the table methods read groups_ by section and row.
 * The controller holds the table weakly, so the table lives through the view it was added to, and
 * viewDidLoad must run before a list can be shown.
 */
#include "app/rewards/QVMatchViewController.h"

#include "app/api/QVMatchTool.h"
#include "app/api/QVTradingCompetition.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/rewards/QVMatchGroups.h"
#include "app/rewards/QVMatchListCell.h"
#include "app/rewards/QVMatchRankingViewController.h"
#include "app/rewards/QVMatchSectionViews.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr double kRowHeight = 79;
constexpr double kHeaderHeight = 43;
constexpr double kFooterHeight = 3.5;
constexpr double kBarBottom = 64;

}  // namespace

QVMatchViewController::QVMatchViewController() = default;
QVMatchViewController::~QVMatchViewController() = default;

void QVMatchViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  setTitle(QStringLiteral("比赛活动"));
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));

  auto table = ui::View::create<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  const auto self = std::dynamic_pointer_cast<QVMatchViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  table->setShowsVerticalScrollIndicator(false);
  table->setRowHeight(kRowHeight);
  table->setSectionHeaderHeight(kHeaderHeight);
  table->setSectionFooterHeight(kFooterHeight);
  // The page extends under the bar; the list starts below it.
  setAutomaticallyAdjustsScrollViewInsets(false);
  table->setContentInset(ui::EdgeInsets{kBarBottom, 0, 0, 0});
  // With a top inset of 64 the list rests at offset -64; at 0 its first 64 points would lie under
  // the bar.
  table->setContentOffset(QPointF(0, -kBarBottom));
  view()->addSubview(table);
  table->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  tableView_ = table;

  // The header has to be attached before it can be started. Starting it brings the first load, so
  // viewDidLoad does not call loadData itself.
  ui::setRefreshHeader(
      *table, QVRefreshControls::header(QVBind::block(this, &QVMatchViewController::loadData)));
  ui::refreshHeader(*table)->beginRefreshing();
}

// groups_ changes only when an answer carries a list; a null one leaves the groups already shown.
// The last block ends the pull, and checks the table because the weak pointer gives null once the
// table is gone.
void QVMatchViewController::loadData() {
  kit_.request(Load::List)
      .send(
          QVMatchTool::tradingCompetitionsWithPage, 1, kWholeList, 0,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVTradingCompetitions> list) {
            if (list) showList(*list);
          },
          nullptr,
          [this] {
            if (const auto table = tableView()) QVRefreshControls::endRefreshing(*table);
          });
}

void QVMatchViewController::showList(const QVTradingCompetitions& list) {
  // The groups are replaced before the reload, because the reloaded table asks the methods below
  // for its sections and rows.
  groups_ = QVMatchGroups::groupsWithTradingCompetitions(list);
  tableView()->reloadData();
}

// Before the first answer groups_ is null and there are 0 sections. The other table methods rely
// on this count to stay away from a null groups_.
int QVMatchViewController::numberOfSectionsInTableView(ui::TableView&) {
  return groups_ ? static_cast<int>(groups_->groups.size()) : 0;
}

int QVMatchViewController::numberOfRowsInSection(ui::TableView& tableView, int section) {
  // With 0 sections every index is refused here, so the next line is reached only when groups_ is
  // set and holds the section.
  if (section < 0 || section >= numberOfSectionsInTableView(tableView)) return 0;
  return static_cast<int>(groups_->groups[static_cast<std::size_t>(section)]->items.size());
}

std::shared_ptr<ui::TableViewCell> QVMatchViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVMatchListCell::cellWithTableView(tableView);
  // numberOfRowsInSection gives 0 for a section out of range, so this one test covers both indexes
  // before the groups are read.
  if (path.row >= 0 && path.row < numberOfRowsInSection(tableView, path.section))
    cell->setItem(groups_->groups[static_cast<std::size_t>(path.section)]
                      ->items[static_cast<std::size_t>(path.row)]);
  return cell;
}

std::shared_ptr<ui::View> QVMatchViewController::viewForHeaderInSection(ui::TableView& tableView,
                                                                        int section) {
  if (section < 0 || section >= numberOfSectionsInTableView(tableView)) return nullptr;
  auto header = ui::View::create<QVMatchSectionHeader>();
  header->setTitle(groups_->groups[static_cast<std::size_t>(section)]->title);
  return header;
}

std::shared_ptr<ui::View> QVMatchViewController::viewForFooterInSection(ui::TableView&, int) {
  return ui::View::create<QVMatchSectionFooter>();
}

void QVMatchViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                    const ui::IndexPath& path) {
  // The row is deselected before the range check, so its highlight goes even when no ranking is
  // opened.
  tableView.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= numberOfRowsInSection(tableView, path.section)) return;
  const auto& item = groups_->groups[static_cast<std::size_t>(path.section)]
                         ->items[static_cast<std::size_t>(path.row)];
  auto ranking = ui::ViewController::create<QVMatchRankingViewController>();
  // The id must be set before the push, since the ranking screen needs it when it loads.
  ranking->setMatchID(item->id);
  UIViewControllerPush::push(*this, ranking, true);
}
