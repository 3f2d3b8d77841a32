#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/views/view_controller.h"

namespace ui {

class AlertController;
class Button;
class Label;
class View;

// A button of an alert or action sheet. Its handler runs after a press of the button has
// dismissed the alert, and never otherwise.
class AlertAction {
 public:
  enum class Style { Default, Cancel, Destructive };
  using Handler = std::function<void(AlertAction& action)>;

  static std::shared_ptr<AlertAction> create(const QString& title, Style style,
                                             Handler handler = {});
  AlertAction(QString title, Style style, Handler handler);

  QString title() const { return title_; }
  Style style() const { return style_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

 private:
  friend class AlertController;
  QString title_;
  Style style_;
  Handler handler_;
  bool enabled_ = true;
};

// An alert (a 270-point box in the middle of the dimmed screen: title, message, buttons) or an
// action sheet (a panel at the bottom: title and message in grey, the buttons, and the cancel
// button apart below them). Present it like any controller; it fades in over what presents it.
// - Buttons: two side by side (the cancel one on the left), otherwise one under another with
//   the cancel one last. Cancel titles are bold, destructive ones red.
// - A press dismisses the alert, animated, and then runs the action's handler; a tap on the
//   dimmed screen around an action sheet with a cancel action presses that action. Dismissing
//   the alert by code (dismissViewControllerAnimated) runs no handler. Presses after the first
//   are ignored.
// - At most one cancel action: a second one is refused (logged).
class AlertController : public ViewController {
 public:
  enum class Style { Alert, ActionSheet };

  static std::shared_ptr<AlertController> create(const QString& title, const QString& message,
                                                 Style style);
  AlertController(const QString& title, const QString& message, Style style);
  ~AlertController() override;

  QString message() const { return message_; }
  void setMessage(const QString& message);
  Style preferredStyle() const { return style_; }

  // False (and logged) for a null action or a second cancel action.
  bool addAction(std::shared_ptr<AlertAction> action);
  const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }

  // Runs before the dismissal of a press, with the action's index in actions(); used by the
  // older alert and action-sheet classes.
  void setPressObserver(std::function<void(int index)> observer) {
    pressObserver_ = std::move(observer);
  }

  // Overridden from ViewController:
  void setTitle(const QString& title) override;

 protected:
  void initialize() override;
  void loadView() override;

 private:
  class Transitions;
  class Content;
  void press(int index);
  void dimmingTapped();

  QString message_;
  Style style_;
  std::vector<std::shared_ptr<AlertAction>> actions_;
  std::function<void(int)> pressObserver_;
  std::shared_ptr<Transitions> transitions_;
  std::shared_ptr<Content> content_;
  bool pressed_ = false;
};

}  // namespace ui
