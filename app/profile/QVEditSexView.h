#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
}

// The gender display of the edit-profile table, 75 × 15: "女" on the left, "男" on the right,
// each with its radio mark ("edit_btn_sel" when marked, "edit_btn_no_sel" otherwise). It takes
// no touches.
class QVEditSexView : public ui::View {
 public:
  static constexpr double kWidth = 75;
  static constexpr double kHeight = 15;

  static std::shared_ptr<QVEditSexView> sexView();

  explicit QVEditSexView(const QRectF& frame = {});
  ~QVEditSexView() override;

  unsigned sex() const { return sex_; }
  // 0 marks "男", any other value "女".
  void setSex(unsigned sex);

  std::shared_ptr<ui::Button> manBtn() const { return manBtn_.lock(); }
  std::shared_ptr<ui::Button> woManBtn() const { return woManBtn_.lock(); }

  // Overridden from ui::View:
  void layoutSubviews() override;
  QSizeF intrinsicContentSize() const override { return QSizeF(kWidth, kHeight); }

 protected:
  void initialize() override;

 private:
  unsigned sex_ = 0;
  std::weak_ptr<ui::Button> manBtn_;
  std::weak_ptr<ui::Button> woManBtn_;
};
