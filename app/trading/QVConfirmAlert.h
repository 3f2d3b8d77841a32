#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/controllers/alert_view.h"

// A confirmation a screen asks before it sends something it cannot take back: a title, an
// optional message, "确定" (index 0) and "取消" (index 1).
//
// - At most one is up per object: asking again takes the open one away first; its buttons then
//   run nothing.
// - Only a press of "确定" on the alert that is up runs its block; "取消" and a dismissal by code
//   run nothing.
class QVConfirmAlert : public ui::AlertViewDelegate,
                       public std::enable_shared_from_this<QVConfirmAlert> {
 public:
  static std::shared_ptr<QVConfirmAlert> create();

  void ask(const QString& title, std::function<void()> confirmed, int tag = 0,
           const QString& message = QString());
  // Takes the open alert away without running anything.
  void dismiss();
  // The alert that is up, or null.
  const std::shared_ptr<ui::AlertView>& alertView() const { return alert_; }

  // Overridden from ui::AlertViewDelegate:
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

 private:
  std::shared_ptr<ui::AlertView> alert_;
  std::function<void()> confirmed_;
};
