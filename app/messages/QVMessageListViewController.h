#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/api/QVMessage.h"
#include "app/messages/QVMessagePagedList.h"

// The private conversations ("我的私信"), one row each, twenty to a page. It loads when it
// loads and on reloadView (pull-down, the notification-centre pager); the footer loads the next
// page while a page brought 10 or more conversations and the paging headers say more remain.
// None held: "还没有私信哦!". Load failures show their status's text.
//
// - Choosing a row opens the chat with its other party. The message centre hands over its
//   private-message row's unread count (`unRead`) and latest text (`content`): opening the
//   conversation whose latest text is that text takes the count off the unread counter, once.
// - A swipe deletes the whole conversation on the server (the other party's id); on success
//   its row fades out (found again by that id when the list was reloaded meanwhile), on failure
//   the status's text shows and the row stays. While a conversation's delete is out, its
//   delete sends nothing.
// - A conversation without the other party's id opens nothing and offers no delete.
class QVMessageListViewController : public QVMessagePagedList<QVMessages, QVMessage> {
 public:
  QVMessageListViewController();
  ~QVMessageListViewController() override;

  qint64 unRead() const { return unRead_; }
  void setUnRead(qint64 unRead) { unRead_ = unRead; }
  const std::optional<QString>& content() const { return content_; }
  void setContent(std::optional<QString> content) { content_ = std::move(content); }

  // Deletes the conversation with `partnerID`, unless its delete is out.
  void deleteChatWithID(qint64 partnerID);

  const std::vector<std::shared_ptr<QVMessage>>& messagesArr() const { return rows_; }

  // Overridden from ui::TableViewDataSource:
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  bool commitsEditingStyle() const override { return true; }
  bool canEditRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void commitEditingStyle(ui::TableView& tableView, ui::TableViewCellEditingStyle style,
                          const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  QString titleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView& tableView,
                                                            const ui::IndexPath& path) override;
  bool shouldIndentWhileEditingRowAtIndexPath(ui::TableView& tableView,
                                              const ui::IndexPath& path) override;

 protected:
  // Overridden from QVMessagePagedList:
  void pageDidShow() override { ++listVersion_; }

 private:
  void removeConversation(qint64 partnerID, std::optional<int> askedRow, unsigned askedVersion);
  void calculateMsgCount(const QVMessage& conversation);

  // Counts the pages shown, so a delete can tell whether its row still is where it was.
  unsigned listVersion_ = 0;
  std::optional<int> deleteIndexPath_;
  std::set<qint64> deleting_;
  qint64 unRead_ = 0;
  std::optional<QString> content_;
};
