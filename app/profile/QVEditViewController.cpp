/*
 * Fills the edit-profile table from one user record and sends each change back to the server. A
 * record arrives from the detail request or from a user-info notification, and commonOperationWith
 * turns it into the QVEdit groups that the table callbacks read and hangs the tap operations on
 * their rows. Taps lead to a sheet, the image picker or the area picker, whose results go out
 * through kit_ under one shared save slot. Nothing edits the shown record in place: a successful
 * save publishes the returned record, and the notification brings it back here to rebuild the
 * table.
 */
#include "app/profile/QVEditViewController.h"

#include "app/api/QVProvince.h"
#include "app/api/QVProvinceTool.h"
#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/ScreenScale.h"
#include "app/core/widgets/QVPopMenu.h"
#include "app/profile/QVEdit.h"
#include "app/profile/QVEditAreaTableViewDelegation.h"
#include "app/profile/QVEditAreaTitleView.h"
#include "app/profile/QVEditCell.h"
#include "app/profile/QVEditItem.h"
#include "app/profile/QVEditProvincesView.h"
#include "app/profile/QVEditSectionHeader.h"
#include "app/profile/QVProfileSaves.h"
#include "platform/runtime/device.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/hud/progress_hud.h"
#include "platform/ui/views/constraint.h"

namespace {

// The position in the list is the value that gets saved: "男" is 0 and "女" is 1. Reordering the
// entries would change what is stored.
const QStringList kGenders = {QStringLiteral("男"), QStringLiteral("女")};
// Saved by position as well, so "一般" is sent as 2. An entry inserted before it would shift that
// meaning; one appended at the end would not.
const QStringList kExperiences = {QStringLiteral("无"), QStringLiteral("初学者"),
                                  QStringLiteral("一般"), QStringLiteral("专业"),
                                  QStringLiteral("资深")};

// The default mask is a static setting of the HUD, not of this screen, so whoever lifts it has to
// put it back for everyone else.
void restoreBlackMask() {
  ui::ProgressHUD::setDefaultMaskType(ui::ProgressHUD::MaskType::Black);
}

}  // namespace

QVEditViewController::QVEditViewController() = default;

QVEditViewController::~QVEditViewController() = default;

// The table has to exist before a record can arrive, because commonOperationWith reveals and
// reloads it. The subscription also hears the notes posted for this screen's own saves.
void QVEditViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  setupTableView();
  loadUserModel();
  QVBind::notification(QVNotes::UserInforEdit, this, &QVEditViewController::userModelDidUpdate);
}

void QVEditViewController::viewDidDisappear(bool animated) {
  QVViewController::viewDidDisappear(animated);
  // Gone while the province list loads: the spinner went with the screen, and so must its
  // lifted mask, whatever the list's answer (which nobody hears now) would have been.
  if (provincesLoading_) {
    // Clearing the flag keeps a later disappearance from touching the mask again.
    provincesLoading_ = false;
    restoreBlackMask();
  }
}

void QVEditViewController::setupTableView() {
  const QColor background = QVTool::colorWithHexString(QStringLiteral("#f5f5f5"));
  view()->setBackgroundColor(background);
  navigationItem()->setTitle(QStringLiteral("编辑资料"));
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));
  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Grouped);
  table->setSectionFooterHeight(0);
  table->setBackgroundColor(background);
  // shared_from_this needs a shared_ptr that already owns the controller, so this setup belongs in
  // viewDidLoad and cannot move into the constructor.
  const auto self = std::dynamic_pointer_cast<QVEditViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setHidden(true);
  view()->addSubview(table);
  table->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  tableView_ = table;
}

// --- The record.

void QVEditViewController::loadUserModel() {
  // No failure handler is passed: after a failed first load nothing here unhides the table, and
  // after a failed later one the rows stay as they were.
  kit_.request(Request::Detail)
      .send(
          QVUserTool::userDetialWithSuccess,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> result) {
            commonOperationWith(std::move(result));
          },
          nullptr, nullptr);
}

