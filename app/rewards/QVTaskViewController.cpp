/*
 * Shows the bonus tasks in a table under a banner and opens the screen that belongs to an
 * unfinished task. Each appearance starts a load; a successful reply with tasks is turned into
 * tasksData_, from which the table callbacks take their counts, rows and headers. The table, the
 * activity view and the reload button share one frame, and their visibility follows the state of
 * the request. tasksData_ is empty until the first such reply, so the callbacks check their
 * indexes against it before reading.
 */
#include "app/rewards/QVTaskViewController.h"

#include "app/api/QVUserBonusTasks.h"
#include "app/api/QVUserTool.h"
#include "app/base/MainNavigationController.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVMarketDetialActivityView.h"
#include "app/core/widgets/UIViewControllerStoryboard.h"
#include "app/rewards/QVShareViewController.h"
#include "app/rewards/QVTaskCell.h"
#include "app/rewards/QVTaskData.h"
#include "app/rewards/QVTaskSectionHeader.h"
#include "app/signin/UIViewControllerGoLogin.h"
#include "platform/graphics/image.h"
#include "platform/runtime/log.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"

namespace {

constexpr double kBannerTop = 64;
constexpr double kRowHeight = 52;
constexpr double kHeaderHeight = 40.5;

}  // namespace

QVTaskViewController::QVTaskViewController() = default;
QVTaskViewController::~QVTaskViewController() = default;

// --- Construction

void QVTaskViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  // A title set by the opener wins over this default.
  if (title().isEmpty()) setTitle(QStringLiteral("赠金任务"));
  view()->setBackgroundColor(Qt::white);
  // The frames below already start under the bar, so an automatic inset would add an empty strip
  // to the table.
  setAutomaticallyAdjustsScrollViewInsets(false);

  auto banner = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("task_banner")));
  view()->addSubview(banner);
  bannerView_ = banner;

  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Grouped);
  // The screen must already be owned by a shared_ptr when its view loads, or shared_from_this
  // throws.
  const auto self = std::dynamic_pointer_cast<QVTaskViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setRowHeight(kRowHeight);
  table->setSectionHeaderHeight(kHeaderHeight);
  table->setSectionFooterHeight(0);
  table->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  view()->addSubview(table);
  tableView_ = table;

  auto activity = ui::View::create<QVMarketDetialActivityView>();
  // Added after the table and before the reload button: with equal frames, the later view covers
  // the earlier one.
  view()->addSubview(activity);
  activityView_ = activity;

  auto reload = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  reload->setBackgroundColor(QColor(240, 240, 240));
  const gfx::Image reloadImage = gfx::Image::named(QStringLiteral("detial_reload"));
  reload->setImage(reloadImage, ui::ControlState::Normal);
  reload->setImage(reloadImage, ui::ControlState::Highlighted);
  reload->setHidden(true);
  // A touch runs the same load as an appearance of the screen.
  QVBind::control(*reload, ui::ControlEvent::TouchUpInside, this, &QVTaskViewController::loadData);
  view()->addSubview(reload);
  reloadButton_ = reload;
}

// --- Layout

void QVTaskViewController::viewDidLayoutSubviews() {
  QVViewController::viewDidLayoutSubviews();
  const QRectF area = view()->bounds();
  const auto banner = bannerView();
  const QSizeF picture = banner->image().size();
  // Keeps the picture's proportions at full width: 750 by 300 on a screen 375 wide gives a height
  // of 150. A picture of no width, as when the image is missing, gives 0 instead of a division by
  // zero, and the table moves up to 64.
  const double bannerHeight =
      picture.width() > 0 ? area.width() * picture.height() / picture.width() : 0;
  banner->setFrame(QRectF(0, kBannerTop, area.width(), bannerHeight));
  const double top = kBannerTop + bannerHeight;
  // A banner reaching past the bottom leaves the table with no height instead of a negative one.
  const QRectF tableArea(0, top, area.width(), std::max(0.0, area.height() - top));
  tableView()->setFrame(tableArea);
  activityView()->setFrame(tableArea);
  reloadButton()->setFrame(tableArea);
}

// --- Data

void QVTaskViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  // Loading here and not in viewDidLoad refreshes the list when the user comes back from a task.
  loadData();
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("赠金任务页面"));
}

void QVTaskViewController::loadData() {
  if (const auto activity = activityView()) activity->showActivity();
  kit_.request(Load::Tasks)
      .send(
          QVUserTool::userBonusTasksWithSuccess,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserBonusTasks> result) {
            showTasks(result);
          },
          [this](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            // The button covers the table, including groups from an earlier load, until a later
            // request succeeds.
            reloadButton()->setHidden(false);
          },
          [this] { activityView()->hidenActivity(); });
}

