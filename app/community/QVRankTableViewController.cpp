/*
 * Loads one ranking of masters and shows it in a table where each master takes two rows, a spacer
 * and a card. The pull-down header drives loading: viewDidLoad() and reloadData() only start it,
 * it runs refreshView() and so getData(), and the answer replaces rankLists_ before the table
 * reloads. masterAtRow() is the one mapping from rows to masters, used for drawing and for taps
 * alike. A tap on a card's button goes through follows_, whose result comes back to
 * followDidChange().
 */
#include "app/community/QVRankTableViewController.h"

#include <utility>

#include "app/api/QVRanksTool.h"
#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/QVSizeScale.h"
#include "app/base/UIViewControllerPush.h"
#include "app/community/QVMasterCell.h"
#include "app/community/QVSuperDetailViewController.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/views/constraint.h"

namespace {

// Each identifier ties a factory registered in viewDidLoad() to the dequeue in
// cellForRowAtIndexPath(), so both places must use the same one.
const QString kSpacerCellID = QStringLiteral("RankingMasterCellID1");
const QString kMasterCellID = QStringLiteral("RankingMasterCellID2");
// One page of masters: the rankings are never paged further.
constexpr qint64 kMastersAsked = 30;

}  // namespace

// rankLists_ starts as an empty list and is only ever replaced by a non-null one, which
// followDidChange() relies on when it dereferences it without a test.
QVRankTableViewController::QVRankTableViewController(
    int rankType, std::weak_ptr<ui::ViewController> parentController,
    std::function<void()> reloadBlock)
    : rankType_(rankType),
      scale_(QVSizeScale()),
      parentController_(std::move(parentController)),
      reloadBlock_(std::move(reloadBlock)),
      rankLists_(std::make_shared<QVUsers>()) {}

QVRankTableViewController::~QVRankTableViewController() {
  // The table exists only once viewDidLoad() has run. Detaching it keeps a table that outlives the
  // controller from calling back into it.
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

QString QVRankTableViewController::screenName() const {
  // Here and in getData(), 0 picks the profit ranking and every other value the win ranking.
  return rankType_ == 0 ? QStringLiteral("收益高手界面") : QStringLiteral("常胜高手界面");
}

void QVRankTableViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const QColor ground = QVTool::colorWithHexString(QStringLiteral("#eeeeee"));
  view()->setBackgroundColor(ground);
  // The pager already starts under the bar: the list needs no inset for it.
  setAutomaticallyAdjustsScrollViewInsets(false);
  rankLists_ = std::make_shared<QVUsers>();

  tableView_ = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  // shared_from_this() needs a controller already owned by a shared_ptr, so this cannot move into
  // the constructor. The cast is needed because the data source and delegate interfaces belong to
  // this class, not to the base view controller.
  const auto self = std::dynamic_pointer_cast<QVRankTableViewController>(shared_from_this());
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  tableView_->setBackgroundColor(ground);
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setTableFooterView(ui::View::create<ui::View>());
  // The factory runs after viewDidLoad() has returned, so it takes the colour by value.
  tableView_->registerCellFactory(kSpacerCellID, [ground](const QString& identifier) {
    auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
    cell->setBackgroundColor(ground);
    cell->contentView()->setBackgroundColor(ground);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
  });
  // A local copy lets the factory capture the plain number instead of the controller.
  const int type = rankType_;
  tableView_->registerCellFactory(kMasterCellID, [type](const QString& identifier) {
    return ui::View::create<QVMasterCell>(ui::TableViewCellStyle::Default, identifier, type);
  });
  view()->addSubview(tableView_);
  tableView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });

  // The header has to be installed before the next statement, which dereferences it. Starting it
  // there is what triggers the first load.
  ui::setRefreshHeader(*tableView_, QVRefreshControls::header(QVBind::block(
                                        this, &QVRankTableViewController::refreshView)));
  ui::refreshHeader(*tableView_)->beginRefreshing();
}

void QVRankTableViewController::reloadData() {
  // Before the view is loaded there is nothing to refresh, and viewDidLoad() starts the first load
  // itself.
  if (!tableView_) return;
  if (const auto header = ui::refreshHeader(*tableView_)) header->beginRefreshing();
}

void QVRankTableViewController::refreshView() {
  getData();
}