void QVEditViewController::userModelDidUpdate(const std::shared_ptr<QVUserModel>& userModel) {
  // Checked before the pending detail is replaced, so an empty notification neither discards the
  // detail on its way nor clears the rows shown.
  if (!userModel || !userModel->user) return;
  // A detail still on its way is older than this record.
  kit_.request(Request::Detail).send([] {});
  commonOperationWith(userModel);
}

// Both sources of records end here. The items are built anew for each record, so the operations
// must be attached again every time. A record without a user is ignored and the previous one stays
// in place.
void QVEditViewController::commonOperationWith(std::shared_ptr<QVUserModel> userModel) {
  if (!userModel || !userModel->user) return;
  using Self = QVEditViewController;
  userModel_ = std::move(userModel);
  edit_ = QVEdit::editWithUser(userModel_);
  // The avatar, gender and region rows of the first group, the experience row of the second.
  const auto& first = edit_->groups.at(0)->items;
  const auto& second = edit_->groups.at(1)->items;
  // Only arrow items can carry an operation; an item of another kind is passed over silently.
  const auto attach = [](const std::shared_ptr<QVEditItem>& item, std::function<void()> operation) {
    if (const auto arrow = std::dynamic_pointer_cast<QVEditArrowItem>(item))
      arrow->operation = std::move(operation);
  };
  // Rows are found by position, so these indexes must follow the order in which
  // QVEdit::editWithUser builds its groups. The region is taken as the last row: a row added just
  // before it does no harm, while one added ahead of index 3 would move the gender operation to
  // the wrong row.
  attach(first.at(0), QVBind::block(this, &Self::changeAvatar));
  attach(first.at(3), QVBind::block(this, &Self::chooseGender));
  attach(first.back(), QVBind::block(this, &Self::loadProvinces));
  attach(second.at(1), QVBind::block(this, &Self::chooseExperience));
  if (const auto table = tableView()) {
    table->setHidden(false);
    table->reloadData();
  }
}

// --- The table.

int QVEditViewController::numberOfSectionsInTableView(ui::TableView&) {
  return edit_ ? static_cast<int>(edit_->groups.size()) : 0;
}

int QVEditViewController::numberOfRowsInSection(ui::TableView&, int section) {
  // The bounds match those of itemAt, so each row counted here has an item to show.
  if (!edit_ || section < 0 || section >= static_cast<int>(edit_->groups.size())) return 0;
  return static_cast<int>(edit_->groups[static_cast<std::size_t>(section)]->items.size());
}

namespace {

// Gives null for a missing record or a path out of range, and the callers handle that null.
// Negative numbers are refused before the cast to size_t, which would turn -1 into a huge index.
std::shared_ptr<QVEditItem> itemAt(const std::shared_ptr<QVEdit>& edit, const ui::IndexPath& path) {
  if (!edit || path.section < 0 || path.section >= static_cast<int>(edit->groups.size()))
    return nullptr;
  const auto& items = edit->groups[static_cast<std::size_t>(path.section)]->items;
  if (path.row < 0 || path.row >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<std::size_t>(path.row)];
}

std::shared_ptr<QVEditGroup> groupAt(const std::shared_ptr<QVEdit>& edit, int section) {
  if (!edit || section < 0 || section >= static_cast<int>(edit->groups.size())) return nullptr;
  return edit->groups[static_cast<std::size_t>(section)];
}

}  // namespace

std::shared_ptr<ui::TableViewCell> QVEditViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVEditCell::cellWithTableView(tableView);
  cell->setItem(itemAt(edit_, path));
  return cell;
}

double QVEditViewController::heightForRowAtIndexPath(ui::TableView& tableView,
                                                     const ui::IndexPath& path) {
  const auto item = itemAt(edit_, path);
  // Each item brings its own height; the table's general row height serves only when the path has
  // no item.
  return item ? item->cellHeight : tableView.rowHeight();
}

double QVEditViewController::heightForHeaderInSection(ui::TableView&, int section) {
  const auto group = groupAt(edit_, section);
  return group ? group->headerHeight : 0;
}

double QVEditViewController::heightForFooterInSection(ui::TableView&, int) {
  return 0;
}

