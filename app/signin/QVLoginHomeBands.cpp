/*
 * Builds the controls of four login-page bands and computes their frames from each band's own
 * bounds. A band's initialize creates the subviews and sets text, fonts and images; its
 * layoutSubviews then only places them, so it can run again after a size change. Sizes and most
 * gaps are multiplied by the factors from s() and r(), while some margins stay fixed. No handlers
 * are attached here: the controls are public members for the owning screen to wire.
 */
#include "app/signin/QVLoginHomeBands.h"

#include "app/core/QVTool.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/core/widgets/UITextFieldClearButton.h"
#include "app/signin/QVSignInMetrics.h"
#include "app/signin/QVThirdLoginView.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"

namespace {

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

// Fetched on each call, not cached: layoutSubviews works with the value current at layout, while
// font sizes keep the one read in initialize.
double s() {
  return QVSignInMetrics::scale();
}

double r() {
  return QVSignInMetrics::ratio();
}

// The caller adds the field to its band and sets keyboard and return key; the frame comes later
// from placeLine.
std::shared_ptr<ui::TextField> makeInput(const QString& placeholder) {
  auto field = ui::View::create<ui::TextField>();
  gfx::TextAttributes placeholderLook;
  placeholderLook.foregroundColor = hex("#808080");
  field->setAttributedPlaceholder(gfx::AttributedString(placeholder, placeholderLook));
  field->setTextColor(Qt::white);
  field->setFont(gfx::Font::system(16 * s() * r()));
  field->setBackgroundColor(Qt::transparent);
  return field;
}

// Has no frame yet; placeLine makes it 1 point high, whatever the scale.
std::shared_ptr<ui::View> makeRule() {
  auto rule = ui::View::create<ui::View>();
  rule->setBackgroundColor(hex("#808080"));
  return rule;
}

}  // namespace

// --- Header

void QVLoginHomeHeader::initialize() {
  logo = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("quorvex_logo")));
  addSubview(logo);
  browseButton = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  browseButton->setTitle(QStringLiteral("随便逛逛"), ui::ControlState::Normal);
  // Title and font must be set before the label is measured below, because the arrow's shift is
  // that measured width plus 4.
  browseButton->titleLabel()->setFont(gfx::Font::system(16 * r() * s()));
  browseButton->setTitleColor(Qt::white, ui::ControlState::Normal);
  browseButton->setTitleColor(Qt::gray, ui::ControlState::Highlighted);
  const gfx::Image next = gfx::Image::named(QStringLiteral("login_ico_next"));
  browseButton->setImage(next, ui::ControlState::Normal);
  // The arrow after the title: each moved past the other, 4 points apart.
  const double titleWidth = browseButton->titleLabel()->sizeThatFits(QSizeF(0, 0)).width();
  const double imageWidth = next.size().width();
  // Equal and opposite left and right insets move a part without resizing it. With a title 64 wide
  // and an arrow 10 wide, the arrow moves 68 to the right and the title 14 to the left.
  browseButton->setImageEdgeInsets({0, titleWidth + 4, 0, -titleWidth - 4});
  browseButton->setTitleEdgeInsets({0, -imageWidth - 4, 0, imageWidth + 4});
  browseButton->setClipsToBounds(true);
  addSubview(browseButton);
}

void QVLoginHomeHeader::layoutSubviews() {
  const QRectF area = bounds();
  const QSizeF logoSize(86 * s() * r(), 121 * s() * r());
  // Placed from the bottom edge upwards, so extra header height goes above the logo. With both
  // factors 1 and a header 250 high, its top is 250 - 15 - 121 = 114.
  logo->setFrame(QRectF(area.center().x() - logoSize.width() / 2,
                        area.bottom() - 15 * s() - logoSize.height(), logoSize.width(),
                        logoSize.height()));
  const QSizeF browseSize(110 * s() * r(), 18 * s() * r());
  // Anchored to the right edge: in a band 375 wide with both factors 1, x is 375 - 17 - 110 = 248.
  browseButton->setFrame(QRectF(area.right() - 17 * s() * r() - browseSize.width(), 33 * s() * r(),
                                browseSize.width(), browseSize.height()));
}

