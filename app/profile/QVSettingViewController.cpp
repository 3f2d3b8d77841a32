/*
 * Builds the settings table and turns a tap on a row into a pushed screen, the login or a
 * sign-out. The sign-in state sets the number of sections; viewWillAppear reloads the table
 * because that state can change while another screen is in front. Titles come from titleArray_,
 * which also names the screens the rows open, so its order is tied to the section layout. loginOut
 * sends its request first and ends the session in the closing step, before the page is popped.
 */
#include "app/profile/QVSettingViewController.h"

#include "app/api/QVUserTool.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVHUD.h"
#include "app/core/QVModel.h"
#include "app/core/QVTool.h"
#include "app/profile/QVAboutViewController.h"
#include "app/profile/QVPushSettingViewController.h"
#include "app/profile/QVSettingsLook.h"
#include "app/session/QVLogin.h"
#include "app/signin/UIViewControllerGoLogin.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/label.h"

namespace {

const QString kOrdinaryCell = QStringLiteral("settingCell");
const QString kSignOutCell = QStringLiteral("signOutCell");
constexpr int kTitleTag = 1;

// Titles the screen before handing it over, since `screen` is empty once moved from. A null
// screen, should the screen table give one, pushes nothing.
void pushTitled(ui::ViewController& opener, std::shared_ptr<ui::ViewController> screen,
                const QString& title) {
  if (!screen) return;
  screen->navigationItem()->setTitle(title);
  UIViewControllerPush::push(opener, std::move(screen), true);
}

}  // namespace

QVSettingViewController::QVSettingViewController()
    : titleArray_{QStringLiteral("推送设置"), QStringLiteral("实盘说明"),
                  QStringLiteral("关于阔维")} {}

QVSettingViewController::~QVSettingViewController() = default;

void QVSettingViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  auto table = QVSettingsLook::addTable(*view());
  // shared_from_this needs a controller already owned by a shared_ptr, so this belongs in
  // viewDidLoad and cannot move to the constructor.
  const auto self = std::dynamic_pointer_cast<QVSettingViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  // Only a weak reference is kept, as the page holds the table once addTable has put it there;
  // tableView() may therefore answer null.
  tableView_ = table;
}

void QVSettingViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("设置界面"));
  if (const auto table = tableView()) table->reloadData();
}

// --- The rows.

int QVSettingViewController::numberOfSectionsInTableView(ui::TableView&) {
  // The third section is kSignOutSection (index 2), so that index exists only while someone is
  // signed in.
  return QVLogin::isLoginState() ? 3 : 2;
}

int QVSettingViewController::numberOfRowsInSection(ui::TableView&, int section) {
  return section == 0 ? 2 : 1;
}

std::shared_ptr<ui::TableViewCell> QVSettingViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  // The factor 2 is the row count of section 0: (0,0) gives title 0, (0,1) title 1 and (1,0) title
  // 2. A third row in section 0 would also land on title 2, so the formula, numberOfRowsInSection
  // and titleArray_ have to change together.
  std::shared_ptr<ui::TableViewCell> cell =
      path.section == kSignOutSection
          ? signOutCell(tableView)
          : ordinaryCell(tableView, titleArray_.value(path.section * 2 + path.row));
  // Only the line between the two rows of section 0 is indented; a line that closes a section
  // starts at 0. It is set on every call because a reused cell brings the line position of its
  // former row.
  QVSettingsLook::setRowLine(*cell, path.section == 0 && path.row == 0 ? 15 : 0);
  return cell;
}

