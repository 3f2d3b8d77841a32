#include "app/messages/QVMessageCenterViewController.h"

#include "app/api/QVMessage.h"
#include "app/api/QVUserTool.h"
#include "app/base/MsgCalculate.h"
#include "app/base/QVCustomerChat.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/messages/QVMessageCategoryCell.h"
#include "app/messages/QVMessageListViewController.h"
#include "app/messages/QVMessageViewController.h"
#include "app/messages/QVSubscribePricesViewController.h"
#include "app/messages/QVSystemMessageListViewController.h"
#include "app/session/QVLogin.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/constraint.h"

namespace {

void setEnterMQ(bool open) {
  auto& defaults = rt::UserDefaults::standard();
  defaults.setBool(QVCustomerChat::kEnterMQ, open);
  defaults.synchronize();
}

// What opening a category takes off the unread count: its unread messages, none when the
// count is missing or negative.
qint64 unreadOf(const QVMessage& category) {
  return std::max<qint64>(category.unread_count.value_or(0), 0);
}

}  // namespace

QVMessageCenterViewController::QVMessageCenterViewController() = default;

QVMessageCenterViewController::~QVMessageCenterViewController() = default;

void QVMessageCenterViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  const QColor background = QVTool::colorWithHexString(QStringLiteral("f5f5f5"));
  view()->setBackgroundColor(background);
  setTitle(QStringLiteral("消息中心"));
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));

  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Grouped);
  const auto self = std::static_pointer_cast<QVMessageCenterViewController>(shared_from_this());
  table->setBackgroundColor(background);
  table->setRowHeight(84);
  table->setDataSource(self);
  table->setDelegate(self);
  view()->addSubview(table);
  table->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  tableView_ = table;

  QVBind::notification(QVNotes::LoginStateChange, this,
                       &QVMessageCenterViewController::loginStateDidChange);
}

void QVMessageCenterViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  loadData();
  setEnterMQ(false);
}

// --- Data

void QVMessageCenterViewController::loadData() {
  if (QVLogin::isLoginState()) loadCategories();
  loadChatMessages();
}

void QVMessageCenterViewController::loadCategories() {
  const unsigned signIn = signIn_;
  kit_.request(Load::Categories)
      .send(
          QVUserTool::userMessagesWithSuccess,
          [this, signIn](int, const net::HeaderFields&, std::shared_ptr<QVMessages> result) {
            if (signIn != signIn_ || !result) return;
            messages_ = std::move(result);
            if (const auto table = tableView()) table->reloadData();
          },
          nullptr, nullptr);
}

void QVMessageCenterViewController::loadChatMessages() {
  const unsigned load = ++chatLoad_;
  const std::weak_ptr<QVMessageCenterViewController> weak =
      std::static_pointer_cast<QVMessageCenterViewController>(shared_from_this());
  const auto current = [weak, load]() -> std::shared_ptr<QVMessageCenterViewController> {
    auto self = weak.lock();
    return self && self->chatLoad_ == load ? self : nullptr;
  };
  svc::Chat::shared().getUnreadMessages(
      [current](const std::vector<svc::ChatMessage>& unread, const std::optional<svc::ChatError>&) {
        const auto self = current();
        if (!self) return;
        if (!unread.empty()) {
          self->showChatMessages(unread, true);
          return;
        }
        svc::Chat::shared().getServerHistoryMessages(
            rt::clock().wallTime(), 1,
            [current](const std::vector<svc::ChatMessage>& earlier,
                      const std::optional<svc::ChatError>& error) {
              const auto self = current();
              if (self && !error) self->showChatMessages(earlier, false);
            });
      });
}

void QVMessageCenterViewController::showChatMessages(std::vector<svc::ChatMessage> messages,
                                                     bool unRead) {
  mqMessages_ = std::move(messages);
  unRead_ = unRead;
  if (const auto table = tableView()) table->reloadData();
}

void QVMessageCenterViewController::loginStateDidChange() {
  ++signIn_;
  messages_.reset();
  if (const auto table = tableView()) table->reloadData();
}

std::shared_ptr<QVMessage> QVMessageCenterViewController::categoryAt(int row) const {
  if (!messages_ || row < 1 || row > static_cast<int>(messages_->messages.size())) return nullptr;
  return messages_->messages[static_cast<std::size_t>(row - 1)];
}

// --- Rows

int QVMessageCenterViewController::numberOfRowsInSection(ui::TableView&, int) {
  return 1 + (messages_ ? static_cast<int>(messages_->messages.size()) : 0);
}

std::shared_ptr<ui::TableViewCell> QVMessageCenterViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVMessageCategoryCell::cellWithTableView(tableView);
  if (path.row == 0) {
    cell->setMQMessages(mqMessages_, unRead_);
  } else if (const auto category = categoryAt(path.row)) {
    cell->setMessage(*category);
  }
  return cell;
}

double QVMessageCenterViewController::heightForHeaderInSection(ui::TableView&, int) {
  return 10;
}

void QVMessageCenterViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                            const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  if (path.row == 0) {
    openChat();
  } else if (const auto category = categoryAt(path.row)) {
    openCategory(*category);
  }
}

// --- Actions

void QVMessageCenterViewController::openChat() {
  setEnterMQ(true);
  const qint64 unread = unRead_ ? static_cast<qint64>(mqMessages_.size()) : 0;
  QVCustomerChat::pushChat(*this, -unread);
}

void QVMessageCenterViewController::openCategory(const QVMessage& category) {
  const QString key = category.category.value_or(QString());
  std::shared_ptr<ui::ViewController> screen;
  std::optional<qint64> change = -unreadOf(category);
  if (key == QLatin1String("order")) {
    screen = ui::ViewController::create<QVMessageViewController>();
  } else if (key == QLatin1String("message")) {
    auto list = ui::ViewController::create<QVMessageListViewController>();
    list->setUnRead(unreadOf(category));
    list->setContent(category.content);
    screen = std::move(list);
    change.reset();  // the list takes its count off when its conversation is opened
  } else if (key == QLatin1String("notification")) {
    screen = ui::ViewController::create<QVSystemMessageListViewController>();
  } else if (key == QLatin1String("subscribe")) {
    screen = ui::ViewController::create<QVSubscribePricesViewController>();
  } else {
    return;
  }
  screen->setTitle(QVMessageCategoryCell::titleForCategory(key));
  UIViewControllerPush::push(*this, std::move(screen), true);
  if (change) MsgCalculate::updateMessageCount(*change);
}
