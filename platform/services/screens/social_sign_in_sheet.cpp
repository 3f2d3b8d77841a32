#include "platform/services/screens/social_sign_in_sheet.h"

#include "platform/graphics/font.h"
#include "platform/runtime/log.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"

namespace svc {
namespace {

constexpr double kCardWidth = 290;
constexpr double kCardTop = 80;
constexpr double kPadding = 15;
constexpr double kTitleHeight = 44;
constexpr double kFieldHeight = 36;
constexpr double kGap = 8;
constexpr double kButtonHeight = 44;

std::shared_ptr<ui::Button> makeButton(const QString& title, const QColor& color) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitle(title, ui::ControlState::Normal);
  button->setTitleColor(color, ui::ControlState::Normal);
  button->setTitleColor(Qt::lightGray, ui::ControlState::Disabled);
  button->titleLabel()->setFont(gfx::Font::system(16));
  return button;
}

}  // namespace

void SocialSignInSheet::install() {
  SocialSignIn::shared().setAsker([](const QString& platformName, SocialSignIn::Answer answer) {
    show(platformName, std::move(answer));
  });
}

std::shared_ptr<SocialSignInSheet> SocialSignInSheet::show(const QString& platformName,
                                                           SocialSignIn::Answer answer) {
  const auto window = ui::Application::shared().keyWindow();
  if (!window) {
    rt::logWarning(QStringLiteral("social sign-in: no window to ask in"));
    if (answer) answer(std::nullopt);
    return nullptr;
  }
  window->endEditing(true);
  auto sheet = ui::View::create<SocialSignInSheet>(platformName, std::move(answer));
  sheet->setFrame(window->bounds());
  window->addSubview(sheet);
  return sheet;
}

SocialSignInSheet::SocialSignInSheet(QString platformName, SocialSignIn::Answer answer)
    : platformName_(std::move(platformName)), answer_(std::move(answer)) {}

bool SocialSignInSheet::needsUnionId() const {
  return platformName_ == SocialSignIn::kWeChat;
}

std::shared_ptr<ui::TextField> SocialSignInSheet::addField(const QString& placeholder) {
  auto field = ui::View::create<ui::TextField>();
  field->setPlaceholder(placeholder);
  field->setFont(gfx::Font::system(14));
  field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
  field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  field->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
  field->addTarget(weak_from_this(), ui::ControlEvent::EditingChanged,
                   [this](ui::Control&, const ui::Event*) { updateConfirm(); });
  card_->addSubview(field);
  return field;
}

void SocialSignInSheet::initialize() {
  setBackgroundColor(QColor(0, 0, 0, 128));
  card_ = ui::View::create<ui::View>();
  card_->setBackgroundColor(Qt::white);
  card_->layer().setCornerRadius(8);
  card_->setClipsToBounds(true);
  addSubview(card_);

  title_ = ui::View::create<ui::Label>();
  title_->setText(QStringLiteral("使用%1账号登录").arg(SocialSignIn::displayName(platformName_)));
  title_->setFont(gfx::Font::bold(16));
  title_->setTextAlignment(gfx::TextAlignment::Center);
  card_->addSubview(title_);

  userId_ = addField(QStringLiteral("用户ID"));
  if (needsUnionId()) unionId_ = addField(QStringLiteral("UnionID"));
  userName_ = addField(QStringLiteral("用户名"));
  avatar_ = addField(QStringLiteral("头像地址"));
  avatar_->setKeyboardType(ui::KeyboardType::Url);

  cancel_ = makeButton(QStringLiteral("取消"), Qt::darkGray);
  cancel_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                     [this](ui::Control&, const ui::Event*) { cancel(); });
  card_->addSubview(cancel_);
  confirm_ = makeButton(QStringLiteral("确认"), QColor(0x1a, 0x7c, 0xd9));
  confirm_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                      [this](ui::Control&, const ui::Event*) { confirm(); });
  card_->addSubview(confirm_);
  updateConfirm();
}

void SocialSignInSheet::layoutSubviews() {
  const QRectF area = bounds();
  const double width = std::min(kCardWidth, area.width() - 2 * kPadding);
  const double inner = width - 2 * kPadding;
  double y = 0;
  title_->setFrame(QRectF(kPadding, y, inner, kTitleHeight));
  y += kTitleHeight;
  for (const auto& field : {userId_, unionId_, userName_, avatar_}) {
    if (!field) continue;
    field->setFrame(QRectF(kPadding, y, inner, kFieldHeight));
    y += kFieldHeight + kGap;
  }
  y += kGap;
  cancel_->setFrame(QRectF(0, y, width / 2, kButtonHeight));
  confirm_->setFrame(QRectF(width / 2, y, width / 2, kButtonHeight));
  y += kButtonHeight;
  card_->setFrame(QRectF((area.width() - width) / 2, kCardTop, width, y));
}

void SocialSignInSheet::updateConfirm() {
  const bool filled =
      !userId_->text().trimmed().isEmpty() && (!unionId_ || !unionId_->text().trimmed().isEmpty());
  confirm_->setEnabled(filled);
}

void SocialSignInSheet::confirm() {
  if (!confirm_->isEnabled()) return;
  SocialAccount account;
  account.usid = userId_->text().trimmed();
  if (unionId_) account.unionId = unionId_->text().trimmed();
  account.userName = userName_->text().trimmed();
  account.iconURL = avatar_->text().trimmed();
  finish(account);
}

void SocialSignInSheet::cancel() {
  finish(std::nullopt);
}

void SocialSignInSheet::finish(std::optional<SocialAccount> account) {
  endEditing(true);
  // Keeps the sheet alive while it leaves the window and answers.
  const auto self = shared_from_this();
  auto answer = std::move(answer_);
  answer_ = nullptr;
  removeFromSuperview();
  if (answer) answer(std::move(account));
}

}  // namespace svc
