#pragma once

#include <QString>
#include <QStringList>
#include <functional>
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

// What the older alert and action sheet share: a title, buttons known by their index, a tag to
// tell them apart, showing in a window of their own above everything (on the next pass of the
// main loop; the object stays alive while it is shown), and a dismissal by code that tells no
// one.
class IndexedAlert {
 public:
  virtual ~IndexedAlert();

  QString title() const { return title_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  int numberOfButtons() const { return static_cast<int>(titles_.size()); }
  // Empty out of range.
  QString buttonTitleAtIndex(int index) const;

  virtual void show() = 0;
  // From show() until its dismissal has begun.
  bool isVisible() const;
  void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

  // The alert controller of the last show(), for tests.
  std::shared_ptr<AlertController> controller() const { return controller_; }

 protected:
  explicit IndexedAlert(QString title) : title_(std::move(title)) {}
  // Shows the buttons as an alert or an action sheet, `owner` kept alive meanwhile; `pressed`
  // hears the index of a pressed button before the dismissal.
  void present(const QString& message, bool sheet, int cancelIndex, int destructiveIndex,
               std::shared_ptr<const void> owner, std::function<void(int index)> pressed);

  QStringList titles_;

 private:
  QString title_;
  int tag_ = 0;
  std::shared_ptr<AlertController> controller_;
};

// The older alert: the cancel button is index 0 when there is one, the others follow in order;
// a press tells the delegate the index and then dismisses the alert.
class AlertView : public IndexedAlert, public std::enable_shared_from_this<AlertView> {
 public:
  // A null cancel title: no cancel button.
  static std::shared_ptr<AlertView> create(const QString& title, const QString& message,
                                           std::weak_ptr<AlertViewDelegate> delegate,
                                           const QString& cancelButtonTitle,
                                           const QStringList& otherButtonTitles = {});
  AlertView(const QString& title, const QString& message, std::weak_ptr<AlertViewDelegate> delegate,
            const QString& cancelButtonTitle, const QStringList& otherButtonTitles);

  QString message() const { return message_; }
  std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // Before show(); answers the new button's index.
  int addButtonWithTitle(const QString& title);
  int cancelButtonIndex() const { return hasCancel_ ? 0 : -1; }
  int firstOtherButtonIndex() const;

  void show() override;

 private:
  QString message_;
  std::weak_ptr<AlertViewDelegate> delegate_;
  bool hasCancel_ = false;
};

// The older action sheet at the bottom of the screen: a destructive button is index 0 when
// there is one, then the others, the cancel button last. A tap on the dimmed screen around it
// presses the cancel button.
class ActionSheet : public IndexedAlert, public std::enable_shared_from_this<ActionSheet> {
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

  std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
  int cancelButtonIndex() const { return hasCancel_ ? numberOfButtons() - 1 : -1; }
  int destructiveButtonIndex() const { return hasDestructive_ ? 0 : -1; }
  int firstOtherButtonIndex() const;

  // The sheet covers the screen whatever view it is shown from.
  void show() override;

 private:
  std::weak_ptr<ActionSheetDelegate> delegate_;
  bool hasCancel_ = false;
  bool hasDestructive_ = false;
};

}  // namespace ui
