/*
 * Builds a card of text fields over a window and turns what is typed there into one answer.
 * install() makes show() the way questions arrive, and show() creates the sheet and hands it the
 * answer callback. Edits run updateConfirm(), whose result on the right button decides whether
 * confirm() may go on. Both confirm() and cancel() end in finish(), which gives up answer_ before
 * calling it, so the callback runs at most once.
 */
#include "platform/services/screens/social_sign_in_sheet.h"

#include "platform/graphics/font.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/window.h"

namespace svc {
namespace {

constexpr double kCardWidth = 290;
constexpr double kPadding = SheetCard::kPadding;
constexpr double kFieldHeight = 36;
constexpr double kGap = 8;

}  // namespace

void SocialSignInSheet::install() {
  SocialSignIn::shared().setAsker([](const QString& platformName, SocialSignIn::Answer answer) {
    show(platformName, std::move(answer));
  });
}

std::shared_ptr<SocialSignInSheet> SocialSignInSheet::show(const QString& platformName,
                                                           SocialSignIn::Answer answer) {
  const auto window = SheetCard::windowToAskIn(QStringLiteral("social sign-in"));
  if (!window) {
    // The caller still gets its answer when there is no window; otherwise its sign-in would wait
    // for ever.
    if (answer) answer(std::nullopt);
    return nullptr;
  }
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
  // Neither the weak target nor the bare `this` in the handler owns the sheet, so its fields do
  // not keep it alive in a cycle.
  field->addTarget(weak_from_this(), ui::ControlEvent::EditingChanged,
                   [this](ui::Control&, const ui::Event*) { updateConfirm(); });
  sheet_.card()->addSubview(field);
  return field;
}

void SocialSignInSheet::initialize() {
  // The targets below use weak_from_this(), which is empty inside a constructor, so this set-up
  // has to come after construction.
  sheet_ = SheetCard(
      *this, QStringLiteral("使用%1账号登录").arg(SocialSignIn::displayName(platformName_)),
      QStringLiteral("取消"), Qt::darkGray, QStringLiteral("确认"), QColor(0x1a, 0x7c, 0xd9));

  userId_ = addField(QStringLiteral("用户ID"));
  // unionId_ stays null for the other platforms, and layout, validation and confirm() each test
  // for that.
  if (needsUnionId()) unionId_ = addField(QStringLiteral("UnionID"));
  userName_ = addField(QStringLiteral("用户名"));
  avatar_ = addField(QStringLiteral("头像地址"));
  avatar_->setKeyboardType(ui::KeyboardType::Url);

  sheet_.leftButton()->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                                 [this](ui::Control&, const ui::Event*) { cancel(); });
  sheet_.rightButton()->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                                  [this](ui::Control&, const ui::Event*) { confirm(); });
  updateConfirm();
}

void SocialSignInSheet::layoutSubviews() {
  const QRectF area = bounds();
  double y = sheet_.layoutTop(area, kCardWidth);
  const double inner = sheet_.width() - 2 * kPadding;
  // Each field moves y down by 36 + 8 = 44. With the union id that makes 4 * 44 + 8 = 184 down to
  // the foot, without it 3 * 44 + 8 = 140.
  for (const auto& field : {userId_, unionId_, userName_, avatar_}) {
    if (!field) continue;
    field->setFrame(QRectF(kPadding, y, inner, kFieldHeight));
    y += kFieldHeight + kGap;
  }
  y += kGap;
  sheet_.layoutFoot(area, y);
}

void SocialSignInSheet::updateConfirm() {
  // Text is trimmed as in confirm(), so a user id of blanks counts as empty.
  const bool filled =
      !userId_->text().trimmed().isEmpty() && (!unionId_ || !unionId_->text().trimmed().isEmpty());
  sheet_.rightButton()->setEnabled(filled);
}

void SocialSignInSheet::confirm() {
  // confirm() is public and can be called without a tap, so the button's state is checked here
  // too.
  if (!sheet_.rightButton()->isEnabled()) return;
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
  // A moved-from std::function has no specified state; clearing it makes a second finish() find
  // nothing to call.
  answer_ = nullptr;
  removeFromSuperview();
  if (answer) answer(std::move(account));
}

}  // namespace svc
