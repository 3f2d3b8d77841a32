/*
 * Fills a table of seven sections from rules read at load and from two requests, one for the
 * account summary and one for the invitees page by page. The answers are stored in userModel_ and
 * invides_, then the rows or sections they affect are refreshed, and the table's callbacks read
 * that state back. isNotUsers_ and isNotMore_ are turned on at most once and stay on; they choose
 * the empty row and the footer's form. The rules and their heights have to be ready before the
 * table is built, and the table before an answer is shown. Scrolling moves the contact bar that
 * lies over the table.
 */
#include "app/rewards/QVInvideRecordViewController.h"

#include "app/api/InvideRules.h"
#include "app/api/QVInvides.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVBind.h"
#include "app/core/widgets/QVInvideBottomView.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/rewards/QVInvideRewardCell.h"
#include "app/rewards/QVInvideRuleCell.h"
#include "app/rewards/QVInvideRuleLayout.h"
#include "app/rewards/QVInvideRulesResource.h"
#include "app/rewards/QVInvideTopImageCell.h"
#include "app/rewards/QVInvideUserBottomView.h"
#include "app/rewards/QVInvideUserCell.h"
#include "app/rewards/QVInvideUserTopView.h"
#include "app/rewards/QVNoInvideUserCell.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr double kBannerHeight = 181;
constexpr double kSummaryHeight = 214;
constexpr double kTitleHeight = 48;
constexpr double kUserHeight = 85;
constexpr double kNoUserHeight = 160;
constexpr double kFooterHeight = 120;
constexpr double kTitleHeaderHeight = 10;
// A row index counted from 0, so the fifth rule.
constexpr int kSpaciousRule = 4;

}  // namespace

// pages_ is built on kit_, so kit_ has to stay declared before it in the class. The last function
// counts a page's entries with null ones included, while showInvitees leaves those out, so a null
// entry does not make a full page look short.
QVInvideRecordViewController::QVInvideRecordViewController()
    : pages_(
          kit_, Load::Invitees,
          [](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
             auto completion) {
            QVUserTool::getInvideUserListWithPage(page, perPage, offset, std::move(success),
                                                  std::move(failure), std::move(completion));
          },
          kPerPage, [](const QVInvides& page) { return static_cast<qint64>(page.users.size()); }) {
  // The flag is ignored because first and later pages are treated alike: their users are appended.
  pages_.onPage([this](std::shared_ptr<QVInvides> page, bool) {
    if (page) showInvitees(*page);
  });
}

QVInvideRecordViewController::~QVInvideRecordViewController() = default;

// --- Construction

void QVInvideRecordViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  navigationItem()->setRightBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("rec_nav_ico_sha"), QString(), this,
      &QVInvideRecordViewController::shareInvideView));
  loadRules();
  buildTable();
  addContactBar();
  // The two answers may arrive in either order, so neither handler relies on the other's result.
  getInvideAccount();
  getInvidedUserList();
}

void QVInvideRecordViewController::loadRules() {
  invideRules_ = QVInvideRulesResource::load();
  // Every rule's height is known before the table asks for one.
  const double width = rt::Device::current().screenSize().width();
  // The height is stored in the rule and worked out once, for the width of the screen and not of
  // the view; heightForRowAtIndexPath only adds the gap to it.
  for (const auto& rule : invideRules_->invideRules)
    rule->cellHeight = QVInvideRuleLayout::contentHeight(*rule, width);
}

void QVInvideRecordViewController::buildTable() {
  auto table = ui::View::create<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  // shared_from_this needs the page to be owned by a shared pointer already, so this cannot move
  // into the constructor.
  const auto self = std::dynamic_pointer_cast<QVInvideRecordViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setBackgroundColor(Qt::white);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  // With bouncing on, the content springing back at its ends would reach scrollViewDidScroll as a
  // change of direction and move the contact bar.
  table->setBounces(false);
  view()->addSubview(table);
  table->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  tableView_ = table;
}

void QVInvideRecordViewController::addContactBar() {
  auto bar = QVInvideBottomView::create();
  if (!bar) return;
  bar->setOnlineBlock(QVBind::block(this, &QVInvideRecordViewController::openCustomerChat));
  bar->setCallBlock(QVBind::block(this, &QVInvideRecordViewController::showHotLine));
  // Added after the table so that the bar lies over the rows.
  view()->addSubview(bar);
  bottomView_ = bar;
  placeContactBar(true);
}

