#pragma once

#include <functional>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TableView;
}  // namespace ui
struct QVDeposit;
struct QVWithdraw;

// A row of the deposit and withdrawal records, 121.5 points high: the channel's picture, the
// amount in yuan ("%.2lf ¥"), the channel's name, the state's name and the time
// ("yyyy-MM-dd HH:mm:ss", empty for a stamp that does not read). A deposit's picture is by its
// type ("rec_pto_pay", "rec_pto_bank", "rec_pto_wechat", "rec_pto_union", none for another), a
// withdrawal's is "rec_bank_logo_<bank code>". A tap anywhere on the row runs the click block.
class QVPayRecordCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("QVPayRecordCell");
  static constexpr double kHeight = 121.5;

  static std::shared_ptr<QVPayRecordCell> cellWithTableView(ui::TableView& tableView);

  using ui::TableViewCell::TableViewCell;

  void setDeposit(std::shared_ptr<QVDeposit> deposit);
  void setWithdraw(std::shared_ptr<QVWithdraw> withdraw);
  void setClickBlock(std::function<void()> block) { clickBlock_ = std::move(block); }
  void gotoDetailVC();

  std::shared_ptr<ui::ImageView> payMethodImage() const { return image_; }
  std::shared_ptr<ui::Label> rmbLabel() const { return rmb_; }
  std::shared_ptr<ui::Label> payName() const { return name_; }
  std::shared_ptr<ui::Label> payState() const { return state_; }
  std::shared_ptr<ui::Label> timeLabel() const { return time_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void fill(double yuan, const QString& image, const std::optional<QString>& name,
            const std::optional<QString>& state, const std::optional<QString>& time);

  std::shared_ptr<QVDeposit> deposit_;
  std::shared_ptr<QVWithdraw> withdraw_;
  std::function<void()> clickBlock_;
  std::shared_ptr<ui::ImageView> image_;
  std::shared_ptr<ui::Label> rmb_;
  std::shared_ptr<ui::Label> name_;
  std::shared_ptr<ui::Label> state_;
  std::shared_ptr<ui::Label> time_;
  std::shared_ptr<ui::Button> tapArea_;
};
