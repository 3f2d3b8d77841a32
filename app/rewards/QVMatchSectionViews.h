#pragma once

#include <QString>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

// The header of a group of the competition list: its title in "#666666", system 16 on the small
// phones (480 and 568 points high) and 18 on the others, 26 from the left, its baseline 12 above
// the header's bottom.
class QVMatchSectionHeader : public ui::View {
 public:
  QVMatchSectionHeader();
  ~QVMatchSectionHeader() override;

  void setTitle(const QString& title);
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Label> titleLabel_;
};

// The strip under a group: "#f5f5f5".
class QVMatchSectionFooter : public ui::View {
 protected:
  void initialize() override;
};
