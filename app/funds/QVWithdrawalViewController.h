#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "app/signin/QVIdentityOpener.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/text/text_field.h"

class QVPopMenu;
class QVWithdrawalFormView;
struct QVBank;
struct QVWithdrawNew;

// The withdrawal form ("取款"), titled by its opener (the banner router "取款", the mine page
// the user's name, the funds page nothing) until the options name the verified holder.
//
// - The options (GET "/api/v2/withdraws/new") with a name open the form: rate, balance
//   ("%.2f美元"), the name (also the title), the bank list, and the amount, card and bank
//   fields. Without a name the identity check comes up; verified, the options come again;
//   left unverified, the stack returns to its root. A failure shows its status's text and the
//   form stays locked.
// - The amount takes at most one point and two decimals. Each change shows the fee (5, from
//   200 dollars 10, from 500 dollars 25) and the arrival in yuan, (amount − fee) × rate, cut
//   to two decimals.
// - A field holding text is grey, an empty one white; "确认收款" is enabled while the name,
//   the amount and the card hold text and a bank is chosen.
// - The bank box opens the picker ("选择收款银行"); a bank chosen closes it.
// - "确认收款" checks in order: at least $100, within the shown balance, a bank, a card of 16
//   or 19 digits, a plain number; then, under the spinner, POST "/api/v2/withdraws" (one tap,
//   one withdrawal) and, on success, the withdrawal slip.
// - The hot-line tip offers "拨打"; dragging ends editing; the keyboard shifts the form by 50.
class QVWithdrawalViewController : public QVViewController,
                                   public QVIdentityOpener,
                                   public ui::TextFieldDelegate,
                                   public ui::ActionSheetDelegate,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
 public:
  static inline const QString kBankPlaceholder = QStringLiteral("请选择收款银行");

  QVWithdrawalViewController();
  ~QVWithdrawalViewController() override;

  const std::optional<QString>& name() const { return name_; }
  void setName(std::optional<QString> name) { name_ = std::move(name); }
  const std::shared_ptr<QVWithdrawNew>& withdrawNew() const { return withdrawNew_; }
  std::shared_ptr<QVWithdrawalFormView> form() const { return form_.lock(); }
  std::shared_ptr<QVPopMenu> popMenu() const { return popMenu_.lock(); }
  std::shared_ptr<ui::TableView> bankTable() const { return bankTable_.lock(); }

  void chooseGatBank();
  void confirmGat();
  void callOur();
  void editingChanged();
  // The edited field's colour, then the confirm button (`sender` is the field).
  void changeFieldColor(ui::Control& sender);
  void enterDrawSumRecordViewController();

  // Overridden from QVIdentityOpener:
  void reloadData() override;
  void leaveAfterIdentityCancelled() override;

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  // Overridden from ui::TextFieldDelegate:
  bool textFieldShouldChangeCharactersInRange(ui::TextField& field, gfx::Range range,
                                              const QString& replacement) override;
  // Overridden from ui::ActionSheetDelegate:
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) override;
  // Overridden from ui::TableViewDataSource (the bank picker):
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  // Overridden from ui::TableViewDelegate (the bank picker, and the form's scroll view):
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 private:
  enum class Load { Options };

  void configView();
  void getWithdrawalData();
  void showOptions(std::shared_ptr<QVWithdrawNew> options);
  void openIdentity();
  // A new picker (the key window holds it while it is up).
  std::shared_ptr<QVPopMenu> configPopMenu();
  void updateConfirmButton();
  std::optional<QString> failedCheck() const;
  void postWithdrawal();

  QVScreenKit kit_{this};
  std::optional<QString> name_;
  std::shared_ptr<QVWithdrawNew> withdrawNew_;
  const std::vector<QVBank>* banks_ = nullptr;
  std::weak_ptr<QVWithdrawalFormView> form_;
  std::weak_ptr<QVPopMenu> popMenu_;
  std::weak_ptr<ui::TableView> bankTable_;
  std::shared_ptr<ui::ActionSheet> hotLineSheet_;
};
