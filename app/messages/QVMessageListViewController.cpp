/*
 * Adds to the paged list what is particular to conversations: drawing a row, opening its chat and
 * deleting it. The base class fills rows_ page by page, and rows are read through rowAt, so an
 * index outside them does nothing. A delete passes through three methods: commitEditingStyle notes
 * the row, deleteChatWithID sends the request, and removeConversation takes the row out after
 * success. Since pages may arrive in between, listVersion_ tells the last step whether the noted
 * row may still be used.
 */
#include "app/messages/QVMessageListViewController.h"

#include "app/api/QVMessageTool.h"
#include "app/base/MsgCalculate.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVHUD.h"
#include "app/messages/QVChatViewController.h"
#include "app/messages/QVMessageErrors.h"
#include "app/messages/QVMessageListCell.h"

namespace {

const QString kCellIdentifier = QStringLiteral("MessageCellID");

// Either the participant or its id may be missing; both cases give nullopt.
std::optional<qint64> partnerIdOf(const QVMessage& conversation) {
  return conversation.participant ? conversation.participant->id : std::nullopt;
}

}  // namespace

QVMessageListViewController::QVMessageListViewController()
    : QVMessagePagedList(
          [](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
             auto completion) {
            QVMessageTool::messagesWithPage(page, perPage, offset, std::move(success),
                                            std::move(failure), std::move(completion));
          },
          &QVMessages::messages, QVMessageErrors::showConversationsErrorCode,
          QStringLiteral("还没有私信哦!")) {}

QVMessageListViewController::~QVMessageListViewController() = default;

// --- Rows

std::shared_ptr<ui::TableViewCell> QVMessageListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<QVMessageListCell>(
      tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  // Null when the table has no cell to reuse or the one it gives is of another class.
  if (!cell) {
    cell = ui::View::create<QVMessageListCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
  }
  if (const auto conversation = rowAt(path.row)) cell->fillCellWithMessage(*conversation);
  return cell;
}

void QVMessageListViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                          const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  const auto conversation = rowAt(path.row);
  if (!conversation || !partnerIdOf(*conversation)) return;
  auto chat = ui::ViewController::create<QVChatViewController>();
  chat->setUser(conversation->participant);
  UIViewControllerPush::push(*this, std::move(chat), true);
  calculateMsgCount(*conversation);
}

// The handed-over count is matched by text, as no id comes with it; a missing text on either side
// matches nothing. With a count of 3 the first match changes the counter by -3, and zeroing makes
// later matches change it by 0.
void QVMessageListViewController::calculateMsgCount(const QVMessage& conversation) {
  if (!content_ || !conversation.content || *conversation.content != *content_) return;
  MsgCalculate::updateMessageCount(-unRead_);
  unRead_ = 0;
}

// --- Deleting

bool QVMessageListViewController::canEditRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  const auto conversation = rowAt(path.row);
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
  const auto conversation = rowAt(path.row);
  const auto partner = conversation ? partnerIdOf(*conversation) : std::nullopt;
  if (!partner) return;
  deleteIndexPath_ = path.row;
  deleteChatWithID(*partner);
}

void QVMessageListViewController::deleteChatWithID(qint64 partnerID) {
  // insert reports false for an id already in the set, which stops a second request; the finally
  // step removes the id, so the delete can be tried again after a failure.
  if (!deleting_.insert(partnerID).second) return;
  // Copied now, because another swipe or a new page may change both members before the answer
  // comes.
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

// Prefers the noted row, which matters if a partner appears twice, but only when no page was shown
// since and the row still holds that partner. Otherwise the first row with the id goes. If rows 2
// and 5 are both being deleted and row 2 goes first, the conversation noted at 5 now sits at 4;
// the check at 5 fails and the search finds 4.
void QVMessageListViewController::removeConversation(qint64 partnerID, std::optional<int> askedRow,
                                                     unsigned askedVersion) {
  std::optional<int> row;
  const auto holds = [&](int index) {
    const auto conversation = rowAt(index);
    return conversation && partnerIdOf(*conversation) == partnerID;
  };
  if (askedRow && askedVersion == listVersion_ && holds(*askedRow)) {
    row = askedRow;
  } else {
    for (int index = 0; index < static_cast<int>(rows_.size()); ++index) {
      if (holds(index)) {
        row = index;
        break;
      }
    }
  }
  // No row is left to remove when a reload already came without the conversation.
  if (!row || !views_.table) return;
  ui::TableView& table = *views_.table;
  // rows_ must lose the same row as the table within one update, since the table takes its row
  // count from rows_.
  table.beginUpdates();
  rows_.erase(rows_.begin() + *row);
  table.deleteRowsAtIndexPaths({ui::IndexPath{0, *row}}, ui::TableViewRowAnimation::Fade);
  table.endUpdates();
}
