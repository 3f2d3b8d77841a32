#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "platform/ui/layers/geometry.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/views/view.h"

namespace ui {

class Label;

enum class RefreshState { Idle, Pulling, Refreshing, NoMoreData };

// The common part of the pull-down refresh header and the load-more footer: a strip that rides
// on a scroll view (add it with setRefreshHeader / setRefreshFooter), a state, a state label
// with one title per state, and the action it runs when refreshing begins.
//
// - beginRefreshing() enters Refreshing at once and runs the action on a later turn of the
//   main loop, never inside the call (so a caller may finish its own set-up first). Calling it
//   while refreshing does nothing.
// - endRefreshing() returns to Idle (the footer's no-more-data end is its own).
// - A hidden control neither reacts to the user nor takes room on the scroll view.
class RefreshControl : public View, public ScrollViewObserver {
 public:
  using Action = std::function<void()>;

  ~RefreshControl() override;

  RefreshState state() const { return state_; }
  bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
  void beginRefreshing();
  void endRefreshing();
  void setRefreshingAction(Action action) { action_ = std::move(action); }

  std::shared_ptr<Label> stateLabel() const { return stateLabel_; }
  QString titleForState(RefreshState state) const;
  void setTitle(const QString& title, RefreshState state);

  // The scroll view it rides on, or null.
  ScrollView* scrollView() const;

  // Overridden from View:
  void willMoveToSuperview(View* newSuperview) override;
  void didMoveToSuperview() override;
  void hiddenDidChange() override;

 protected:
  explicit RefreshControl(double height, Action action);
  void initialize() override;

  void setState(RefreshState state);
  // The insets the scroll view had before this control changed them.
  EdgeInsets originalInsets() const;
  // Adds `delta` to the scroll view's inset on the control's side, remembering what it
  // added so that the inset can be restored even when its owner changed it meanwhile.
  void setExtraInset(double extra);
  double extraInset() const { return extraInset_; }
  // Hooks for the header and footer.
  virtual void stateDidChange(RefreshState from) = 0;
  virtual void placeOnScrollView() = 0;
  virtual bool insetAtTop() const = 0;

 private:
  void runAction();

  double height_;
  Action action_;
  RefreshState state_ = RefreshState::Idle;
  std::shared_ptr<Label> stateLabel_;
  std::map<RefreshState, QString> titles_;
  double extraInset_ = 0;
  int refreshGeneration_ = 0;
};

namespace refresh_detail {

// The control of type T on the scroll view (there is at most one of each), and its swap.
template <class T>
std::shared_ptr<T> find(const ScrollView& scrollView) {
  for (const auto& subview : scrollView.subviews()) {
    if (auto control = std::dynamic_pointer_cast<T>(subview)) return control;
  }
  return nullptr;
}

template <class T>
void replace(ScrollView& scrollView, std::shared_ptr<T> control) {
  if (const auto old = find<T>(scrollView)) old->removeFromSuperview();
  if (control) scrollView.addSubview(std::move(control));
}

}  // namespace refresh_detail

}  // namespace ui