void QVInvideRecordViewController::placeContactBar(bool shown) {
  // Recorded even when there is no bar, so isContactBarShown() follows the scrolling either way.
  contactBarShown_ = shown;
  const auto bar = bottomView();
  if (!bar) return;
  const double width = rt::Device::current().screenSize().width();
  // The earlier constraints are replaced, not added to; otherwise the shown and hidden positions
  // would both apply. Hidden means pushed down by the bar's own height, just past the page's
  // bottom edge.
  bar->remakeConstraints([shown, width](ui::ConstraintMaker& make) {
    make.left().equalTo(0);
    make.right().equalTo(0);
    make.bottom().equalTo(0).offset(shown ? 0 : QVInvideBottomView::kHeight);
    make.size().equalTo(QSizeF(width, QVInvideBottomView::kHeight));
  });
}

void QVInvideRecordViewController::viewWillAppear(bool animated) {
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("邀请记录界面"));
  QVViewController::viewWillAppear(animated);
}

// --- Data

void QVInvideRecordViewController::getInvideAccount() {
  // The summary and the invitees use different Load keys on the same kit. The failure handler is
  // deliberately empty: a failed summary shows no message and leaves userModel_ as it was.
  kit_.request(Load::Summary)
      .send(
          QVUserTool::getInvideAccountWithSuccess,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> summary) {
            showSummary(std::move(summary));
          },
          [](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {},
          nullptr);
}

void QVInvideRecordViewController::getInvidedUserList() {
  pages_.reload();
}

void QVInvideRecordViewController::moreInvidedUsers() {
  pages_.loadMore();
}

void QVInvideRecordViewController::showSummary(std::shared_ptr<QVUserModel> summary) {
  if (!summary) return;
  userModel_ = std::move(summary);
  const auto table = tableView();
  // The row is updated in place if the table has a cell for it. If it has none, nothing is lost,
  // since cellForRowAtIndexPath hands userModel_ to the cell it makes later.
  if (auto row = std::dynamic_pointer_cast<QVInvideRewardCell>(
          table->cellForRowAtIndexPath(ui::IndexPath{kSummary, 0})))
    row->setUserModel(userModel_);
  const auto& user = userModel_->user;
  // The count has to be present and 0. A missing count says nothing about the invitees and leaves
  // the section as it is.
  if (user && user->invited_count && *user->invited_count == 0 && !isNotUsers_) {
    // Set before the reload is queued, because the reload asks for row counts, heights and cells
    // that all depend on it.
    isNotUsers_ = true;
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The reload runs in a later turn of the main queue, by which time the page may be gone, hence
    // the weak pointer.
    rt::dispatch::main([weak] {
      if (const auto page = std::dynamic_pointer_cast<QVInvideRecordViewController>(weak.lock()))
        page->reloadSections({kUsersFooter, kUsers});
    });
  }
}

void QVInvideRecordViewController::showInvitees(const QVInvides& page) {
  for (const auto& user : page.users) {
    // Null users are left out, so the rows match invides_ one to one.
    if (user) invides_.push_back(user);
  }
  reloadSections({kUsers});
  // The footer is reloaded only when the list ends. With pages of 3 and then 1 users, the table
  // has 4 rows and the second page switches the footer; isNotMore_ keeps this from happening
  // twice.
  if (!pages_.hasMore() && !isNotMore_) {
    isNotMore_ = true;
    reloadSections({kUsersFooter});
  }
}

void QVInvideRecordViewController::reloadSections(const std::vector<int>& sections) {
  const auto table = tableView();
  // Does nothing once the table is gone, so callers need no check of their own.
  if (!table) return;
  table->beginUpdates();
  table->reloadSections(sections, ui::TableViewRowAnimation::Automatic);
  table->endUpdates();
}

int QVInvideRecordViewController::ruleCount() const {
  // Gives 0 until the rules are read. The int result can be compared with path.row without mixing
  // signed and unsigned values.
  return invideRules_ ? static_cast<int>(invideRules_->invideRules.size()) : 0;
}

// --- Table

int QVInvideRecordViewController::numberOfSectionsInTableView(ui::TableView&) {
  return kSectionCount;
}

int QVInvideRecordViewController::numberOfRowsInSection(ui::TableView&, int section) {
  switch (section) {
    case kUsers:
      // The empty state wins over the list: it always has exactly one row, whatever invides_
      // holds. heightForRowAtIndexPath and cellForRowAtIndexPath test the same flag and have to
      // agree with this.
      return isNotUsers_ ? 1 : static_cast<int>(invides_.size());
    case kRules:
      return ruleCount();
    default:
      return 1;
  }
}

