#pragma once

#include <QSizeF>
#include <QString>
#include <memory>

#include "app/base/QVScreenNames.h"
#include "tests/support/app/app_harness.h"

namespace ui {
class NavigationController;
class TabBarController;
class TableView;
class TableViewCell;
class View;
}  // namespace ui

class LeftSlideViewController;
class QVNewProfileViewController;

namespace profiletest {

// The screens of other subsystems the profile opens, recorded in place of the real ones.
inline const QStringList kOtherScreens = {
    QVScreenNames::kLoginViewController,        QVScreenNames::kAccountFinanceViewController,
    QVScreenNames::kTaskViewController,         QVScreenNames::kShareViewController,
    QVScreenNames::kInvideRecordViewController, QVScreenNames::kFriendsViewController,
    QVScreenNames::kSuperDetailViewController,  QVScreenNames::kPayViewController,
    QVScreenNames::kWithdrawalViewController,   QVScreenNames::kFAQViewController,
    QVScreenNames::kExplainViewController,
};

// The app harness with the profile's interface files, the other subsystems' screens recorded,
// and helpers for the profile's screens.
class ProfileApp : public apptest::AppHarness {
 public:
  explicit ProfileApp(QSizeF screen = apptest::kPhoneScreen);
  explicit ProfileApp(apptest::HarnessOptions options);

  // The signed-in interface: the side menu around a tab bar of three stacks of plain pages,
  // the mine page on the left, in the window and in the application object.
  void showSideMenu();
  ui::NavigationController& selectedStack() const;

  // The cell of a table row, once the table has laid out; null when it is not on screen.
  std::shared_ptr<ui::TableViewCell> cell(ui::TableView& table, int section, int row);
  // Taps the view (false when it is not visible) and lets the taps' work settle.
  bool tap(const std::shared_ptr<ui::View>& view);
  bool tapCell(ui::TableView& table, int section, int row);
  // Taps the visible view showing `text`.
  bool tapText(const QString& text);

  // The HUD drawn on screen as well as recorded (for pictures).
  void showHudOnScreen();
  // Whether the HUD's last request leaves nothing blocking the screen: no progress stays up.
  bool noProgressLeft() const;
  // A picture of the screen under snapshots/profile-<name>.png.
  void snapshot(const QString& name);

  std::shared_ptr<ui::TabBarController> tabs;
  std::shared_ptr<QVNewProfileViewController> mine;
  std::shared_ptr<LeftSlideViewController> menu;

 private:
  void prepare();
};

}  // namespace profiletest
