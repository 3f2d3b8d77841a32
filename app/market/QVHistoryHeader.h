#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// The history list's header: "历史查询记录" (system 16, "#999999") at x 20 and the clear button
// ("mar_delete") ending 22 from the right, both centred vertically, on white between a
// "#bbbbbb" top line and a "#cccccc" bottom line. Every tap of the button runs
// `cleanOperation` at once.
class QVHistoryHeader : public ui::View {
 public:
  void setCleanOperation(std::function<void()> operation) {
    cleanOperation_ = std::move(operation);
  }
  const std::shared_ptr<ui::Label>& title() const { return title_; }
  const std::shared_ptr<ui::Button>& deleteButton() const { return deleteButton_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void deleteButtonClick();

  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::Button> deleteButton_;
  std::shared_ptr<ui::View> top_;
  std::shared_ptr<ui::View> bottom_;
  std::function<void()> cleanOperation_;
};
