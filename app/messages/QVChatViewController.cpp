/*
 * Shows a conversation with one partner as bubbles and sends what is typed below it. `viewDidLoad`
 * builds the table and the input bar and then requests the messages; the answer fills `messages_`
 * and, index for index, the row heights in `heights_`, and the table's callbacks read both. A
 * successful send empties the input and requests the conversation again instead of adding a row
 * itself. The table's bottom edge depends on the input's height and on the keyboard's, so the text
 * and keyboard handlers both move it, sharing `isShow_` and `keyboardSize_`.
 */
#include "app/messages/QVChatViewController.h"

#include <algorithm>
#include <cmath>

#include "app/api/QVMessage.h"
#include "app/api/QVMessageTool.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/NSStringMatch.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/messages/QVChatCell.h"
#include "app/messages/QVMessageErrors.h"
#include "app/signin/QVSignInFlow.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/runtime/notification_center.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/keyboard.h"

namespace {

const QString kCellIdentifier = QStringLiteral("MessageCellID");
// Between the input and the bar's edges, above and below together (the bar of a 32-point
// input is 44 high).
constexpr double kBarPadding = 12;

const QColor& chatBackground() {
  static const QColor background(235, 235, 235);
  return background;
}

const QColor& systemGrey() {
  static const QColor grey(0x8e, 0x8e, 0x93);
  return grey;
}

}  // namespace

QVChatViewController::QVChatViewController() = default;

QVChatViewController::~QVChatViewController() = default;

void QVChatViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  // Only a presented chat gets its own closing button; otherwise the left bar item is left as it
  // is.
  if (isPresent_) {
    navigationItem()->setLeftBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("chanel"), QString(), this, &QVChatViewController::dismissVC));
  }
  isShow_ = false;
  // The weak reference keeps this registration from owning the controller, while the handler
  // itself works on a plain `this`.
  rt::NotificationCenter::defaultCenter().addObserver(
      weak_from_this(), ui::KeyboardNotification::WillShow, nullptr,
      [this](const rt::Notification& notification) { keyboardWasShown(notification); });

  view()->setBackgroundColor(chatBackground());
  setTitle(user_ ? user_->name.value_or(QString()) : QString());
  setAutomaticallyAdjustsScrollViewInsets(false);
  setupTable();
  setupInputBar();

  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  QVBind::gesture(*tap, this, &QVChatViewController::hideKeyboard);
  view()->addGestureRecognizer(tap);

  // Comes last because the answer reloads and scrolls the table and resizes the input, so both
  // must exist by then.
  getMessageListData();
}

void QVChatViewController::setupTable() {
  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  // shared_from_this needs a controller already owned by a shared_ptr, so this setup cannot move
  // into the constructor.
  const auto self = std::static_pointer_cast<QVChatViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setShowsVerticalScrollIndicator(false);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setBackgroundColor(chatBackground());
  // Room below the last bubble.
  auto footer =
      ui::View::create<ui::View>(QRectF(0, 0, rt::Device::current().screenSize().width(), 20));
  footer->setBackgroundColor(Qt::transparent);
  table->setTableFooterView(footer);
  view()->addSubview(table);
  // The bottom constraint made here is the one that the input's growth and the keyboard update
  // later; the top and sides stay fixed.
  table->makeConstraints([](ui::ConstraintMaker& make) {
    make.top().left().right().equalTo(0);
    make.bottom().equalTo(-kBarHeight);
  });
  tableView_ = table;
}

void QVChatViewController::setupInputBar() {
  // One point wider than the view on both sides and two below it: only its top border shows.
  auto bar = ui::View::create<ui::View>();
  bar->setBackgroundColor(chatBackground());
  bar->layer().setBorderWidth(1);
  bar->layer().setBorderColor(systemGrey());
  view()->addSubview(bar);
  bar->makeConstraints([](ui::ConstraintMaker& make) {
    make.height().equalTo(kBarHeight);
    make.left().equalTo(-1);
    make.right().equalTo(1);
    make.bottom().equalTo(2);
  });
  bottomView_ = bar;

  auto input = ui::View::create<ui::TextView>();
  input->setBackgroundColor(Qt::white);
  input->setFont(gfx::Font::system(16));
  input->layer().setCornerRadius(5);
  input->layer().setBorderWidth(0.5);
  input->layer().setBorderColor(systemGrey());
  input->setClipsToBounds(true);
  input->setReturnKeyType(ui::ReturnKeyType::Send);
  input->setDelegate(std::static_pointer_cast<QVChatViewController>(shared_from_this()));
  bar->addSubview(input);
  // Centred in a bar that is kBarPadding taller, the input keeps 6 points free above and below at
  // whatever height it has.
  input->makeConstraints([](ui::ConstraintMaker& make) {
    make.height().equalTo(kInputHeight);
    make.centerY().equalTo(0);
    make.left().equalTo(10);
    make.right().equalTo(-10);
  });
  textView_ = input;
  // The starting value for `updateInputHeight`, which takes the first growth as the difference
  // from this height.
  textViewSize_ = QSizeF(0, kInputHeight);
}

void QVChatViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("私信界面"));
}

// --- Data

void QVChatViewController::getMessageListData() {
  // Without a partner id there is nothing to ask for, and the table stays empty.
  if (!user_ || !user_->id) return;
  kit_.request(Load::Conversation)
      .progress()
      .send(
          QVMessageTool::messagesConversationWithFriendID, *user_->id,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVMessages> conversation) {
            if (conversation) showConversation(*conversation);
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            // Only the message is shown; rows from an earlier answer stay in place.
            QVMessageErrors::showConversationErrorCode(status);
          },
          nullptr);
}

void QVChatViewController::showConversation(QVMessages& conversation) {
  // The server sends the newest first; the chat shows it at the bottom.
  messages_.assign(conversation.messages.rbegin(), conversation.messages.rend());
  // Heights are measured once per answer, so the table can ask for them often at little cost. A
  // null message is measured as an empty text rather than skipped, which keeps the indexes of
  // `heights_` and `messages_` the same.
  heights_.clear();
  heights_.reserve(messages_.size());
  for (const auto& message : messages_)
    heights_.push_back(
        QVChatCell::heightForContent(message ? message->content.value_or(QString()) : QString()));
  const auto table = tableView();
  table->reloadData();
  if (messages_.empty()) return;
  scrollToNewest(true);
  setInputHeight(kInputHeight);
}

void QVChatViewController::scrollToNewest(bool animated) {
  const auto table = tableView();
  if (!table || messages_.empty()) return;
  // Applies pending constraint changes first, so that the scroll is worked out for the table's
  // present height. With 5 messages the target is row 4.
  view()->layoutIfNeeded();
  table->scrollToRowAtIndexPath(ui::IndexPath{0, static_cast<int>(messages_.size()) - 1},
                                ui::TableViewScrollPosition::Bottom, animated);
}

// --- Sending

bool QVChatViewController::textViewShouldChangeTextInRange(ui::TextView& view, gfx::Range,
                                                           const QString& replacementText) {
  // Only a replacement that is exactly one line break, as the send key produces, starts sending; a
  // pasted text with line breaks among other characters is inserted normally.
  if (replacementText != QStringLiteral("\n")) return true;
  if (user_ && user_->id) sendMessageWithID(*user_->id, view.text());
  // Refusing the change keeps the line break itself out of the text.
  return false;
}

void QVChatViewController::sendMessageWithID(qint64 partnerID, const QString& content) {
  // One message at a time: pressing send again before the request has finished does nothing.
  if (sending_) return;
  // Trimming serves only this check; a text with other content is sent with its outer spaces.
  if (content.trimmed().isEmpty()) {
    QVHUD::showErrorWithStatus(QStringLiteral("发送内容不能为空"));
    return;
  }
  if (NSStringMatch::stringContainsEmoji(content)) {
    QVHUD::showErrorWithStatus(QStringLiteral("暂不支持Emoji表情"));
    return;
  }
  // Set after the checks, so a refused text does not block the next attempt; `finally` clears it
  // again.
  sending_ = true;
  kit_.request()
      .progress(QStringLiteral("正在发送..."))
      .finally([this] { sending_ = false; })
      .send(
          QVMessageTool::messagesTo, partnerID, content,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVMessageModel>) {
            // The text is cleared only on success, so after a failure it is still there to be sent
            // again. The height follows by a direct call, which does not rely on the delegate
            // being told of a text set in code.
            textView()->setText(QString());
            updateInputHeight();
            getMessageListData();
          },
          [this](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
                 const net::Error&) { sendFailed(status, error); },
          nullptr);
}

void QVChatViewController::sendFailed(int status, const std::shared_ptr<QVError>& error) {
  // The chat's own wording for a status comes first; the general failure text is the fallback, and
  // an empty one shows nothing.
  if (QVMessageErrors::showSendErrorCode(status)) return;
  const QString text = QVSignInFlow::failureText(status, error);
  if (!text.isEmpty()) QVHUD::showErrorWithStatus(text);
}

// --- The input's growth and the keyboard

void QVChatViewController::textViewDidChange(ui::TextView&) {
  updateInputHeight();
}

