#pragma once

#include <memory>

#include "app/core/QVBind.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

struct QVCity;
struct QVProvince;
struct QVProvinces;

// The area picker's title bar, sized by its host to the screen width × 74 (scaled): "所在地区"
// centred at the top, the host's close button "edit_ico_del" at the top right, and at the bottom
// left the tabs with a red underline under the marked one. Its states:
//
//   nothing chosen     ["请选择"]
//   province chosen    [province] ["请选择"]
//   city at start      [province of the user's city] [the city]
//
// It follows the picker through QVEditAreaNotes: a province tap leads to the province-chosen
// state (after 0.2 s, settling in a 0.3 s animation; the same province changes nothing), a city
// tap retitles the city tab, pages at rest move the underline (0.3 s) under the province tab
// ("left"), or under "请选择" while it is shown, else the city tab ("right"). A tab tap moves the
// underline under it (0.2 s) and announces its page: the province tab "left", the city tab
// "right", "请选择" "right" after a province and "left" alone.
class QVEditAreaTitleView : public ui::View {
 public:
  explicit QVEditAreaTitleView(const QRectF& frame = {});
  ~QVEditAreaTitleView() override;

  // The user's city (null when none) and the loaded list the picker marks.
  void setCity(std::shared_ptr<QVCity> city, std::shared_ptr<QVProvinces> provinces);

  // Binds `action` of `target` (see QVBind) to the close button's `events`.
  template <class Target, class Action>
  void xButtonAddTarget(Target* target, Action action, ui::ControlEvent events) {
    if (const auto button = xButton()) QVBind::control(*button, events, target, action);
  }

  std::shared_ptr<ui::Label> headingLabel() const { return headingLabel_.lock(); }
  std::shared_ptr<ui::Button> xButton() const { return xButton_.lock(); }
  std::shared_ptr<ui::Button> provinceButton() const { return provinceButton_.lock(); }
  std::shared_ptr<ui::Button> cityButton() const { return cityButton_.lock(); }
  std::shared_ptr<ui::Button> chooseButton() const { return chooseButton_.lock(); }
  std::shared_ptr<ui::View> silider() const { return silider_.lock(); }
  // The tab the underline is under, or moving to.
  std::shared_ptr<ui::Button> underlinedTab() const { return underlinedTab_.lock(); }

  void buttonDidClick(ui::Control& sender);

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void judgeCity();
  void didCheckProvince(const std::shared_ptr<QVProvince>& province);
  void didCheckCity(const std::shared_ptr<QVCity>& city);
  void didEndScroll(const QString& direction);
  std::shared_ptr<QVProvince> markedProvince() const;
  bool hasMarkedCity() const;
  // The visible tabs from the left, one after the other, at the tab baseline.
  void placeTabs();
  void placeUnderline();
  void underline(const std::shared_ptr<ui::Button>& tab, double duration);
  void retitle(ui::Button& tab, const QString& title);
  std::shared_ptr<QVEditAreaTitleView> self();

  std::shared_ptr<QVCity> city_;
  std::shared_ptr<QVProvinces> provinces_;
  std::weak_ptr<ui::Label> headingLabel_;
  std::weak_ptr<ui::Button> xButton_;
  std::weak_ptr<ui::Button> provinceButton_;
  std::weak_ptr<ui::Button> cityButton_;
  std::weak_ptr<ui::Button> chooseButton_;
  std::weak_ptr<ui::View> silider_;
  std::weak_ptr<ui::Button> underlinedTab_;
};
