#pragma once

#include <QString>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

// The column captions above the hot products: "品种", "现价/幅度" and "交易情况" (over the
// rings), black on "#f3f8fe" between two hairlines.
class QVHotTableViewHeaderFooterView : public ui::View {
 public:
  using ui::View::View;

  const std::shared_ptr<ui::Label>& typeLabel() const { return typeLabel_; }
  const std::shared_ptr<ui::Label>& dataLabel() const { return dataLabel_; }
  const std::shared_ptr<ui::Label>& pieLabel() const { return pieLabel_; }

  // A caption in system 16, sized to its text, added to the view.
  std::shared_ptr<ui::Label> addLabelWithText(const QString& text);

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Label> typeLabel_;
  std::shared_ptr<ui::Label> dataLabel_;
  std::shared_ptr<ui::Label> pieLabel_;
  std::shared_ptr<ui::View> topLine_;
  std::shared_ptr<ui::View> bottomLine_;
};
