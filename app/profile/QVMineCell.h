#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
class TableView;
}  // namespace ui

// A row of the mine page (interface file "QVMineCell"): the named icon at the left, the title in
// white beside it, on a clear background.
class QVMineCell : public ui::TableViewCell {
 public:
  static inline const QString kIdentifier = QStringLiteral("QVMineCell");

  // A free cell of the table, else the interface file's cell with a clear background.
  static std::shared_ptr<QVMineCell> cellWithTableView(ui::TableView& tableView);

  QVMineCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVMineCell() override;

  const QString& title() const { return title_; }
  void setTitle(const QString& title);
  // The name of the icon's image.
  const QString& imageUrl() const { return imageUrl_; }
  void setImageUrl(const QString& imageName);

  std::shared_ptr<ui::ImageView> iconImageView() const { return iconImageView_.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return titleLabel_.lock(); }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  QString title_;
  QString imageUrl_;
  std::weak_ptr<ui::ImageView> iconImageView_;
  std::weak_ptr<ui::Label> titleLabel_;
};
