#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
}

// The bottom pop-up: a white panel that slides up from the bottom edge of the screen over a
// dimmed background. Its top bar carries the close button at the left, the caller's title view
// in the middle and a hairline along its bottom; below the bar the caller fills `contentView`.
//
// View tree, back to front: the background button `HUD` (black at `HUD_Alpha`, the whole
// screen), then the panel `container`; in the panel the top bar `top`, then `contentView`; in
// the bar the close button (`leftButton` = `xButton`, image "deposit_dismiss", a square as high
// as the bar), the `divider` (black at 0.3 alpha, 0.3 high), then the title view. The menu's
// accessors point into that tree; the tree owns the views, and the key window owns the menu
// while it is shown.
//
// - `show` lays everything out for the screen (rt::Device), W × H: the menu and the background
//   (0, 0, W, H), the panel (0, H, W, containerHeight), the bar (0, 0, W, topViewHeight), the
//   content (0, topViewHeight, W, containerHeight − topViewHeight), the title view at its own
//   size centred on (W / 2, topViewHeight / 2). It adds the menu to the key window and moves
//   the panel up by containerHeight in `animationDuration` seconds (the default curve); then
//   `popCompletion` runs. The background's alpha does not animate. Heights and the title view
//   therefore take effect at the next `show`.
// - `dismiss` (also the close button, and a tap on the background while it takes touches)
//   moves the panel back down in `animationDuration`, removes the menu from its window, then
//   runs `dismissCompletion`. The same menu can be shown again afterwards.
// - `show` while the menu is up (shown, sliding in or sliding out) does nothing; `dismiss`
//   while it slides out does nothing, so `dismissCompletion` runs once per closing. A dismiss
//   of a menu never shown still runs `dismissCompletion` (on a later turn of the main loop).
// - With `HUD_UserInteractionEnabled` off a tap on the dimmed area does nothing, and the menu,
//   which covers the screen, keeps it from reaching the views behind.
class QVPopMenu : public ui::View {
 public:
  using Completion = std::function<void()>;

  static constexpr double kDefaultContainerHeight = 500;
  static constexpr double kDefaultTopViewHeight = 60;
  static constexpr double kDefaultAnimationDuration = 0.25;
  static constexpr double kDefaultHUDAlpha = 0.5;

  explicit QVPopMenu(const QRectF& frame = {});
  ~QVPopMenu() override;

  void show();
  void dismiss();
  // Shown, sliding in or sliding out.
  bool isUp() const { return phase_ != Phase::Hidden; }

  std::shared_ptr<ui::Button> HUD() const { return hud_.lock(); }
  std::shared_ptr<ui::Button> leftButton() const { return closeButton_.lock(); }
  std::shared_ptr<ui::Button> xButton() const { return closeButton_.lock(); }
  std::shared_ptr<ui::View> container() const { return container_.lock(); }
  std::shared_ptr<ui::View> top() const { return top_.lock(); }
  std::shared_ptr<ui::View> divider() const { return divider_.lock(); }
  std::shared_ptr<ui::View> contentView() const { return contentView_.lock(); }

  std::shared_ptr<ui::View> titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<ui::View> view);

  // Applied to the background at once.
  bool HUD_UserInteractionEnabled() const { return hudTakesTouches_; }
  void setHUD_UserInteractionEnabled(bool enabled);
  double HUD_Alpha() const { return hudAlpha_; }
  void setHUD_Alpha(double alpha);

  double containerHeight() const { return containerHeight_; }
  void setContainerHeight(double height) { containerHeight_ = height; }
  double topViewHeight() const { return topViewHeight_; }
  void setTopViewHeight(double height) { topViewHeight_ = height; }
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds) { animationDuration_ = seconds; }

  const Completion& popCompletion() const { return popCompletion_; }
  void setPopCompletion(Completion block) { popCompletion_ = std::move(block); }
  const Completion& dismissCompletion() const { return dismissCompletion_; }
  void setDismissCompletion(Completion block) { dismissCompletion_ = std::move(block); }

 protected:
  void initialize() override;

 private:
  enum class Phase { Hidden, Shown, Dismissing };

  void layoutForScreen();

  std::weak_ptr<ui::Button> hud_;
  std::weak_ptr<ui::Button> closeButton_;
  std::weak_ptr<ui::View> container_;
  std::weak_ptr<ui::View> top_;
  std::weak_ptr<ui::View> divider_;
  std::weak_ptr<ui::View> contentView_;
  std::shared_ptr<ui::View> titleView_;
  bool hudTakesTouches_ = true;
  double hudAlpha_ = kDefaultHUDAlpha;
  double containerHeight_ = kDefaultContainerHeight;
  double topViewHeight_ = kDefaultTopViewHeight;
  double animationDuration_ = kDefaultAnimationDuration;
  Completion popCompletion_;
  Completion dismissCompletion_;
  Phase phase_ = Phase::Hidden;
};
