#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// A tappable section header with a title beside an open / closed arrow, for a collapsible
// section of a list: the stretched "market_section_background" ground, the arrow button
// (title "#555555", system 14, 5 points right of the arrow) 10 from the left, and a clear
// cover button over everything that takes every tap and runs `didClick` with the header. The
// arrow keeps the direction chosen at creation. No screen creates it.
class QVHotSectionHeadView : public ui::View {
 public:
  using ClickBlock = std::function<void(QVHotSectionHeadView&)>;

  // YES shows the upward arrow "qv_arrow_top", NO the downward "qv_arrow_bottom".
  static std::shared_ptr<QVHotSectionHeadView> sectionWithDirection(bool up);

  const QString& title() const { return title_; }
  void setTitle(const QString& title);
  void setDidClick(ClickBlock block) { didClick_ = std::move(block); }
  const std::shared_ptr<ui::Button>& canTransButton() const { return canTransButton_; }
  const std::shared_ptr<ui::Button>& coverButton() const { return coverButton_; }

  // A label of the header's look (system 16, "#555555"), added to it.
  std::shared_ptr<ui::Label> addLabelWithText(const QString& text);

 protected:
  void initialize() override;

 private:
  void addButton();
  void coverClick();

  QString title_;
  std::shared_ptr<ui::Button> canTransButton_;
  std::shared_ptr<ui::Button> coverButton_;
  ClickBlock didClick_;
};
