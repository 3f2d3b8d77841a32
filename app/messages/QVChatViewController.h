#pragma once

#include <QSizeF>
#include <memory>
#include <vector>

#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/text/text_view.h"
#include "platform/ui/views/view_controller.h"

namespace rt {
struct Notification;
}

struct QVError;
struct QVMessage;
struct QVMessages;
struct QVUser;

// The private conversation with one user (`user`, the title is his name): the messages as
// bubbles, the newest at the bottom, and an input bar that grows with its text up to 150
// points. Pushed from the conversation list, or presented (`isPresent`, for a message push)
// with the close item "chanel".
//
// - It loads the whole conversation when it loads and after each message sent, under the HUD's
//   spinner; a newer load drops an older one's answer. Failures show their status's text and
//   keep the messages shown.
// - Return sends the whole input as typed ("\n" typed alone; a pasted text keeps its line
//   breaks, and a Return that only ends an input method's composition sends nothing): a blank
//   text shows "发送内容不能为空", an emoji anywhere "暂不支持Emoji表情", and nothing goes out.
//   While it is out the HUD says "正在发送..." and Return sends nothing more. Success empties
//   the input and loads again; a failure shows its status's text, or the answer's own text
//   (no answer: "亲,您的网络不给力哦"), and the input keeps the text.
// - A user without an id: nothing is loaded or sent.
// - A tap on the screen while the keyboard is up hides it.
class QVChatViewController : public ui::ViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public ui::TextViewDelegate {
 public:
  static constexpr double kInputHeight = 32;
  static constexpr double kBarHeight = 44;
  static constexpr double kMaxInputHeight = 150;

  QVChatViewController();
  ~QVChatViewController() override;

  const std::shared_ptr<QVUser>& user() const { return user_; }
  void setUser(std::shared_ptr<QVUser> user) { user_ = std::move(user); }
  bool isPresent() const { return isPresent_; }
  void setIsPresent(bool isPresent) { isPresent_ = isPresent; }

  void getMessageListData();
  void sendMessageWithID(qint64 partnerID, const QString& content);
  void hideKeyboard();
  void dismissVC();

  const std::vector<std::shared_ptr<QVMessage>>& messageArr() const { return messages_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  std::shared_ptr<ui::View> bottomView() const { return bottomView_.lock(); }
  std::shared_ptr<ui::TextView> textView() const { return textView_.lock(); }
  bool isShow() const { return isShow_; }

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

  // Overridden from ui::TextViewDelegate:
  bool textViewShouldChangeTextInRange(ui::TextView& view, gfx::Range range,
                                       const QString& replacementText) override;
  void textViewDidChange(ui::TextView& view) override;
  void textViewDidChangeSelection(ui::TextView& view) override;

 private:
  enum class Load { Conversation };

  void setupTable();
  void setupInputBar();
  void showConversation(QVMessages& conversation);
  void sendFailed(int status, const std::shared_ptr<QVError>& error);
  void scrollToNewest(bool animated);
  // Follows the input's content height (the growth rule), up to kMaxInputHeight.
  void updateInputHeight();
  void setInputHeight(double height);
  void keyboardWasShown(const rt::Notification& notification);

  QVScreenKit kit_{this};
  std::shared_ptr<QVUser> user_;
  bool isPresent_ = false;
  std::vector<std::shared_ptr<QVMessage>> messages_;
  // The rows' heights, measured once per message each time the conversation loads.
  std::vector<double> heights_;
  std::weak_ptr<ui::TableView> tableView_;
  std::weak_ptr<ui::View> bottomView_;
  std::weak_ptr<ui::TextView> textView_;
  QSizeF keyboardSize_;
  QSizeF textViewSize_;
  bool isShow_ = false;
  bool sending_ = false;
};