void QVTaskViewController::showTasks(const std::shared_ptr<QVUserBonusTasks>& result) {
  // Done before the check below, since an empty list is still a successful answer.
  reloadButton()->setHidden(true);
  // An empty list leaves the groups shown before.
  if (!result || result->tasks.empty()) return;
  // The groups are replaced as a whole and the table is reloaded at once, so its sections and rows
  // match the new data.
  tasksData_ = QVTaskData::dataWithResult(*result);
  tableView()->reloadData();
}

// --- Table

int QVTaskViewController::numberOfSectionsInTableView(ui::TableView&) {
  // No sections until the first list with tasks has arrived.
  return tasksData_ ? static_cast<int>(tasksData_->groups.size()) : 0;
}

int QVTaskViewController::numberOfRowsInSection(ui::TableView&, int section) {
  // Returns 0 for missing data or a section out of range. The callbacks below rely on this: a row
  // index from 0 up then fails their comparison, and they never index into tasksData_.
  if (!tasksData_ || section < 0 || section >= static_cast<int>(tasksData_->groups.size()))
    return 0;
  return static_cast<int>(tasksData_->groups[static_cast<std::size_t>(section)]->items.size());
}

std::shared_ptr<ui::TableViewCell> QVTaskViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVTaskCell::cellWithTableView(tableView);
  // A path outside the data yields the cell without setting an item on it.
  if (path.row < numberOfRowsInSection(tableView, path.section))
    cell->setItem(tasksData_->groups[static_cast<std::size_t>(path.section)]
                      ->items[static_cast<std::size_t>(path.row)]);
  return cell;
}

std::shared_ptr<ui::View> QVTaskViewController::viewForHeaderInSection(ui::TableView& tableView,
                                                                       int section) {
  // Without data the count is 0, so this returns before tasksData_ is dereferenced.
  if (section >= numberOfSectionsInTableView(tableView)) return nullptr;
  return QVTaskSectionHeader::headerWithTitle(
      tasksData_->groups[static_cast<std::size_t>(section)]->title);
}

double QVTaskViewController::heightForHeaderInSection(ui::TableView&, int) {
  return kHeaderHeight;
}

double QVTaskViewController::heightForFooterInSection(ui::TableView&, int) {
  return 0;
}

// --- Actions

void QVTaskViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                   const ui::IndexPath& path) {
  // Comes before the checks, so the highlight fades even when the row does nothing.
  tableView.deselectRowAtIndexPath(path, true);
  if (path.row >= numberOfRowsInSection(tableView, path.section)) return;
  const auto& item = tasksData_->groups[static_cast<std::size_t>(path.section)]
                         ->items[static_cast<std::size_t>(path.row)];
  // The item's class decides: a finished task does not react to a touch.
  if (dynamic_cast<const QVTaskUnfinishedItem*>(item.get())) doTaskForSymbol(item->symbol);
}

void QVTaskViewController::doTaskForSymbol(const QString& symbol) {
  // The symbol comes from the service; one without a branch here, including the empty string of a
  // task that had none, opens nothing.
  if (symbol == u"reg") {
    auto registration = UIViewControllerStoryboard::initialViewControllerviewWithStoryboardName(
        QStringLiteral("QVRegister"));
    if (!registration) return;
    // Registration gets a navigation stack of its own and is presented, while the profile, product
    // and share screens are pushed onto the current one.
    presentViewController(ui::ViewController::create<MainNavigationController>(registration), true);
  } else if (symbol == u"login_app") {
    UIViewControllerGoLogin::gotoLogin(*this);
  } else if (symbol == u"info") {
    pushScreen(QVScreenNames::kEditViewController, QStringLiteral("编辑资料"));
  } else if (symbol == u"trade") {
    pushScreen(QVScreenNames::kHotProductsViewController, QStringLiteral("当前热门"));
  } else if (symbol == u"share") {
    // isShare stays false, so the share screen opens in page mode and takes its title from here.
    auto share = ui::ViewController::create<QVShareViewController>();
    share->setTitle(QStringLiteral("邀请好友"));
    UIViewControllerPush::push(*this, share, true);
  }
}

void QVTaskViewController::pushScreen(const QString& className, const QString& title) {
  // The screen is made from its name, with the title handed over in the values, so this code needs
  // no header of the screens it opens this way.
  QVScreenValues values;
  values.title = title;
  UIViewControllerPush::push(*this, QVScreens::shared().make(className, values), true);
}