// --- Row 0

void QVLoginHomeInputs::initialize() {
  userIcon = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("login_ico_user")));
  addSubview(userIcon);
  keyIcon = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("login_ico_key")));
  addSubview(keyIcon);
  userRule = makeRule();
  addSubview(userRule);
  keyRule = makeRule();
  addSubview(keyRule);

  // One image serves as the clear button of both fields.
  const gfx::Image close = gfx::Image::named(QStringLiteral("login_ico_close"));
  userNameTextField = makeInput(QStringLiteral("邮箱/用户名/手机号"));
  userNameTextField->setKeyboardType(ui::KeyboardType::EmailAddress);
  userNameTextField->setReturnKeyType(ui::ReturnKeyType::Next);
  addSubview(userNameTextField);
  UITextFieldClearButton::setClearButtomStyleWithImage(*userNameTextField, close);

  passWordTextField = makeInput(QStringLiteral("密码"));
  passWordTextField->setSecureTextEntry(true);
  passWordTextField->setReturnKeyType(ui::ReturnKeyType::Done);
  passWordTextField->setAutocorrectionType(ui::TextAutocorrectionType::No);
  passWordTextField->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
  addSubview(passWordTextField);
  UITextFieldClearButton::setClearButtomStyleWithImage(*passWordTextField, close);
}

void QVLoginHomeInputs::layoutSubviews() {
  const QRectF area = bounds();
  const double unit = s() * r();
  // Right end of both rules, 27 points in from the edge to match their left start at 27.
  // Horizontal margins in this band are fixed; icon sizes and vertical gaps scale with unit.
  const double ruleRight = area.width() - 27;
  // Lays out one line from the bottom up: the icon first, then the rule below it and the field to
  // its right at the icon's height. With unit 1 and width 375, the name icon spans 45 to 66, its
  // field starts at 86 and is 348 - 10 - 86 = 252 wide.
  const auto placeLine = [&](ui::ImageView& icon, ui::View& rule, ui::TextField& field,
                             QSizeF iconSize, double bottomGap) {
    const QRectF iconFrame(45, area.bottom() - bottomGap * unit - iconSize.height(),
                           iconSize.width(), iconSize.height());
    icon.setFrame(iconFrame);
    rule.setFrame(QRectF(27, iconFrame.bottom() + 9 * unit, ruleRight - 27, 1));
    const double fieldLeft = iconFrame.right() + 20;
    field.setFrame(
        QRectF(fieldLeft, iconFrame.top(), ruleRight - 10 - fieldLeft, iconFrame.height()));
  };
  // The last argument is the gap under the icon before scaling. With unit 1 the name icon ends 62
  // above the band's bottom and its rule lies 53 above it.
  placeLine(*userIcon, *userRule, *userNameTextField, QSizeF(21 * unit, 23 * unit), 62);
  placeLine(*keyIcon, *keyRule, *passWordTextField, QSizeF(20 * unit, 24 * unit), 9);
}

// --- Row 1

