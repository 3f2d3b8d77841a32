/*
 * Shows one master switch and three single push switches, and saves a change on the server before
 * showing it as done. The controller makes the four switches once, from the stored copies, and
 * places them in the cells. A tap goes to changePushState, which puts the switch back and sends
 * all three states; updateDidSucceed then moves the switches and rewrites the stored copies from
 * the returned record. While updating_ is set, further taps are undone.
 */
#include "app/profile/QVPushSettingViewController.h"

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/profile/QVSettingsLook.h"
#include "app/session/QVLoginKeys.h"
#include "platform/graphics/font.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/switch.h"

namespace {

const QString kPermissionText = QStringLiteral("请去 系统设置-通知-阔维实盘 开启\"允许通知\"。");

// The three switches by index (kMessage, kOrder, kProduct): request key and stored copy.
struct SwitchKeys {
  QString requestKey;
  const QString* storedKey;
};
// The first entry stands for the master switch, which has no request key and no stored copy: its
// storedKey is null.
const SwitchKeys kKeys[4] = {
    {},
    {QStringLiteral("message_switch"), &QVLoginKeys::kMessageSwitch},
    {QStringLiteral("order_switch"), &QVLoginKeys::kOrderSwitch},
    {QStringLiteral("product_switch"), &QVLoginKeys::kProductSwitch},
};

// Takes 1 to 3 only; index 0 would dereference the null storedKey.
bool storedSwitch(int index) {
  return rt::UserDefaults::standard().boolForKey(*kKeys[index].storedKey);
}

// Keeps a switch the record does not mention apart from one that is off: no value stays no value
// and does not become false.
std::optional<QVariant> storedValue(const std::optional<bool>& value) {
  if (!value) return std::nullopt;
  return QVariant(*value);
}

// Works because section 0 has exactly one row: (0, 0) gives 0, and (1, 0) to (1, 2) give 1 to 3.
int indexOf(int section, int row) {
  return section + row;
}

}  // namespace

QVPushSettingViewController::QVPushSettingViewController()
    : titleArray_{QStringLiteral("推送开关"), QStringLiteral("好友私信推送"),
                  QStringLiteral("好友交易推送"), QStringLiteral("报价提醒推送")} {}

QVPushSettingViewController::~QVPushSettingViewController() = default;

const std::shared_ptr<ui::Switch>& QVPushSettingViewController::switchAt(int index) const {
  // The function returns a reference, so the null for a bad index needs an object that outlives
  // the call.
  static const std::shared_ptr<ui::Switch> none;
  return index >= 0 && index < 4 ? switches_[index] : none;
}

void QVPushSettingViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  auto table = QVSettingsLook::addTable(*view());
  const auto self = std::dynamic_pointer_cast<QVPushSettingViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  tableView_ = table;
  // cellForRowAtIndexPath dereferences these, so they must exist before the table asks for its
  // first row.
  for (int index = 0; index < 4; ++index)
    switches_[index] = makeSwitch(index);
}

// --- The rows.

int QVPushSettingViewController::numberOfSectionsInTableView(ui::TableView&) {
  return 2;
}

int QVPushSettingViewController::numberOfRowsInSection(ui::TableView&, int section) {
  return section == 0 ? 1 : 3;
}

std::shared_ptr<ui::TableViewCell> QVPushSettingViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& path) {
  const int index = std::clamp(indexOf(path.section, path.row), 0, 3);
  auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default,
                                                  QStringLiteral("pushCell"));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->textLabel()->setText(titleArray_.value(index));
  cell->textLabel()->setFont(gfx::Font::system(15));
  cell->textLabel()->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  // The cell is new on each call but the switch belongs to the controller, so its state survives
  // when a row is built again.
  cell->contentView()->addSubview(switches_[index]);
  const QRectF frame = switches_[index]->frame();
  // Sets the switch 15 points from the right edge and centres it vertically: in a view 375 wide, a
  // switch 51 wide starts at 375 - 15 - 51 = 309.
  switches_[index]->setFrame(QRectF(view()->bounds().width() - 15 - frame.width(),
                                    (QVSettingsLook::kRowHeight - frame.height()) / 2,
                                    frame.width(), frame.height()));
  const bool inset = path.section == 1 && path.row < 2;
  QVSettingsLook::setRowLine(*cell, inset ? 15 : 0);
  return cell;
}