std::shared_ptr<ui::View> QVEditViewController::viewForHeaderInSection(ui::TableView&,
                                                                       int section) {
  const auto group = groupAt(edit_, section);
  return QVEditSectionHeader::headerWithTitle(group ? group->header : QString());
}

void QVEditViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                   const ui::IndexPath& path) {
  // Deselected first, so the highlight also fades on rows that lead nowhere.
  tableView.deselectRowAtIndexPath(path, true);
  // The cast gives null both for a missing item and for one that is not an arrow row, so a single
  // test covers the two.
  const auto arrow = std::dynamic_pointer_cast<QVEditArrowItem>(itemAt(edit_, path));
  if (!arrow) return;
  if (arrow->destVcClass) {
    // The row holds a factory, so the screen is made at the tap and receives the current record. A
    // null result pushes nothing. The operation below is independent of this: an item with both
    // would push and then run it.
    if (auto screen = arrow->destVcClass(userModel_)) {
      screen->navigationItem()->setTitle(arrow->title);
      UIViewControllerPush::push(*this, std::move(screen), true);
    }
  }
  if (arrow->operation) arrow->operation();
}

// --- Avatar.

void QVEditViewController::changeAvatar() {
  // Held as a member so that the picker outlives this call; its result comes back later through
  // imagePicker.
  picker_ = QVImagePicker::initWithDelegate(
      std::dynamic_pointer_cast<ui::ViewController>(shared_from_this()));
}

void QVEditViewController::imagePicker(QVImagePicker&, const gfx::Image& image) {
  // Uploads, sheet choices and region saves share Request::Save, so starting one of them while
  // another is pending replaces it, and only the newest answer rebuilds the table.
  kit_.request(Request::Save)
      .progress(QStringLiteral("正在上传头像..."))
      .send(
          QVUserTool::userUpdateAvatarWithImage, image,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> result) {
            QVProfileSaves::announce(this, result);
          },
          QVProfileSaves::showFailure(), nullptr);
}

// --- Gender and experience.

void QVEditViewController::chooseGender() {
  showSheet(QString(), kGenders, kGenderSheet);
}

void QVEditViewController::chooseExperience() {
  showSheet(QStringLiteral("投资经验"), kExperiences, kExperienceSheet);
}

void QVEditViewController::showSheet(const QString& title, const QStringList& choices, int tag) {
  const auto self = std::dynamic_pointer_cast<QVEditViewController>(shared_from_this());
  sheet_ = ui::ActionSheet::create(title, self, QStringLiteral("取消"), QString(), choices);
  // Both sheets report to the same delegate method, and the tag is what tells them apart there, so
  // it is set before the sheet shows.
  sheet_->setTag(tag);
  sheet_->show();
}

void QVEditViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet,
                                                           int buttonIndex) {
  if (buttonIndex == sheet.cancelButtonIndex()) return;
  // Turns a button index into a list position. If the first choice sits at button 1, button 3
  // gives 2, which is "一般" on the experience sheet; on the gender sheet, with two entries, 2 fails
  // the range check below and nothing is sent.
  const int choice = buttonIndex - sheet.firstOtherButtonIndex();
  const int count = sheet.tag() == kGenderSheet ? kGenders.size() : kExperiences.size();
  if (choice < 0 || choice >= count) return;
  saveChoice(sheet.tag() == kGenderSheet ? QVProfileSaves::kGender : QVProfileSaves::kExperience,
             choice);
}

void QVEditViewController::saveChoice(qint64 type, qint64 value) {
  kit_.request(Request::Save)
      .send(
          QVUserTool::userUpdateInforWithType, type, userModel_, std::nullopt, QVariant(value),
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> result) {
            // Posted directly, with no HUD involved. The note returns to userModelDidUpdate, which
            // rebuilds the rows, so the old choice stays visible until the answer arrives.
            QVNotify::post(QVNotes::UserInforEdit, this, result);
          },
          nullptr, nullptr);
}

// --- Region.