double QVInvideRecordViewController::heightForRowAtIndexPath(ui::TableView&,
                                                             const ui::IndexPath& path) {
  switch (path.section) {
    case kBanner:
      return kBannerHeight;
    case kSummary:
      return kSummaryHeight;
    case kUsersTitle:
    case kRulesTitle:
      return kTitleHeight;
    case kUsers:
      return isNotUsers_ ? kNoUserHeight : kUserHeight;
    case kUsersFooter:
      return kFooterHeight;
    case kRules: {
      if (path.row < 0 || path.row >= ruleCount()) return 0;
      const double content =
          invideRules_->invideRules[static_cast<std::size_t>(path.row)]->cellHeight;
      // The gap below the text is part of the row: a content height of 40 gives 45, or 60 for the
      // row at kSpaciousRule.
      return content + (path.row == kSpaciousRule ? 20 : 5);
    }
    default:
      return 0;
  }
}

double QVInvideRecordViewController::heightForHeaderInSection(ui::TableView&, int section) {
  // Only the two title sections are set off from what comes before them; the others follow without
  // a gap.
  return section == kUsersTitle || section == kRulesTitle ? kTitleHeaderHeight : 0;
}

double QVInvideRecordViewController::heightForFooterInSection(ui::TableView&, int) {
  return 0;
}

std::shared_ptr<ui::TableViewCell> QVInvideRecordViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  switch (path.section) {
    case kBanner: {
      auto cell = QVInvideTopImageCell::cellWithTableView(tableView);
      // The table holds the cell and the cell holds this block, so a strong pointer to the table
      // would close a cycle and keep them all alive.
      const std::weak_ptr<ui::TableView> table = tableView_;
      cell->setScrollBlock([table] {
        if (const auto locked = table.lock())
          locked->scrollToRowAtIndexPath(ui::IndexPath{kRulesTitle, 0},
                                         ui::TableViewScrollPosition::Top, true);
      });
      cell->setShareBlcok(QVBind::block(this, &QVInvideRecordViewController::shareInvideView));
      return cell;
    }
    case kSummary: {
      auto cell = QVInvideRewardCell::cellWithTableView(tableView);
      if (userModel_) cell->setUserModel(userModel_);
      return cell;
    }
    case kUsersTitle:
    case kRulesTitle: {
      auto cell = QVInvideUserTopView::cellWithTableView(tableView);
      // Both titles share one cell class: 0 selects the invitees' title and 1 the rules' title.
      cell->setTopType(path.section == kUsersTitle ? 0 : 1);
      return cell;
    }
    case kUsers: {
      // Tested first because the single row of the empty state has no entry in invides_ behind it.
      if (isNotUsers_) return QVNoInvideUserCell::cellWithTableView(tableView);
      auto cell = QVInvideUserCell::cellWithTableView(tableView);
      if (path.row >= 0 && path.row < static_cast<int>(invides_.size()))
        cell->setInvide(invides_[static_cast<std::size_t>(path.row)]);
      return cell;
    }
    case kUsersFooter: {
      auto cell = QVInvideUserBottomView::cellWithTableView(tableView);
      cell->setShareBlock(QVBind::block(this, &QVInvideRecordViewController::shareInvideView));
      cell->setMoreBlock(QVBind::block(this, &QVInvideRecordViewController::moreInvidedUsers));
      cell->setIsNotMore(isNotMore_);
      // Until the summary is in, no number is set. A missing count is passed on as 0 here,
      // although showSummary does not take it for nobody invited.
      if (userModel_ && userModel_->user)
        cell->setUserNumber(userModel_->user->invited_count.value_or(0));
      cell->setIsNotUsers(isNotUsers_);
      return cell;
    }
    case kRules: {
      // One cell per rule row: a rule's views are added to its cell once.
      const QString identifier = QStringLiteral("CellID%1%2").arg(path.row).arg(path.section);
      // The identifier joins row and section: row 2 of this section, whose value is 6, gives
      // "CellID26". A cell found under it was made for the same rule and is returned untouched.
      if (auto cell = tableView.dequeueReusableCellWithIdentifier(identifier)) return cell;
      auto cell = ui::View::create<QVInvideRuleCell>(ui::TableViewCellStyle::Default, identifier);
      if (path.row >= 0 && path.row < ruleCount())
        cell->setInvideRule(invideRules_->invideRules[static_cast<std::size_t>(path.row)]);
      return cell;
    }
    default:
      return ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, QString());
  }
}

// --- The contact bar follows the scrolling

void QVInvideRecordViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double offset = scrollView.contentOffset().y();
  // Only a growing offset hides the bar: going from 0 to 12 hides it, while going from 12 to 5, or
  // staying at 12, shows it.
  placeContactBar(!(offset > oldOffsetY_));
  // Stored after the comparison, so each call is measured against the one before it and not
  // against the start of the drag.
  oldOffsetY_ = offset;
}