void QVLoginHomeButtons::initialize() {
  checkBtn = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  addSubview(checkBtn);
  rememberLabel = ui::View::create<ui::Label>();
  // The origin is provisional but the size counts: layoutSubviews reads it back from bounds() and
  // does not measure the text again.
  rememberLabel->setFrame(QRectF(
      QPointF(), QVTool::formatFontSize(*rememberLabel, QStringLiteral("记住我"), 13 * s() * r())));
  rememberLabel->setTextColor(Qt::white);
  // The screen puts a tap recogniser on this label, so it has to accept touches.
  rememberLabel->setUserInteractionEnabled(true);
  addSubview(rememberLabel);

  findPasswordBtn = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  findPasswordBtn->setTitle(QStringLiteral("忘记密码?"), ui::ControlState::Normal);
  findPasswordBtn->setTitleColor(hex("#3789cf"), ui::ControlState::Normal);
  findPasswordBtn->setTitleColor(Qt::gray, ui::ControlState::Highlighted);
  findPasswordBtn->titleLabel()->setFont(gfx::Font::system(14 * s() * r()));
  addSubview(findPasswordBtn);

  loginBtn = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  loginBtn->setTitle(QStringLiteral("登录"), ui::ControlState::Normal);
  loginBtn->titleLabel()->setFont(gfx::Font::system(18 * r() * s()));
  UIButtonBackground::setupBackground(*loginBtn);
  addSubview(loginBtn);

  registerBtn = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  registerBtn->setTitle(QStringLiteral("注册"), ui::ControlState::Normal);
  registerBtn->setTitleColor(QVTool::redColor(), ui::ControlState::Normal);
  // Stretchable, so the one image can fill whatever width and height layoutSubviews gives the
  // button.
  registerBtn->setBackgroundImage(
      gfx::Image::named(QStringLiteral("register_btn_normal")).stretchable(10, 20),
      ui::ControlState::Normal);
  registerBtn->titleLabel()->setFont(gfx::Font::system(20 * r() * s()));
  addSubview(registerBtn);

  bonusLabel = ui::View::create<ui::Label>();
  // Sized once here, as with rememberLabel; layout changes only its position.
  bonusLabel->setFrame(QRectF(
      QPointF(),
      QVTool::formatFontSize(*bonusLabel, QStringLiteral("现在注册立得10美元"), 13 * s() * r())));
  bonusLabel->setTextColor(QVTool::redColor());
  addSubview(bonusLabel);
}

// Only swaps the picture; the state itself is kept by the caller. initialize sets no image, so
// this has to be called once before the box shows anything.
void QVLoginHomeButtons::setChecked(bool checked) {
  checkBtn->setImage(gfx::Image::named(checked ? QStringLiteral("login_ico_select")
                                               : QStringLiteral("login_ico_unselect")),
                     ui::ControlState::Normal);
}

// Each frame builds on the one before, so the order matters: box, label, forgotten-password
// button, login, registration, bonus line. With both factors 1 and a label 16 high, the box's
// centre is at 24.5, the label spans 16.5 to 32.5, login starts at 47.5, registration at 111.5 and
// the bonus line at 166.5.
void QVLoginHomeButtons::layoutSubviews() {
  const QRectF area = bounds();
  const double side = 15 * r() * s();
  const QRectF check(50 * s(), 17 * s(), side, side);
  checkBtn->setFrame(check);
  const QSizeF labelSize = rememberLabel->bounds().size();
  const QRectF label(check.right() + 25 * s() * r(), check.center().y() - labelSize.height() / 2,
                     labelSize.width(), labelSize.height());
  rememberLabel->setFrame(label);
  // Derived from the remember-me label's width, not from this button's own title, so changing that
  // label's text or font also resizes and moves this button.
  const double findWidth = label.width() + 30 * s() * r();
  const QRectF find(area.right() - 32 * s() - findWidth, label.top(), findWidth, label.height());
  findPasswordBtn->setFrame(find);
  const double buttonHeight = 49 * r() * s();
  const QRectF login(26 * s(), find.bottom() + 15 * s(), area.width() - 52 * s(), buttonHeight);
  loginBtn->setFrame(login);
  const QRectF registration(login.left(), login.bottom() + 15 * s(), login.width(), buttonHeight);
  registerBtn->setFrame(registration);
  const QSizeF bonusSize = bonusLabel->bounds().size();
  bonusLabel->setFrame(QRectF(registration.right() - bonusSize.width(), registration.bottom() + 6,
                              bonusSize.width(), bonusSize.height()));
}

// --- Footer

void QVLoginHomeFooter::initialize() {
  thirdLoginView = QVThirdLoginView::initWithStyle(1);
  addSubview(thirdLoginView);
}

void QVLoginHomeFooter::layoutSubviews() {
  const QRectF area = bounds();
  // The height grows by the same 10 points as the top rises, so the lower edge stays put: a footer
  // 120 high gives a frame from -10 to 120.
  thirdLoginView->setFrame(QRectF(0, -10, area.width(), area.height() + 10));
}
