#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
class TextField;
}  // namespace ui

struct QVProduct;

// One row of the gainers and losers: name over market-state icon and "|   symbol"; price over
// the signed change ("+" from 0 up, in the colour of its sign, "#999999" at 0); the leverage
// profit |change × leverage| over the "杠杆" badge with the leverage. Lengths are × the layout
// scale (W/375 on screens wider than 375 up to 414).
class QVRankProductCell : public ui::TableViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "RankCellID";

  QVRankProductCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  void fillCellWithProduct(const QVProduct& product);

  double scale() const { return scale_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& symbolLabel() const { return symbolLabel_; }
  const std::shared_ptr<ui::Label>& priceLabel() const { return priceLabel_; }
  const std::shared_ptr<ui::Label>& rangeLabel() const { return rangeLabel_; }
  const std::shared_ptr<ui::ImageView>& stateImage() const { return stateImage_; }
  const std::shared_ptr<ui::Label>& leverageLabel() const { return leverageLabel_; }
  const std::shared_ptr<ui::TextField>& leverageTextfield() const { return leverageTextfield_; }

  // The change text and the leverage profit text of a row.
  static QString changeText(double change);
  static QString leverageProfitText(double change, std::optional<qint64> leverage);

 protected:
  void initialize() override;

 private:
  // Gives the label its font and text and fixes it at the size the text takes.
  QSizeF fit(ui::Label& label, const QString& text, double fontSize);

  double scale_ = 1;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> symbolLabel_;
  std::shared_ptr<ui::Label> priceLabel_;
  std::shared_ptr<ui::Label> rangeLabel_;
  std::shared_ptr<ui::ImageView> stateImage_;
  std::shared_ptr<ui::Label> leverageLabel_;
  std::shared_ptr<ui::TextField> leverageTextfield_;
};
