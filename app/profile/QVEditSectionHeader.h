#pragma once

#include <QString>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

// A group's header in the edit-profile table: "#eeeeee" with the title in "#999999" at 15
// points, 15 below the top and 15 from the left (20 on screens other than 480, 568 and 667
// points high).
class QVEditSectionHeader : public ui::View {
 public:
  static std::shared_ptr<QVEditSectionHeader> headerWithTitle(const QString& title);

  explicit QVEditSectionHeader(const QRectF& frame = {});
  ~QVEditSectionHeader() override;

  const QString& title() const { return title_; }
  void setTitle(const QString& title);
  std::shared_ptr<ui::Label> titleLabel() const { return titleLabel_.lock(); }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  QString title_;
  std::weak_ptr<ui::Label> titleLabel_;
};