void QVRankTableViewController::getData() {
  const QString type = rankType_ == 0 ? QString() : QStringLiteral("/win");
  kit_.request(Load::Ranks)
      .send(
          QVRanksTool::ranksWithType, type, 1, kMastersAsked, 0,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUsers> answer) {
            // Without a list in the answer the rows on screen stay as they are.
            if (!answer) return;
            // The swap comes before the reload because the table reads its row count and its cells
            // from rankLists_.
            rankLists_ = std::move(answer);
            tableView_->reloadData();
          },
          nullptr,
          [this] {
            // The spinner is stopped here and not in the answer handler, which returns early when
            // there is no list.
            if (const auto header = ui::refreshHeader(*tableView_)) header->endRefreshing();
          });
}

// --- Rows: a spacer, then a master, for each master.

std::shared_ptr<QVUser> QVRankTableViewController::masterAtRow(int row) const {
  // Row 1 gives master 0 and row 5 gives master 2, while even rows are spacers and give null.
  // Negative rows need their own test: -1 % 2 is -1, not 0, and -1 / 2 is 0, so row -1 would
  // otherwise pass as the first master.
  if (!rankLists_ || row < 0 || row % 2 == 0) return nullptr;
  const auto index = static_cast<std::size_t>(row / 2);
  return index < rankLists_->users.size() ? rankLists_->users[index] : nullptr;
}

int QVRankTableViewController::numberOfRowsInSection(ui::TableView&, int) {
  // Two rows for each master, so a full answer of 30 makes 60 rows.
  return rankLists_ ? 2 * static_cast<int>(rankLists_->users.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> QVRankTableViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  if (path.row % 2 == 0) return tableView.dequeueReusableCellWithIdentifier(kSpacerCellID, path);
  // The static cast holds only because the factory registered under kMasterCellID creates a
  // QVMasterCell.
  auto cell = std::static_pointer_cast<QVMasterCell>(
      tableView.dequeueReusableCellWithIdentifier(kMasterCellID, path));
  const auto master = masterAtRow(path.row);
  if (!master) return cell;
  // The rank comes from the position in the list and is written into the shared user before the
  // cell reads it: row 5 is rank 3.
  master->rank = path.row / 2 + 1;
  cell->setRank(master);
  // The cell keeps this block, so it holds the master and the controller weakly. A tap does
  // nothing once either is gone, and the two locks keep both alive during the call.
  const std::weak_ptr<QVUser> weakMaster = master;
  cell->setFollowBlock([weak = weak_from_this(), this, weakMaster] {
    const auto alive = weak.lock();
    const auto shown = weakMaster.lock();
    if (alive && shown) followMasterWithUserID(shown);
  });
  return cell;
}

double QVRankTableViewController::heightForRowAtIndexPath(ui::TableView&,
                                                          const ui::IndexPath& path) {
  // A spacer and its card together take 157.5 points times the scale.
  return (path.row % 2 == 0 ? 10 : 147.5) * scale_;
}

void QVRankTableViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                        const ui::IndexPath& path) {
  if (path.row % 2 == 0) return;
  tableView.deselectRowAtIndexPath(path, true);
  const auto master = masterAtRow(path.row);
  if (!master) return;
  auto page = ui::ViewController::create<QVSuperDetailViewController>();
  page->setTitle(master->name.value_or(QString()));
  // A master without an id passes on no id at all, rather than a made-up number.
  page->setUserID(master->id ? std::optional(QString::number(*master->id)) : std::nullopt);
  UIViewControllerPush::push(*this, page, true);
}

// --- Following.

void QVRankTableViewController::followMasterWithUserID(const std::shared_ptr<QVUser>& master) {
  static const QVFollowAction::Texts texts{true, QStringLiteral("关注中..."),
                                           QStringLiteral("关注成功!"),
                                           QStringLiteral("关注失败,稍后再试!")};
  follows_.follow(master, texts, [this](QVUser& followed) { followDidChange(followed); });
}

void QVRankTableViewController::followDidChange(QVUser& master) {
  // rankLists_ is read when the follow result arrives, so a list loaded in the meantime is the one
  // that gets updated.
  QVFollowAction::spread(master, rankLists_->users, *tableView_);
}