std::shared_ptr<QVEditAreaTableViewDelegation> QVEditViewController::delegation() {
  if (!delegation_) {
    delegation_ = QVEditAreaTableViewDelegation::initWithController(
        std::dynamic_pointer_cast<ui::ViewController>(shared_from_this()));
    const std::weak_ptr<QVEditViewController> weak =
        std::dynamic_pointer_cast<QVEditViewController>(shared_from_this());
    // The controller owns the delegation and the delegation keeps this callback, so a strong
    // pointer here would form a cycle and neither would be freed. The menu closes before the save
    // begins.
    delegation_->setDidcheckArea([weak](const std::shared_ptr<QVCity>& city) {
      if (const auto self = weak.lock()) {
        self->dismissMenu();
        self->updateAreaWithCith(city);
      }
    });
  }
  return delegation_;
}

void QVEditViewController::loadProvinces() {
  // The spinner lets touches through while the list loads.
  ui::ProgressHUD::setDefaultMaskType(ui::ProgressHUD::MaskType::None);
  // Tells viewDidDisappear that the mask is lifted. The mask itself is changed before the request,
  // so the spinner goes up without one.
  provincesLoading_ = true;
  kit_.request(Request::Provinces)
      .progress()
      .finally([this] {
        provincesLoading_ = false;
        restoreBlackMask();
      })
      .send(
          QVProvinceTool::provincesWithSuccess,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVProvinces> provinces) {
            // Restored here as well as in the finally block, so the mask is black again before the
            // picker opens, whichever of the two runs first. Setting it twice has no further
            // effect.
            restoreBlackMask();
            QVHUD::dismiss();
            showAreaPicker(provinces);
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
             const net::Error&) {
            // Comes before the error message so that the message is shown under the black mask,
            // not the lifted one.
            restoreBlackMask();
            QVHUD::showErrorWithStatus(QVProfileSaves::failureText(status, error));
          },
          nullptr);
}

void QVEditViewController::showAreaPicker(const std::shared_ptr<QVProvinces>& provinces) {
  if (!provinces) return;
  const double width = rt::Device::current().screenSize().width();
  // Null when the record has no user or no city; the title and the delegation both receive it as
  // it is.
  const auto city = userModel_ && userModel_->user ? userModel_->user->city : nullptr;

  auto menu = ui::View::create<QVPopMenu>();
  menu->setTopViewHeight(scaleByScreenWidth(75));
  menu->setContainerHeight(scaleByScreenWidth(325));
  // Only a weak reference is kept, so once the menu is gone dismissMenu finds nothing and does
  // nothing.
  menu_ = menu;

  auto title = ui::View::create<QVEditAreaTitleView>(QRectF(0, 0, width, scaleByScreenWidth(74)));
  title->setCity(city, provinces);
  title->xButtonAddTarget(this, &QVEditViewController::dismissMenu,
                          ui::ControlEvent::TouchUpInside);
  menu->setTitleView(title);

  auto pages = ui::View::create<QVEditProvincesView>();
  const auto delegation = this->delegation();
  pages->setDelegateAndDataSource(delegation);
  // The delegation is kept between openings while the pages are new each time, so it has to be
  // pointed at the current scroll view and tables, and given the current city, before the menu
  // shows.
  delegation->setScrollView(pages->scrollView(), pages->provincesTableView(),
                            pages->citiesTableView());
  delegation->setCity(city, provinces);
  menu->contentView()->addSubview(pages);
  pages->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  menu->show();
}

void QVEditViewController::dismissMenu() {
  if (const auto menu = menu_.lock()) menu->dismiss();
}

void QVEditViewController::updateAreaWithCith(const std::shared_ptr<QVCity>& city) {
  // A city without an id cannot be saved, and the id is dereferenced below. The menu has already
  // been closed by then, so such a choice simply ends there.
  if (!city || !city->id) return;
  kit_.request(Request::Save)
      .progress(QStringLiteral("正在保存"))
      .send(
          QVUserTool::userUpdateInforWithType, QVProfileSaves::kCity, userModel_, std::nullopt,
          QVariant(*city->id),
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> result) {
            QVProfileSaves::announce(this, result);
          },
          QVProfileSaves::showFailure(), nullptr);
}

void QVEditViewController::back() {
  if (presentingViewController()) dismissViewControllerAnimated(true);
}
