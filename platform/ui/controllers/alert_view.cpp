/*
 * Runs the older index-based alerts and sheets on top of AlertController. Each show() hands its
 * button indexes and a press callback to IndexedAlert::present, which builds a new controller with
 * one action per title and puts it up in a separate window. A static list of entries holds
 * controller, owner and window while an alert is up. A press reaches the delegate first, then the
 * dismissal runs, and only after it does LegacyAlertWindow::closed drop the entry; a dismissal by
 * code reaches closed() through its completion instead.
 */
#include "platform/ui/controllers/alert_view.h"

#include <algorithm>
#include <vector>

#include "platform/ui/controllers/alert_controller.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"

namespace ui {

// Shows the alert controller of an older alert or action sheet in an alert-level window of its
// own, keeps the owner alive while it is up, and gives the key window back afterwards.
class LegacyAlertWindow {
 public:
  static void show(const std::shared_ptr<AlertController>& alert,
                   std::shared_ptr<const void> owner) {
    Entry entry;
    entry.alert = alert;
    entry.owner = std::move(owner);
    // Read before the new window becomes key below; afterwards this would answer the alert's own
    // window and there would be nothing to go back to.
    entry.previousKey = Application::shared().keyWindow();
    entry.window = Window::create();
    entry.window->setWindowLevel(WindowLevel::Alert);
    // An empty controller, there only so that the alert has something to be presented from.
    entry.window->setRootViewController(ViewController::create());
    entry.window->makeKeyAndVisible();
    entry.window->rootViewController()->presentViewController(alert, true);
    entries().push_back(std::move(entry));
  }

  // The alert has gone: its window goes too.
  static void closed(const AlertController* alert) {
    auto& list = entries();
    const auto found = std::find_if(list.begin(), list.end(),
                                    [alert](const Entry& e) { return e.alert.get() == alert; });
    // An alert that has already been closed has no entry, so a second call for it does nothing.
    if (found == list.end()) return;
    // Moved out before the erase, so alert, owner and window live until this function returns. The
    // window is still needed below, and releasing the last reference to an owner can run its
    // destructor, which should not happen while the list is being changed.
    const Entry entry = std::move(*found);
    list.erase(found);
    entry.window->setHidden(true);
    const auto previous = entry.previousKey.lock();
    // The key role is handed back only if this window still has it, so another window made key in
    // the meantime keeps it. A previous window that is gone or hidden is left alone.
    if (entry.window->isKeyWindow() && previous && !previous->isHidden()) previous->makeKeyWindow();
  }

  static bool isShown(const AlertController* alert) {
    const auto& list = entries();
    return std::any_of(list.begin(), list.end(),
                       [alert](const Entry& e) { return e.alert.get() == alert; });
  }

