/*
 * Loads one competition and shows either its ranking or, while nobody is ranked, a summary.
 * viewDidLoad() stacks the table, the summary and an activity view, then starts loadData(), which
 * the pull-to-refresh header calls too. A usable reply is kept in tradingCompetitionInfo_, the one
 * source for the title, the row count, the cells and the page opened by a tap. loadEnded() clears
 * the signs of loading.
 */
#include "app/rewards/QVMatchRankingViewController.h"

#include "app/api/QVMatchTool.h"
#include "app/api/QVTradingCompetition.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVBind.h"
#include "app/core/widgets/QVMarketDetialActivityView.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/rewards/QVMatchRakingCell.h"
#include "app/rewards/QVMatchSummaryView.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"

namespace {

constexpr double kRowHeight = 94;
constexpr double kBottomInset = 49;
constexpr double kSummaryTop = 64;

}  // namespace

QVMatchRankingViewController::QVMatchRankingViewController() = default;
QVMatchRankingViewController::~QVMatchRankingViewController() = default;

// --- Construction

void QVMatchRankingViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  // The insets are set by hand below; an automatic adjustment would come on top of them.
  setAutomaticallyAdjustsScrollViewInsets(false);
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));
  const QRectF area = view()->bounds();

  auto table = ui::View::create<ui::TableView>(area, ui::TableViewStyle::Plain);
  const auto self = std::dynamic_pointer_cast<QVMatchRankingViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setBackgroundColor(QColor(242, 242, 242));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->setRowHeight(kRowHeight);
  // The page extends under the bar; the ranking starts below it.
  table->setContentInset(ui::EdgeInsets{kSummaryTop, 0, kBottomInset, 0});
  // The inset alone only makes room above the rows. The matching negative offset puts the first
  // row at 64 on the screen from the start.
  table->setContentOffset(QPointF(0, -kSummaryTop));
  view()->addSubview(table);
  tableView_ = table;

  const QRectF summaryFrame(0, kSummaryTop, area.width(),
                            std::max(0.0, area.height() - kSummaryTop));
  auto summary = QVMatchSummaryView::summaryView();
  // The summary may fail to be created. summaryView_ then stays unset, which is why
  // showCompetition() checks it again.
  if (summary) {
    summary->setFrame(summaryFrame);
    view()->addSubview(summary);
    summaryView_ = summary;
  }

  // Added last, so it lies over both the table and the summary until loadEnded() hides it.
  auto activity = ui::View::create<QVMarketDetialActivityView>(summaryFrame);
  view()->addSubview(activity);
  activityView_ = activity;
  activity->showActivity();

  ui::setRefreshHeader(*table, QVRefreshControls::header(
                                   QVBind::block(this, &QVMatchRankingViewController::loadData)));
  // Must come after showActivity(): without a match ID, loadData() calls loadEnded() at once, and
  // an activity view shown after that would stay on the screen.
  loadData();
}

// --- Data

void QVMatchRankingViewController::loadData() {
  // Ending here matters for a pull as well, since the refresh header would otherwise go on
  // spinning with no request behind it.
  if (!matchID_) {
    // Nothing to ask for.
    loadEnded();
    return;
  }
  kit_.request(Load::Competition)
      .send(
          QVMatchTool::tradingCompetitionsWithId, *matchID_,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVTradingCompetitionModel> model) {
            showCompetition(std::move(model));
          },
          nullptr, [this] { loadEnded(); });
}

// Serves the first load and every refresh alike, so it ends both indicators without asking which
// one is running.
void QVMatchRankingViewController::loadEnded() {
  if (const auto table = tableView()) QVRefreshControls::endRefreshing(*table);
  if (const auto activity = activityView()) activity->hidenActivity();
}

void QVMatchRankingViewController::showCompetition(
    std::shared_ptr<QVTradingCompetitionModel> model) {
  // A reply without a competition changes nothing, so a ranking that is already on the screen
  // stays there after such a refresh.
  if (!model || !model->trading_competition) return;
  tradingCompetitionInfo_ = std::move(model);
  // Refers to the stored model, because the parameter is empty after the move. The model is also
  // stored before reloadData(), as the table's callbacks read their rows from it.
  const auto& competition = tradingCompetitionInfo_->trading_competition;
  setTitle(competition->title.value_or(QString()));
  const auto table = tableView();
  const auto summary = summaryView();
  // Decides between the two views: with at least one ranked user the table shows and the summary
  // hides, and with none it is the reverse. Only the view that shows is given the new data.
  const bool ranked = !competition->trading_competition_users.empty();
  table->setHidden(!ranked);
  if (summary) summary->setHidden(ranked);
  if (ranked)
    table->reloadData();
  else if (summary)
    summary->setTradingCompetition(competition);
}

// The common bound for the row count, the cells and the taps. It gives 0 before the first usable
// reply, so the callers that stay below it can use the stored model without checking it again.
int QVMatchRankingViewController::rankedCount() const {
  if (!tradingCompetitionInfo_ || !tradingCompetitionInfo_->trading_competition) return 0;
  return static_cast<int>(
      tradingCompetitionInfo_->trading_competition->trading_competition_users.size());
}

// --- Table

int QVMatchRankingViewController::numberOfSectionsInTableView(ui::TableView&) {
  // There is no section until a model has been stored.
  return tradingCompetitionInfo_ ? 1 : 0;
}

int QVMatchRankingViewController::numberOfRowsInSection(ui::TableView&, int) {
  return rankedCount();
}

std::shared_ptr<ui::TableViewCell> QVMatchRankingViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVMatchRakingCell::cellWithTableView(tableView);
  const int count = rankedCount();
  // A row outside the ranking gets its cell back without new contents, which keeps the index below
  // within the list.
  if (!cell || path.row < 0 || path.row >= count) return cell;
  cell->setRanking(path.row);
  cell->setUser(tradingCompetitionInfo_->trading_competition
                    ->trading_competition_users[static_cast<std::size_t>(path.row)]);
  // These two calls must follow setUser(), which resets both hairlines. With three users, row 0
  // loses its top line and row 2 gains the bottom one; a single user is first and last at once and
  // gets both changes.
  if (path.row == count - 1) cell->showDivider();
  if (path.row == 0) cell->hidenTopDivider();
  return cell;
}

void QVMatchRankingViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) {
  // Comes before the checks, so the highlight also goes away for a row that opens nothing.
  tableView.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= rankedCount()) return;
  const auto& entry = tradingCompetitionInfo_->trading_competition
                          ->trading_competition_users[static_cast<std::size_t>(path.row)];
  // The entry, its person and the person's ID can each be missing. Without an ID there is no page
  // to ask for, so the tap ends here.
  if (!entry || !entry->user || !entry->user->id) return;
  QVScreenValues values;
  // The next page takes the ID as decimal text, so 42 is passed as "42". The name serves as its
  // title and is empty when missing.
  values.userID = QString::number(*entry->user->id);
  values.title = entry->user->name.value_or(QString());
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kSuperDetailViewController, values), true);
}