std::shared_ptr<ui::Switch> QVPushSettingViewController::makeSwitch(int index) {
  auto toggle = ui::View::create<ui::Switch>();
  toggle->setBackgroundColor(Qt::transparent);
  // The master switch is on when at least one of the three is, so with only the order switch
  // stored as on it starts on.
  const bool on = index == kTotal
                      ? storedSwitch(kMessage) || storedSwitch(kOrder) || storedSwitch(kProduct)
                      : storedSwitch(index);
  toggle->setOn(on);
  QVBind::control(*toggle, ui::ControlEvent::TouchUpInside, this,
                  &QVPushSettingViewController::changePushState);
  return toggle;
}

double QVPushSettingViewController::heightForHeaderInSection(ui::TableView&, int) {
  return QVSettingsLook::kSectionHeaderHeight;
}

std::shared_ptr<ui::View> QVPushSettingViewController::viewForHeaderInSection(ui::TableView&, int) {
  return QVSettingsLook::sectionHeader();
}

// --- The switches.

void QVPushSettingViewController::changePushState(ui::Control& sender) {
  int tapped = -1;
  for (int index = 0; index < 4; ++index) {
    if (switches_[index].get() == &sender) tapped = index;
  }
  if (tapped < 0) return;
  ui::Switch& toggle = *switches_[tapped];
  // The tap has already flipped the switch, so isOn is what the user wants and its negation is the
  // state to go back to.
  const bool requested = toggle.isOn();
  if (!QVTool::getAPNSState()) {
    QVHUD::showInfoWithStatus(kPermissionText);
    toggle.setOn(!requested, true);
    return;
  }
  // The answer to the update already out decides; a second one could cross it.
  if (updating_) {
    toggle.setOn(!requested, true);
    return;
  }
  net::Params states;
  // Must run before the switch is put back below, since the tapped one is read in its new state.
  // With only message on, a tap on order sends true, true, false; switching the master off sends
  // three times false.
  for (int index = kMessage; index <= kProduct; ++index)
    states.insert(kKeys[index].requestKey, tapped == kTotal ? requested : switches_[index]->isOn());
  // The old state stays visible until the server agrees, so a failed update has nothing to undo.
  toggle.setOn(!requested, true);
  updating_ = true;
  kit_.request()
      .finally([this] { updating_ = false; })
      .send(
          QVUserTool::updateSwitchStateWithStates, states,
          [this, tapped, requested](int, const net::HeaderFields&,
                                    std::shared_ptr<QVUserModel> result) {
            updateDidSucceed(tapped, requested, result);
          },
          nullptr, nullptr);
}

void QVPushSettingViewController::updateDidSucceed(int tapped, bool requested,
                                                   const std::shared_ptr<QVUserModel>& result) {
  // Without a user in the answer, the switches and the stored copies stay as they were.
  if (!result || !result->user) return;
  switches_[tapped]->setOn(requested, true);
  if (tapped == kTotal) {
    for (int index = kMessage; index <= kProduct; ++index)
      switches_[index]->setOn(requested, true);
  } else {
    // Runs after the tapped switch has moved: turning off the last one that was on turns the
    // master off too.
    switches_[kTotal]->setOn(
        switches_[kMessage]->isOn() || switches_[kOrder]->isOn() || switches_[kProduct]->isOn(),
        true);
  }
  // The stored copies follow the server's record and not the switches, so the next time the page
  // is built it starts from what the server reported.
  const QVUser& user = *result->user;
  auto& defaults = rt::UserDefaults::standard();
  defaults.setObject(QVLoginKeys::kMessageSwitch, storedValue(user.message_switch));
  defaults.setObject(QVLoginKeys::kOrderSwitch, storedValue(user.order_switch));
  defaults.setObject(QVLoginKeys::kProductSwitch, storedValue(user.product_switch));
  defaults.synchronize();
}
