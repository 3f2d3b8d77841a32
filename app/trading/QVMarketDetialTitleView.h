/*
 * Declares a view that owns two labels and hands them out through const getters: a caller can
 * change a label's content but cannot put another label in its place.
 */
#pragma once

#include <QString>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

// A two-line navigation title: the title (white, 16) over the subtitle (white, 12), centred.
class QVMarketDetialTitleView : public ui::View {
 public:
  static std::shared_ptr<QVMarketDetialTitleView> titleViewWithTitle(const QString& title,
                                                                     const QString& subTitle);

  // The frame defaults to an empty rectangle, so the view can be built first and given its place
  // later.
  explicit QVMarketDetialTitleView(const QRectF& frame = {});
  ~QVMarketDetialTitleView() override;

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& subTitleLabel() const { return subTitleLabel_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> subTitleLabel_;
};
