#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
}

// The contact bar under the invitation records and the deposit detail: two halves, "客服热线"
// (call) and "在线客服" (online service), screen wide and 53 high, white with a hairline on top.
// Each button runs its block of the host when one is set; hosts give blocks that reach them
// without keeping them alive.
class QVInvideBottomView : public ui::View {
 public:
  static constexpr double kHeight = 53;

  // The first top-level view of the interface file "QVInvideBottomView" from
  // QVStoryboardRegistry (registered by registerCoreWidgetInterfaceFiles); null, logged, when
  // it is not registered.
  static std::shared_ptr<QVInvideBottomView> create();

  explicit QVInvideBottomView(const QRectF& frame = {});
  ~QVInvideBottomView() override;

  const std::function<void()>& callBlock() const { return callBlock_; }
  void setCallBlock(std::function<void()> block) { callBlock_ = std::move(block); }
  const std::function<void()>& onlineBlock() const { return onlineBlock_; }
  void setOnlineBlock(std::function<void()> block) { onlineBlock_ = std::move(block); }

  // The buttons' actions: each runs its block when set.
  void makeCall();
  void onlineService();

  ui::Button& callButton() const { return *callButton_; }
  ui::Button& onlineButton() const { return *onlineButton_; }

  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Button> makeHalf(const QString& title, const QString& imageName,
                                       void (QVInvideBottomView::*action)());

  std::function<void()> callBlock_;
  std::function<void()> onlineBlock_;
  std::shared_ptr<ui::View> topLine_;
  std::shared_ptr<ui::View> middleLine_;
  std::shared_ptr<ui::Button> callButton_;
  std::shared_ptr<ui::Button> onlineButton_;
};