 private:
  struct Entry {
    std::shared_ptr<AlertController> alert;
    // Typed as void because the list only has to keep the owner alive, whatever its class. The
    // press callbacks hold their alert weakly and rely on this reference.
    std::shared_ptr<const void> owner;
    std::shared_ptr<Window> window;
    std::weak_ptr<Window> previousKey;
  };
  // Never destroyed: its windows must not outlive the application object at exit.
  static std::vector<Entry>& entries() {
    static auto* const list = new std::vector<Entry>;
    return *list;
  }
};

// --- IndexedAlert

IndexedAlert::~IndexedAlert() = default;

QString IndexedAlert::buttonTitleAtIndex(int index) const {
  return index >= 0 && index < titles_.size() ? titles_[index] : QString();
}

// controller_ stays set after the alert has closed, so it alone proves nothing: the list tells
// whether the alert is up, and the dismissal check turns the answer false while the entry is still
// waiting for the animation to end.
bool IndexedAlert::isVisible() const {
  return controller_ && LegacyAlertWindow::isShown(controller_.get()) &&
         !controller_->isBeingDismissed();
}

void IndexedAlert::present(const QString& message, bool sheet, int cancelIndex,
                           int destructiveIndex, std::shared_ptr<const void> owner,
                           std::function<void(int)> pressed) {
  // A repeated show() of a visible alert is ignored. During the dismissal this lets a new one
  // through; it gets its own controller and entry, and the old entry is still found by the old
  // controller's address.
  if (isVisible()) return;
  controller_ = AlertController::create(
      title_, message, sheet ? AlertController::Style::ActionSheet : AlertController::Style::Alert);
  // The handlers belong to actions that the controller owns, so a strong capture would be a cycle.
  // They capture this controller rather than read controller_, which a later show() replaces.
  std::weak_ptr<ViewController> weak = controller_;
  for (int i = 0; i < titles_.size(); ++i) {
    // An index of -1 matches no button, as i starts at 0. For the titles Delete, Copy, Cancel with
    // cancelIndex 2 and destructiveIndex 0 the styles are Destructive, Default, Cancel. At most
    // one title gets the cancel style, so no action is refused and the positions in actions()
    // equal those in titles_.
    const auto style = i == cancelIndex        ? AlertAction::Style::Cancel
                       : i == destructiveIndex ? AlertAction::Style::Destructive
                                               : AlertAction::Style::Default;
    // The handler runs when a press has dismissed the alert: its window goes then.
    controller_->addAction(AlertAction::create(titles_[i], style, [weak](AlertAction&) {
      if (const auto locked = weak.lock()) {
        LegacyAlertWindow::closed(static_cast<AlertController*>(locked.get()));
      }
    }));
  }
  controller_->setPressObserver(std::move(pressed));
  LegacyAlertWindow::show(controller_, std::move(owner));
}

void IndexedAlert::dismissWithClickedButtonIndex(int /*buttonIndex*/, bool animated) {
  if (!controller_ || !LegacyAlertWindow::isShown(controller_.get())) return;
  std::weak_ptr<ViewController> weak = controller_;
  // A dismissal by code runs no action handler and no press observer, so the window has to be
  // closed from the completion here, and the delegate hears nothing.
  controller_->dismissViewControllerAnimated(animated, [weak] {
    if (const auto locked = weak.lock()) {
      LegacyAlertWindow::closed(static_cast<AlertController*>(locked.get()));
    }
  });
}

// --- AlertView

std::shared_ptr<AlertView> AlertView::create(const QString& title, const QString& message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             const QString& cancelButtonTitle,
                                             const QStringList& otherButtonTitles) {
  return std::make_shared<AlertView>(title, message, std::move(delegate), cancelButtonTitle,
                                     otherButtonTitles);
}

AlertView::AlertView(const QString& title, const QString& message,
                     std::weak_ptr<AlertViewDelegate> delegate, const QString& cancelButtonTitle,
                     const QStringList& otherButtonTitles)
    : IndexedAlert(title), message_(message), delegate_(std::move(delegate)) {
  // Only a null title leaves the button out; an empty one that is not null still makes a button.
  // With Cancel and the others A and B the indexes are 0, 1 and 2.
  hasCancel_ = !cancelButtonTitle.isNull();
  if (hasCancel_) titles_ << cancelButtonTitle;
  titles_ << otherButtonTitles;
}

// Appending keeps the earlier indexes valid, the cancel button's 0 included. Titles are read when
// present() builds the actions, so one added later is missing from the alert on screen.
int AlertView::addButtonWithTitle(const QString& title) {
  titles_ << title;
  return static_cast<int>(titles_.size()) - 1;
}

int AlertView::firstOtherButtonIndex() const {
  // With nothing but a cancel button, first is 1 and the count is 1, so the answer is -1.
  const int first = hasCancel_ ? 1 : 0;
  return first < numberOfButtons() ? first : -1;
}

void AlertView::show() {
  // The callback ends up in the controller that this object owns, so it holds the object weakly.
  // shared_from_this() needs an object already owned by a shared_ptr, as create() makes it. The
  // delegate is looked up at the press, so one set after show() is the one told.
  std::weak_ptr<AlertView> weak = weak_from_this();
  present(message_, false, cancelButtonIndex(), -1, shared_from_this(), [weak](int index) {
    const auto self = weak.lock();
    if (!self) return;
    if (const auto delegate = self->delegate_.lock()) {
      delegate->alertViewClickedButtonAtIndex(*self, index);
    }
  });
}

// --- ActionSheet

std::shared_ptr<ActionSheet> ActionSheet::create(const QString& title,
                                                 std::weak_ptr<ActionSheetDelegate> delegate,
                                                 const QString& cancelButtonTitle,
                                                 const QString& destructiveButtonTitle,
                                                 const QStringList& otherButtonTitles) {
  return std::make_shared<ActionSheet>(title, std::move(delegate), cancelButtonTitle,
                                       destructiveButtonTitle, otherButtonTitles);
}

ActionSheet::ActionSheet(const QString& title, std::weak_ptr<ActionSheetDelegate> delegate,
                         const QString& cancelButtonTitle, const QString& destructiveButtonTitle,
                         const QStringList& otherButtonTitles)
    : IndexedAlert(title), delegate_(std::move(delegate)) {
  // The order of these appends is what the index methods count on: destructive at 0, cancel at the
  // very end. Delete, the others A and B, and Cancel get 0, 1, 2 and 3.
  hasDestructive_ = !destructiveButtonTitle.isNull();
  if (hasDestructive_) titles_ << destructiveButtonTitle;
  titles_ << otherButtonTitles;
  hasCancel_ = !cancelButtonTitle.isNull();
  if (hasCancel_) titles_ << cancelButtonTitle;
}

int ActionSheet::firstOtherButtonIndex() const {
  const int first = hasDestructive_ ? 1 : 0;
  // The end leaves out the cancel button. With only a destructive and a cancel button both first
  // and end are 1, so there is no other button and the answer is -1; one more title makes end 2
  // and the answer 1.
  const int end = numberOfButtons() - (hasCancel_ ? 1 : 0);
  return first < end ? first : -1;
}

void ActionSheet::show() {
  std::weak_ptr<ActionSheet> weak = weak_from_this();
  present(QString(), true, cancelButtonIndex(), destructiveButtonIndex(), shared_from_this(),
          [weak](int index) {
            const auto self = weak.lock();
            if (!self) return;
            if (const auto delegate = self->delegate_.lock()) {
              delegate->actionSheetClickedButtonAtIndex(*self, index);
            }
          });
}

}  // namespace ui
