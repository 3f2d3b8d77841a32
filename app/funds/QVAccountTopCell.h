#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Label;
class TableView;
}  // namespace ui
struct QVPositions;

// The head of the account funds page, 238.5 points: the account's value, what is free, the
// margin in use, and the bonus, each "$%.2lf" of the snapshot's figures (in double precision),
// or "--" when the figure is missing. What is free is the value less the margin (a missing
// margin counts as 0; "--" without a value); the bonus reads "  赠金:$%.2lf    " or
// "  赠金:--    ".
class QVAccountTopCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("QVAccountTopCell");
  static constexpr double kHeight = 238.5;

  static std::shared_ptr<QVAccountTopCell> cellWithTableView(ui::TableView& tableView);

  using ui::TableViewCell::TableViewCell;

  const std::shared_ptr<QVPositions>& position() const { return position_; }
  void setPosition(std::shared_ptr<QVPositions> position);

  std::shared_ptr<ui::Label> totalAccountLabel() const { return total_; }
  std::shared_ptr<ui::Label> usableLabel() const { return usable_; }
  std::shared_ptr<ui::Label> positionLabel() const { return margin_; }
  std::shared_ptr<ui::Label> bonusLabel() const { return bonus_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<QVPositions> position_;
  std::shared_ptr<ui::View> card_;
  std::shared_ptr<ui::Label> totalCaption_;
  std::shared_ptr<ui::Label> total_;
  std::shared_ptr<ui::Label> bonus_;
  std::shared_ptr<ui::Label> usableCaption_;
  std::shared_ptr<ui::Label> usable_;
  std::shared_ptr<ui::Label> marginCaption_;
  std::shared_ptr<ui::Label> margin_;
  std::shared_ptr<ui::View> divider_;
};
