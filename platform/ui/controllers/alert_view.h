#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace ui {

class ActionSheet;
class AlertController;
class AlertView;

// Told which button of an alert view was pressed; held weakly.
class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void alertViewClickedButtonAtIndex(AlertView& /*alert*/, int /*buttonIndex*/) {}
};

// Told which button of an action sheet was pressed; held weakly.
class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void actionSheetClickedButtonAtIndex(ActionSheet& /*sheet*/, int /*buttonIndex*/) {}
};

// The older alert: a title, a message and buttons known by their index (the cancel button 0
// when there is one, then the others in order), a tag to tell alerts apart, and a delegate.
// show() puts it in a window of its own above everything (on the next pass of the main loop);
// it stays alive while it is shown. A press tells the delegate the button's index and then
// dismisses the alert; dismissWithClickedButtonIndex dismisses it without telling anyone.
class AlertView : public std::enable_shared_from_this<AlertView> {
 public:
  // A null cancel title: no cancel button.
  static std::shared_ptr<AlertView> create(const QString& title, const QString& message,
                                           std::weak_ptr<AlertViewDelegate> delegate,
                                           const QString& cancelButtonTitle,
                                           const QStringList& otherButtonTitles = {});
  AlertView(const QString& title, const QString& message, std::weak_ptr<AlertViewDelegate> delegate,
            const QString& cancelButtonTitle, const QStringList& otherButtonTitles);
  ~AlertView();

  QString title() const { return title_; }
  QString message() const { return message_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Before show(); answers the new button's index.
  int addButtonWithTitle(const QString& title);
  int numberOfButtons() const { return static_cast<int>(titles_.size()); }
  // Empty out of range.
  QString buttonTitleAtIndex(int index) const;
  int cancelButtonIndex() const { return hasCancel_ ? 0 : -1; }
  int firstOtherButtonIndex() const;

  void show();
  // From show() until its dismissal has begun.
  bool isVisible() const;
  void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

  // The alert controller of the last show(), for tests.
  std::shared_ptr<AlertController> controller() const { return controller_; }

 private:
  friend class LegacyAlertWindow;
  QString title_;
  QString message_;
  std::weak_ptr<AlertViewDelegate> delegate_;
  QStringList titles_;
  bool hasCancel_ = false;
  int tag_ = 0;
  std::shared_ptr<AlertController> controller_;
};

// The older action sheet: buttons known by their index (a destructive button 0 when there is
// one, then the others, the cancel button last), a tag and a delegate, shown at the bottom of
// the screen in a window of its own like AlertView. A tap on the dimmed screen around it
// presses the cancel button.
class ActionSheet : public std::enable_shared_from_this<ActionSheet> {
 public:
  // A null title, cancel or destructive title leaves that part out.
  static std::shared_ptr<ActionSheet> create(const QString& title,
                                             std::weak_ptr<ActionSheetDelegate> delegate,
                                             const QString& cancelButtonTitle,
                                             const QString& destructiveButtonTitle,
                                             const QStringList& otherButtonTitles = {});
  ActionSheet(const QString& title, std::weak_ptr<ActionSheetDelegate> delegate,
              const QString& cancelButtonTitle, const QString& destructiveButtonTitle,
              const QStringList& otherButtonTitles);
  ~ActionSheet();

  QString title() const { return title_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }

  int numberOfButtons() const { return static_cast<int>(titles_.size()); }
  QString buttonTitleAtIndex(int index) const;
  int cancelButtonIndex() const { return hasCancel_ ? numberOfButtons() - 1 : -1; }
  int destructiveButtonIndex() const { return hasDestructive_ ? 0 : -1; }
  int firstOtherButtonIndex() const;

  // The sheet covers the screen whatever view it is shown in.
  void show();
  bool isVisible() const;
  void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

  std::shared_ptr<AlertController> controller() const { return controller_; }

 private:
  QString title_;
  std::weak_ptr<ActionSheetDelegate> delegate_;
  QStringList titles_;
  bool hasCancel_ = false;
  bool hasDestructive_ = false;
  int tag_ = 0;
  std::shared_ptr<AlertController> controller_;
};

}  // namespace ui
