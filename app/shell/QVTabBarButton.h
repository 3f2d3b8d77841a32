#pragma once

#include "app/shell/QVTabBarItem.h"
#include "platform/ui/controls/button.h"

// One tab of QVTabBar: the item's image at the bottom of the upper 68 % of the button, the
// title centred below it in system 12 ("#666666", the app's red while selected). It never
// shows a highlighted state.
class QVTabBarButton : public ui::Button {
 public:
  explicit QVTabBarButton(const QRectF& frame = {});

  const QVTabBarItem& item() const { return item_; }
  // Shows the item's images (normal and selected) and its title.
  void setItem(QVTabBarItem item);

  // Overridden from ui::Button:
  QRectF imageRectForContentRect(const QRectF& contentRect) const override;
  QRectF titleRectForContentRect(const QRectF& contentRect) const override;
  void setHighlighted(bool highlighted) override;

 protected:
  void initialize() override;

 private:
  QVTabBarItem item_;
};
