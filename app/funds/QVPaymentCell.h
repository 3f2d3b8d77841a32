#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TableView;
}  // namespace ui

// A row of the payment methods, 71 points high: the channel's icon, its title sized to the
// text, its note, and the selection mark at the right.
//
//   code "0" "pay_bank_alipay" "(线下汇款)"  "1" "pay_bank_card" "(线下汇款)"
//   code "2" "pay_bank_wechat" "(暂未开通)", never selected: its mark takes no touches
//   code "3" "pay_bank_uni"    "(在线支付)"  any other code: no icon, no note
//
// A tap on the mark flips it and runs the select block; elsewhere the row does nothing.
class QVPaymentCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("QVPaymentCell");
  static constexpr double kHeight = 71;

  static std::shared_ptr<QVPaymentCell> cellWithTableView(ui::TableView& tableView);

  QVPaymentCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  // [title, code]; a missing element reads as the empty text.
  void setInfor(const QStringList& infor);
  const QStringList& infor() const { return infor_; }
  void setSelectState(bool selected);
  bool selectState() const { return selected_; }
  void setSelectBlock(std::function<void()> block) { selectBlock_ = std::move(block); }
  void selectPayment();

  std::shared_ptr<ui::ImageView> iconImageView() const { return icon_; }
  std::shared_ptr<ui::Label> nameLabel() const { return name_; }
  std::shared_ptr<ui::Label> inforLabel() const { return note_; }
  std::shared_ptr<ui::Button> selectImageView() const { return mark_; }
  std::shared_ptr<ui::Button> bottomLine() const { return bottomLine_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  bool isWeChat() const;
  void showMark(bool selected);

  QStringList infor_;
  bool selected_ = false;
  std::function<void()> selectBlock_;
  std::shared_ptr<ui::ImageView> icon_;
  std::shared_ptr<ui::Label> name_;
  std::shared_ptr<ui::Label> note_;
  std::shared_ptr<ui::Button> mark_;
  std::shared_ptr<ui::Button> bottomLine_;
};
