#pragma once

#include <memory>
#include <vector>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/services/chat.h"
#include "platform/ui/containers/table_view.h"

struct QVMessage;
struct QVMessages;

// The message centre, which the tab pages' bell opens: one grouped list whose first row is the
// customer-service chat ("在线客服") and whose other rows are the signed-in user's message
// categories as the server lists them (trade messages, private messages, system notices,
// price-alert notices), each with its latest content, time and unread badge.
//
// - Every time it is about to appear it loads again: the categories (signed in only), the
//   chat's unread messages and, when there are none, the chat's newest earlier message; then
//   "enterMQ" goes false (the chat, if it was open, is closed now).
// - Choosing the chat row sets "enterMQ", pushes the chat service's screen and takes the unread
//   chat messages the row shows off the unread count. Choosing a category row pushes that
//   category's screen, titled, and takes the row's unread count off (the private messages'
//   list takes its own count off when its conversation is opened).
// - A failed category request shows nothing and keeps the rows shown; a later load shows its
//   categories. Of overlapping loads only the newest answers apply, and a category answer asked
//   for before a sign-in change is dropped; a sign-in change forgets the categories shown.
class QVMessageCenterViewController : public QVViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
 public:
  QVMessageCenterViewController();
  ~QVMessageCenterViewController() override;

  void loadData();

  const std::shared_ptr<QVMessages>& messages() const { return messages_; }
  const std::vector<svc::ChatMessage>& MQMessages() const { return mqMessages_; }
  bool unRead() const { return unRead_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { Categories };

  void loadCategories();
  void loadChatMessages();
  void showChatMessages(std::vector<svc::ChatMessage> messages, bool unRead);
  void openChat();
  void openCategory(const QVMessage& category);
  void loginStateDidChange();
  std::shared_ptr<QVMessage> categoryAt(int row) const;

  QVScreenKit kit_{this};
  std::shared_ptr<QVMessages> messages_;
  std::vector<svc::ChatMessage> mqMessages_;
  bool unRead_ = false;
  // Answers of the chat service belong to the load that asked; a newer load drops them.
  unsigned chatLoad_ = 0;
  // Category answers belong to the sign-in they were asked under.
  unsigned signIn_ = 0;
  std::weak_ptr<ui::TableView> tableView_;
};
