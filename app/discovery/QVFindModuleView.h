#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
}  // namespace ui

// The discovery page's four module buttons, 92.5 points tall: "当前热门", "关注高手", "分类榜单"
// and "比赛活动", each a picture over its caption. The free width beside the pictures is shared
// 30 : 41 : 41 : 41 : 30 between the margins and the gaps. A tap hands the module's index
// (0 to 3) to `clickOperation`.
class QVFindModuleView : public ui::View {
 public:
  static constexpr int kModules = 4;
  static constexpr double kHeight = 92.5;

  using ui::View::View;

  void setClickOperation(std::function<void(int index)> operation) {
    clickOperation_ = std::move(operation);
  }

  const std::array<std::shared_ptr<ui::Button>, kModules>& buttons() const { return buttons_; }
  const std::array<std::shared_ptr<ui::ImageView>, kModules>& pictures() const { return pictures_; }
  const std::array<std::shared_ptr<ui::Label>, kModules>& captions() const { return captions_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void buttonClicked(ui::Control& sender);

  std::function<void(int)> clickOperation_;
  std::array<std::shared_ptr<ui::Button>, kModules> buttons_;
  std::array<std::shared_ptr<ui::ImageView>, kModules> pictures_;
  std::array<std::shared_ptr<ui::Label>, kModules> captions_;
};
