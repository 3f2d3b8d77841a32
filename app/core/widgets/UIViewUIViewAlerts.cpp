/*
 * Posts the making and showing of an alert to the main queue, so the caller's thread does not
 * touch the alert. Both overloads share one helper; the one without a delegate passes an empty
 * weak pointer and tag 0.
 */
#include <utility>

#include "app/core/widgets/UIViewUIView.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/controllers/alert_view.h"

namespace UIViewUIView {

namespace {

void showOnMainQueue(const QString& title, const QString& message,
                     std::weak_ptr<ui::AlertViewDelegate> delegate, int tag) {
  // Everything is captured by value, because the caller's strings may be gone when the block runs.
  rt::dispatch::main([title, message, delegate = std::move(delegate), tag] {
    auto alert = ui::AlertView::create(title, message, delegate, QStringLiteral("确定"));
    alert->setTag(tag);
    alert->show();
  });
}

}  // namespace

void showAlertView(const QString& title, const QString& message) {
  showOnMainQueue(title, message, {}, 0);
}

void showAlertView(const QString& title, const QString& message,
                   std::weak_ptr<ui::AlertViewDelegate> delegate) {
  showOnMainQueue(title, message, std::move(delegate), kQuickAlertTag);
}

}  // namespace UIViewUIView
