#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A selectable row with a variety's name (system 14, 15 from the left, sized to its text) and
// a 30 × 30 check mark 15 from the right. No screen creates it.
class QVBreedCell : public ui::TableViewCell {
 public:
  // What the row shows of a variety record.
  struct Breed {
    QString name;
    bool select = false;
  };

  QVBreedCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  // Shows the name and the record's selection; isSelect() is left as it was.
  void fillCellWithBreed(const Breed& breed);
  bool isSelect() const { return isSelect_; }
  // Stores the flag and shows the selected check (by its explicit double-resolution name) or
  // the unselected one.
  void setIsSelect(bool select);

  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::ImageView>& checkView() const { return checkView_; }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::ImageView> checkView_;
  bool isSelect_ = false;
};
