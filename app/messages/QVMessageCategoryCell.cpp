#include "app/messages/QVMessageCategoryCell.h"

#include "app/api/QVMessage.h"
#include "app/base/QVUnreadBadge.h"
#include "app/core/NSDateHelp.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

struct Category {
  const char* key;
  const char* icon;
  const char* title;
};

constexpr Category kCategories[] = {
    {"order", "news_ico_tra", "交易消息"},
    {"message", "news_ico_let", "我的私信"},
    {"notification", "news_ico_noc", "系统消息"},
    {"subscribe", "news_ico_mon", "报价提醒"},
};

const Category* findCategory(const QString& key) {
  for (const Category& category : kCategories)
    if (key == QLatin1String(category.key)) return &category;
  return nullptr;
}

std::shared_ptr<ui::Label> makeLabel(ui::View& parent, double fontSize, const char* color) {
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::system(fontSize));
  label->setTextColor(QVTool::colorWithHexString(QString::fromLatin1(color)));
  label->setBackgroundColor(Qt::transparent);
  parent.addSubview(label);
  return label;
}

}  // namespace

std::shared_ptr<QVMessageCategoryCell> QVMessageCategoryCell::cellWithTableView(
    ui::TableView& tableView) {
  if (auto free = std::dynamic_pointer_cast<QVMessageCategoryCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  return ui::View::create<QVMessageCategoryCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
}

QVMessageCategoryCell::QVMessageCategoryCell(ui::TableViewCellStyle style,
                                             const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVMessageCategoryCell::~QVMessageCategoryCell() = default;

void QVMessageCategoryCell::initialize() {
  ui::TableViewCell::initialize();
  ui::View& content = *contentView();

  auto iconView = ui::View::create<ui::ImageView>();
  iconView->setContentMode(ui::ContentMode::Center);
  content.addSubview(iconView);
  iconView->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(15);
    make.centerY().equalTo(0);
  });
  iconView_ = iconView;

  auto title = makeLabel(content, 17, "#333333");
  title->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(*iconView, ui::LayoutAttribute::Right).offset(15);
    make.bottom().equalTo(content, ui::LayoutAttribute::CenterY);
  });
  titleLabel_ = title;

  auto subtitle = makeLabel(content, 14, "#666666");
  const double width = rt::Device::current().screenSize().width() - 122.5;
  subtitle->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(*iconView, ui::LayoutAttribute::Right).offset(15);
    make.top().equalTo(content, ui::LayoutAttribute::CenterY).offset(6);
    make.width().equalTo(width);
  });
  subTitleLabel_ = subtitle;

  auto time = makeLabel(content, 14, "#999999");
  time->makeConstraints([](ui::ConstraintMaker& make) {
    make.right().equalTo(-15);
    make.top().equalTo(19);
  });
  timeLabel_ = time;

  auto popView = ui::View::create<ui::ImageView>();
  popView->setHidden(true);
  content.addSubview(popView);
  popView->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(47);
    make.top().equalTo(13);
  });
  popView_ = popView;

  auto count = makeLabel(content, 12, "#ffffff");
  count->setHidden(true);
  count->makeConstraints([&](ui::ConstraintMaker& make) { make.center().equalTo(*popView); });
  unReadLabel_ = count;
}

const gfx::Image& QVMessageCategoryCell::icon(const QString& name) {
  auto found = icons_.find(name);
  if (found == icons_.end()) found = icons_.emplace(name, gfx::Image::named(name)).first;
  return found->second;
}

QString QVMessageCategoryCell::titleForCategory(const QString& category) {
  const Category* found = findCategory(category);
  return found ? QString::fromUtf8(found->title) : QString();
}

std::optional<QString> QVMessageCategoryCell::chatSubtitle(const svc::ChatMessage& message) {
  switch (message.contentType) {
    case 0:
    case 4:
      return message.content;
    case 1:
      return QStringLiteral("[图片]");
    case 2:
      return QStringLiteral("[语音]");
    case 3:
      return QStringLiteral("[文件]");
    case 5:
      return QStringLiteral("[图文]");
    default:
      return std::nullopt;
  }
}

void QVMessageCategoryCell::setMQMessages(const std::vector<svc::ChatMessage>& messages,
                                          bool unRead) {
  iconView()->setImage(icon(QStringLiteral("news_ico_cus")));
  titleLabel()->setText(QStringLiteral("在线客服"));
  if (messages.empty()) {
    subTitleLabel()->setText(QString());
    showBadge(0);
    showTime(QString());
    return;
  }
  const svc::ChatMessage& shown = messages.back();
  if (const auto subtitle = chatSubtitle(shown)) subTitleLabel()->setText(*subtitle);
  showTime(NSDateHelp::time(shown.createdOn));
  showBadge(unRead ? static_cast<qint64>(messages.size()) : 0);
}

void QVMessageCategoryCell::setMessage(const QVMessage& message) {
  if (const Category* category = findCategory(message.category.value_or(QString()))) {
    iconView()->setImage(icon(QString::fromLatin1(category->icon)));
    titleLabel()->setText(QString::fromUtf8(category->title));
  }
  showBadge(message.unread_count.value_or(0));
  subTitleLabel()->setText(message.content.value_or(QString()));
  showTime(message.created_at ? NSDateHelp::time(QVTool::dateWithString(*message.created_at))
                              : QString());
}

void QVMessageCategoryCell::showBadge(qint64 count) {
  const QVUnreadBadge badge = QVUnreadBadge::forCount(count);
  const auto popView = this->popView();
  const auto label = unReadLabel();
  label->setText(badge.text);
  label->setHidden(!badge.shown());
  popView->setHidden(!badge.shown());
  if (badge.shown())
    popView->setImage(
        icon(badge.image(QStringLiteral("news_ico_di_01"), QStringLiteral("news_ico_di_02"))));
}

void QVMessageCategoryCell::showTime(const QString& text) {
  const auto time = timeLabel();
  time->setText(text);
  time->setHidden(text.isEmpty());
}
