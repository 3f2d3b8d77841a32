#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
class TableView;
}  // namespace ui

struct QVCity;
struct QVProvince;

// A row of the area picker: the name in "#333333" (the app red when marked) 21 from the left,
// vertically centred, with the check "edit_ico_sel" 11 to its right while marked. Province rows
// scale the 21 and 11 with the screen width; city rows take them as plain points. The font is
// 15 points scaled with the screen width.
class QVEditAreaCell : public ui::TableViewCell {
 public:
  QVEditAreaCell(ui::TableViewCellStyle style, const QString& reuseIdentifier, bool scaledInsets);
  ~QVEditAreaCell() override;

  std::shared_ptr<ui::Label> areaLabel() const { return areaLabel_.lock(); }
  std::shared_ptr<ui::ImageView> checkIcon() const { return checkIcon_.lock(); }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;
  void showArea(const QString& title, bool marked);

 private:
  bool scaledInsets_;
  std::weak_ptr<ui::Label> areaLabel_;
  std::weak_ptr<ui::ImageView> checkIcon_;
};

class QVEditProvinceCell : public QVEditAreaCell {
 public:
  static inline const QString kIdentifier = QStringLiteral("provinceCell");

  static std::shared_ptr<QVEditProvinceCell> cellWithTableView(ui::TableView& tableView);

  QVEditProvinceCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  const std::shared_ptr<QVProvince>& province() const { return province_; }
  void setProvince(std::shared_ptr<QVProvince> province);

 private:
  std::shared_ptr<QVProvince> province_;
};

class QVEditCityCell : public QVEditAreaCell {
 public:
  static inline const QString kIdentifier = QStringLiteral("cityCell");

  static std::shared_ptr<QVEditCityCell> cellWithTableView(ui::TableView& tableView);

  QVEditCityCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  const std::shared_ptr<QVCity>& city() const { return city_; }
  void setCity(std::shared_ptr<QVCity> city);

 private:
  std::shared_ptr<QVCity> city_;
};