std::shared_ptr<ui::TableViewCell> QVSettingViewController::ordinaryCell(ui::TableView& tableView,
                                                                         const QString& title) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kOrdinaryCell);
  if (!cell) {
    cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, kOrdinaryCell);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    auto label = ui::View::create<ui::Label>();
    label->setTag(kTitleTag);
    label->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
    label->setBackgroundColor(Qt::transparent);
    cell->contentView()->addSubview(label);
  }
  // A dequeued cell comes without a pointer to its label, so new and reused cells alike find it by
  // tag.
  auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kTitleTag));
  // The title reaches the label through this call, and the size it returns centres the label in
  // the row: a text 18 high starts at (48 - 18) / 2 = 15.
  const QSizeF size = QVTool::formatFontSize(*label, title, 15);
  label->setFrame(
      QRectF(21, (QVSettingsLook::kRowHeight - size.height()) / 2, size.width(), size.height()));
  return cell;
}

// Has its own reuse identifier, so the centred red label never turns up in an ordinary row. The
// text is fixed, which lets a reused cell go back untouched; the label is placed once, from the
// table's width when the cell is made.
std::shared_ptr<ui::TableViewCell> QVSettingViewController::signOutCell(ui::TableView& tableView) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kSignOutCell);
  if (cell) return cell;
  cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, kSignOutCell);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
  auto label = ui::View::create<ui::Label>();
  label->setTextColor(QVTool::redColor());
  label->setBackgroundColor(Qt::transparent);
  const QSizeF size = QVTool::formatBoldFontSize(*label, QStringLiteral("退出当前账号"), 19);
  const double width = tableView.bounds().width();
  label->setFrame(QRectF((width - size.width()) / 2,
                         (QVSettingsLook::kRowHeight - size.height()) / 2, size.width(),
                         size.height()));
  cell->contentView()->addSubview(label);
  return cell;
}

double QVSettingViewController::heightForHeaderInSection(ui::TableView&, int) {
  return QVSettingsLook::kSectionHeaderHeight;
}

std::shared_ptr<ui::View> QVSettingViewController::viewForHeaderInSection(ui::TableView&, int) {
  return QVSettingsLook::sectionHeader();
}

void QVSettingViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                      const ui::IndexPath& path) {
  // Done before any branch, so the row does not stay highlighted whichever way the tap goes.
  tableView.deselectRowAtIndexPath(path, true);
  if (path.section == 0 && path.row == 0) {
    if (!QVLogin::isLoginState()) {
      UIViewControllerGoLogin::gotoLogin(*this);
      return;
    }
    pushTitled(*this, ui::ViewController::create<QVPushSettingViewController>(),
               titleArray_.value(0));
  } else if (path.section == 0 && path.row == 1) {
    pushTitled(*this, QVScreens::shared().make(QVScreenNames::kExplainViewController),
               titleArray_.value(1));
  } else if (path.section == 1) {
    pushTitled(*this, ui::ViewController::create<QVAboutViewController>(), titleArray_.value(2));
  } else if (path.section == kSignOutSection && QVLogin::isLoginState()) {
    // The sign-in is checked again for this branch because the row dates from the last reload and
    // the session may have ended since.
    loginOut();
  }
}

// --- Sign-out.

void QVSettingViewController::loginOut() {
  // The logout carries the token, so it goes before the session ends; the session then ends
  // whatever the service answers.
  auto confirmation = std::make_shared<std::optional<QString>>();
  // `confirmation` carries the answer from the success handler to the closing step. It stays unset
  // unless the success handler runs, so a failure shows no message; a success without `msg` sets
  // it to an empty string, which still counts as a success.
  kit_.request()
      .latch(QVAction::SignOut)
      .progress()
      .finally([this, confirmation] {
        // The session ends before the pop, so a root page that reads the sign-in state as it
        // reappears finds the user signed out.
        QVLogin::loginOut();
        if (*confirmation) QVHUD::showSuccessWithStatus(**confirmation);
        if (ui::NavigationController* navigation = navigationController())
          navigation->popToRootViewControllerAnimated(true);
      })
      .send(
          QVUserTool::userLogoutWithSuccess,
          [confirmation](int, const net::HeaderFields&, std::shared_ptr<QVModel> result) {
            *confirmation = result ? result->msg.value_or(QString()) : QString();
          },
          nullptr, nullptr);
}
