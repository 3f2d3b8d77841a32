#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "app/core/widgets/QVImagePicker.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/alert_view.h"

class QVEdit;
class QVEditAreaTableViewDelegation;
class QVPopMenu;
struct QVCity;
struct QVProvinces;
struct QVUserModel;

// The edit-profile screen ("编辑资料"): the table of QVEdit, hidden until GET
// "/api/v2/users/detail" answers and rebuilt whole from every "QVUserInforEditNote", whoever
// posts it (this screen, its editors, the e-mail binding screen).
//
// - "个人签名", "投资品种" and an unverified "邮箱" push their screens, titled as the row and given
//   the record; "昵称" and a verified "邮箱" do nothing.
// - "头像": the image picker; the chosen square goes up under "正在上传头像...".
// - "性别" (no title; "男", "女") and "投资经验" ("无", "初学者", "一般", "专业", "资深"): a sheet
//   whose choice is saved at once (types 2 and 5, the position of the choice), without a HUD;
//   cancel sends nothing; the value already shown is saved again when chosen.
// - "地区": the province list under the spinner (touches pass meanwhile), then the area picker
//   in a bottom pop-up; a city saves type 3 under "正在保存". Closing the pop-up saves nothing.
// - Every save and the upload send the record's editable fields with one replaced, and announce
//   the returned record. A failed region save or upload takes the HUD down and shows the
//   answer's error ("亲,您的网络不给力哦" without one, else "服务器错误"); so does a failed
//   province list, which also gives the HUD back its black mask. A failed gender or experience
//   save shows nothing. An answer to a save (or to the detail) that a newer one replaced
//   rebuilds nothing.
class QVEditViewController : public QVViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public QVImagePickerDelegate,
                             public ui::ActionSheetDelegate {
 public:
  enum SheetTag { kGenderSheet = 0, kExperienceSheet = 1 };

  QVEditViewController();
  ~QVEditViewController() override;

  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  const std::shared_ptr<QVUserModel>& userModel() const { return userModel_; }
  const std::shared_ptr<QVEdit>& edit() const { return edit_; }
  const std::shared_ptr<QVImagePicker>& picker() const { return picker_; }
  std::shared_ptr<QVPopMenu> menu() const { return menu_.lock(); }
  // The area picker's selection logic, made on first use.
  std::shared_ptr<QVEditAreaTableViewDelegation> delegation();
  // The sheet shown last, for tests.
  const std::shared_ptr<ui::ActionSheet>& sheet() const { return sheet_; }

  void loadUserModel();
  void commonOperationWith(std::shared_ptr<QVUserModel> userModel);
  void changeAvatar();
  void chooseGender();
  void chooseExperience();
  void loadProvinces();
  void dismissMenu();
  void updateAreaWithCith(const std::shared_ptr<QVCity>& city);
  // Dismisses the screen when it was presented.
  void back();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  double heightForFooterInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

  // Overridden from QVImagePickerDelegate:
  void imagePicker(QVImagePicker& picker, const gfx::Image& image) override;

  // Overridden from ui::ActionSheetDelegate:
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) override;

 private:
  enum class Request { Detail, Save, Provinces };

  void setupTableView();
  void userModelDidUpdate(const std::shared_ptr<QVUserModel>& userModel);
  void showAreaPicker(const std::shared_ptr<QVProvinces>& provinces);
  void showSheet(const QString& title, const QStringList& choices, int tag);
  // Saves the choice of a sheet: no HUD, nothing shown on failure.
  void saveChoice(qint64 type, qint64 value);

  QVScreenKit kit_{this};
  std::weak_ptr<ui::TableView> tableView_;
  std::shared_ptr<QVUserModel> userModel_;
  std::shared_ptr<QVEdit> edit_;
  std::shared_ptr<QVImagePicker> picker_;
  std::weak_ptr<QVPopMenu> menu_;
  std::shared_ptr<QVEditAreaTableViewDelegation> delegation_;
  std::shared_ptr<ui::ActionSheet> sheet_;
  // The province list is on its way, under a spinner without mask.
  bool provincesLoading_ = false;
};