// Fits input, bar and table to the text. If the content grows from 32 to 50 with a keyboard of
// 216, the input becomes 50, the bar 62, the table ends 278 above the view's bottom and its
// content moves up by 18. A shrinking text gives a negative change and takes the same path.
void QVChatViewController::updateInputHeight() {
  const auto input = textView();
  const QSizeF content = input->contentSize();
  const double height = content.height();
  // Beyond the maximum the input keeps its last height and the text scrolls inside it.
  // `textViewSize_` is left alone too, so the next change is counted from the last height accepted
  // here.
  if (height > kMaxInputHeight) return;
  const double change = height - textViewSize_.height();
  setInputHeight(height);
  const double keyboard = isShow_ ? keyboardSize_.height() : 0;
  const auto table = tableView();
  table->updateConstraints([&](ui::ConstraintMaker& make) {
    make.bottom().equalTo(-(height + kBarPadding + keyboard));
  });
  // The conversation's bottom stays where it was on screen.
  view()->layoutIfNeeded();
  // The offset limits are read after the layout, so they belong to the table's new height. The
  // inner max is needed because std::clamp requires its upper bound not to lie below the lower
  // one, which could happen with a conversation shorter than the table.
  const double y =
      std::clamp(table->contentOffset().y() + change, table->minimumContentOffset().y(),
                 std::max(table->minimumContentOffset().y(), table->maximumContentOffset().y()));
  table->setContentOffset(QPointF(table->contentOffset().x(), y), false);
  // Stored last, since `change` above needs the previous height.
  textViewSize_ = content;
}

// Resizes input and bar together, so the padding between them stays constant. The table is not
// touched; a caller that needs it to follow must move its bottom as well.
void QVChatViewController::setInputHeight(double height) {
  textView()->updateConstraints(
      [height](ui::ConstraintMaker& make) { make.height().equalTo(height); });
  bottomView()->updateConstraints(
      [height](ui::ConstraintMaker& make) { make.height().equalTo(height + kBarPadding); });
}

void QVChatViewController::textViewDidChangeSelection(ui::TextView& input) {
  // Keeps the caret 8 points clear of the input's bottom edge.
  const QRectF caret = input.caretRectForPosition(input.selectedRange().end());
  // A caret rectangle without a finite top cannot give a usable scroll offset.
  if (!std::isfinite(caret.top())) return;
  // For a caret at 60, 20 high, in an input of 50 this gives 60 + 20 - 50 + 8 = 38. A caret that
  // fits gives 0, and the comparison below then leaves the offset alone, as it only ever increases
  // it.
  const double overflow = std::max(0.0, caret.top() + caret.height() - input.frame().height() + 8);
  if (input.contentOffset().y() < overflow)
    input.setContentOffset(QPointF(input.contentOffset().x(), overflow));
}

void QVChatViewController::keyboardWasShown(const rt::Notification& notification) {
  const auto frame =
      rt::userInfoValue<QRectF>(notification.userInfo, ui::KeyboardNotification::FrameEndKey);
  // A notification without an end frame, or one that arrives before the view is loaded, is
  // ignored: the views changed below do not exist until then.
  if (!frame || !isViewLoaded()) return;
  isShow_ = true;
  // Kept for `updateInputHeight`, which needs the keyboard's height when the text changes later.
  keyboardSize_ = frame->size();
  const double keyboard = keyboardSize_.height();
  const double content = textView()->contentSize().height();
  bottomView()->updateConstraints(
      [keyboard](ui::ConstraintMaker& make) { make.bottom().equalTo(-keyboard); });
  // With a keyboard of 216 and a text height of 32 the table ends 260 above the view's bottom,
  // just over the raised bar.
  tableView()->updateConstraints([&](ui::ConstraintMaker& make) {
    make.bottom().equalTo(-(keyboard + kBarPadding + content));
  });
  // Also lays the view out, which puts both new constraints into effect before the scroll.
  scrollToNewest(false);
}

void QVChatViewController::hideKeyboard() {
  // Every tap recognised on the view arrives here, so taps without a keyboard must leave the
  // layout alone.
  if (!isShow_) return;
  isShow_ = false;
  textView()->resignFirstResponder();
  const double content = textView()->contentSize().height();
  // Back to the resting place given in `setupInputBar`, 2 points below the view's edge.
  bottomView()->updateConstraints([](ui::ConstraintMaker& make) { make.bottom().equalTo(2); });
  tableView()->updateConstraints(
      [content](ui::ConstraintMaker& make) { make.bottom().equalTo(-(content + kBarPadding)); });
}

void QVChatViewController::dismissVC() {
  dismissViewControllerAnimated(true);
}

// --- Rows

int QVChatViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(messages_.size());
}

std::shared_ptr<ui::TableViewCell> QVChatViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  // The cast gives null both when no cell is waiting for reuse and when one is of another type;
  // either way a new cell is made.
  auto cell = std::dynamic_pointer_cast<QVChatCell>(
      tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = ui::View::create<QVChatCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  if (path.row >= 0 && path.row < static_cast<int>(messages_.size())) {
    if (const auto& message = messages_[static_cast<std::size_t>(path.row)])
      cell->fillCellViewWithMessage(*message);
  }
  return cell;
}

double QVChatViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  // Answers from the heights measured in `showConversation`; a row outside them gets 0 instead of
  // reading past the end.
  if (path.row < 0 || path.row >= static_cast<int>(heights_.size())) return 0;
  return heights_[static_cast<std::size_t>(path.row)];
}
