#include "app/messages/QVMessageListViewController.h"

#include "app/api/QVMessage.h"
#include "app/api/QVMessageTool.h"
#include "app/base/MsgCalculate.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/messages/QVChatViewController.h"
#include "app/messages/QVMessageErrors.h"
#include "app/messages/QVMessageListCell.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"

namespace {

const QString kCellIdentifier = QStringLiteral("MessageCellID");

std::optional<qint64> partnerIdOf(const QVMessage& conversation) {
  return conversation.participant ? conversation.participant->id : std::nullopt;
}

}  // namespace

QVMessageListViewController::QVMessageListViewController()
    : list_(kit_, Load::Conversations,
            [](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
               auto completion) {
              QVMessageTool::messagesWithPage(page, perPage, offset, std::move(success),
                                              std::move(failure), std::move(completion));
            }) {
  list_.onPage(
      [this](std::shared_ptr<QVMessages> page, bool first) { showPage(std::move(page), first); });
  list_.onFailure([](int status, const net::HeaderFields*, std::shared_ptr<QVError>,
                     const net::Error&) { QVMessageErrors::showConversationsErrorCode(status); });
  list_.onSettled([this] {
    if (views_.table) QVRefreshControls::endRefreshing(*views_.table);
  });
}

QVMessageListViewController::~QVMessageListViewController() = default;

void QVMessageListViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const auto self = std::static_pointer_cast<QVMessageListViewController>(shared_from_this());
  views_ = QVMessageLists::build(*this, self, self, QStringLiteral("还没有私信哦!"));
  ui::setRefreshHeader(*views_.table, QVRefreshControls::header(QVBind::block(
                                          this, &QVMessageListViewController::loadNewData)));
  ui::setRefreshFooter(*views_.table, QVRefreshControls::footer(QVBind::block(
                                          this, &QVMessageListViewController::loadMoreData)));
  reloadView();
}

// --- Data

void QVMessageListViewController::reloadView() {
  if (!views_.table) return;
  // The header's refresh runs loadNewData; while one runs, its page is on the way.
  const auto header = ui::refreshHeader(*views_.table);
  if (!header)
    loadNewData();
  else if (!header->isRefreshing())
    header->beginRefreshing();
}

void QVMessageListViewController::loadNewData() {
  list_.reload();
}

void QVMessageListViewController::loadMoreData() {
  if (list_.loadMore()) return;
  if (const auto footer = ui::refreshFooter(*views_.table)) footer->endRefreshing();
}

void QVMessageListViewController::showPage(std::shared_ptr<QVMessages> page, bool first) {
  ++listVersion_;
  QVMessageLists::showPage(messages_, std::move(page->messages), first, list_.hasMore(), views_);
}

std::shared_ptr<QVMessage> QVMessageListViewController::conversationAt(int row) const {
  if (row < 0 || row >= static_cast<int>(messages_.size())) return nullptr;
  return messages_[static_cast<std::size_t>(row)];
}

// --- Rows

int QVMessageListViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(messages_.size());
}

std::shared_ptr<ui::TableViewCell> QVMessageListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<QVMessageListCell>(
      tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = ui::View::create<QVMessageListCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
  }
  if (const auto conversation = conversationAt(path.row)) cell->fillCellWithMessage(*conversation);
  return cell;
}

void QVMessageListViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                          const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  const auto conversation = conversationAt(path.row);
  if (!conversation || !partnerIdOf(*conversation)) return;
  auto chat = ui::ViewController::create<QVChatViewController>();
  chat->setUser(conversation->participant);
  UIViewControllerPush::push(*this, std::move(chat), true);
  calculateMsgCount(*conversation);
}

void QVMessageListViewController::calculateMsgCount(const QVMessage& conversation) {
  if (!content_ || !conversation.content || *conversation.content != *content_) return;
  MsgCalculate::updateMessageCount(-unRead_);
  unRead_ = 0;
}

// --- Deleting

bool QVMessageListViewController::canEditRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  const auto conversation = conversationAt(path.row);
  return conversation && partnerIdOf(*conversation);
}

QString QVMessageListViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&) {
  return QStringLiteral("删除");
}

bool QVMessageListViewController::shouldIndentWhileEditingRowAtIndexPath(ui::TableView&,
                                                                         const ui::IndexPath&) {
  return false;
}

void QVMessageListViewController::commitEditingStyle(ui::TableView&,
                                                     ui::TableViewCellEditingStyle style,
                                                     const ui::IndexPath& path) {
  if (style != ui::TableViewCellEditingStyle::Delete) return;
  const auto conversation = conversationAt(path.row);
  const auto partner = conversation ? partnerIdOf(*conversation) : std::nullopt;
  if (!partner) return;
  deleteIndexPath_ = path.row;
  deleteChatWithID(*partner);
}

void QVMessageListViewController::deleteChatWithID(qint64 partnerID) {
  if (!deleting_.insert(partnerID).second) return;
  const std::optional<int> askedRow = deleteIndexPath_;
  const unsigned askedVersion = listVersion_;
  kit_.request()
      .progress()
      .finally([this, partnerID] { deleting_.erase(partnerID); })
      .send(
          QVMessageTool::messagesDestoryConversationWithID, partnerID,
          [this, partnerID, askedRow, askedVersion](int, const net::HeaderFields&,
                                                    std::shared_ptr<QVModel> result) {
            QVHUD::showSuccessWithStatus(result ? result->msg.value_or(QString()) : QString());
            removeConversation(partnerID, askedRow, askedVersion);
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            QVMessageErrors::showDeleteErrorCode(status);
          },
          nullptr);
}

void QVMessageListViewController::removeConversation(qint64 partnerID, std::optional<int> askedRow,
                                                     unsigned askedVersion) {
  std::optional<int> row;
  const auto holds = [&](int index) {
    const auto conversation = conversationAt(index);
    return conversation && partnerIdOf(*conversation) == partnerID;
  };
  if (askedRow && askedVersion == listVersion_ && holds(*askedRow)) {
    row = askedRow;
  } else {
    for (int index = 0; index < static_cast<int>(messages_.size()); ++index) {
      if (holds(index)) {
        row = index;
        break;
      }
    }
  }
  if (!row || !views_.table) return;
  ui::TableView& table = *views_.table;
  table.beginUpdates();
  messages_.erase(messages_.begin() + *row);
  table.deleteRowsAtIndexPaths({ui::IndexPath{0, *row}}, ui::TableViewRowAnimation::Fade);
  table.endUpdates();
}
