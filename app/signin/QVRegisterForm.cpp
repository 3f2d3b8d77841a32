/*
 * Builds the registration form's views and stacks them in a scrolling content view, without wiring
 * any behaviour. initialize() creates the content view first, since the other views hang from it,
 * and sets no frames. layoutSubviews() then places them by moving a running y down the lines. The
 * social row's gap and inset depend on the device's screen height, while widths follow the form's
 * own bounds.
 */
#include "app/signin/QVRegisterForm.h"

#include "app/core/QVTool.h"
#include "app/signin/QVThirdLoginView.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"

namespace {

constexpr double kTopBarHeight = 36;
constexpr double kLineHeight = 50;
constexpr double kSide = 15;
constexpr double kCodeButtonWidth = 110;
constexpr double kCodeButtonHeight = 32;
constexpr double kIcon = 20;
constexpr double kCheckBox = 16;
constexpr double kButtonHeight = 49;
constexpr double kSocialRowHeight = 90;
// Two lines of the agreement text.
constexpr double kLinkHeight = 48;

double screenHeight() {
  return rt::Device::current().screenSize().height();
}

// Exact heights are compared, so a screen of another size counts as not small, even one lower than
// 480.
bool isSmallScreen() {
  const double height = screenHeight();
  return height == 480 || height == 568;
}

// A height outside the four listed falls to 10, for instance 812. At 667, on a form 375 points
// wide, the row is 375 - 106 = 269 wide.
double socialRowInset() {
  const double height = screenHeight();
  if (height == 667 || height == 736) return 53;
  return isSmallScreen() ? 20 : 10;
}

}  // namespace

std::shared_ptr<ui::TextField> QVRegisterForm::addField(const QString& placeholder) {
  auto field = ui::View::create<ui::TextField>();
  field->setPlaceholder(placeholder);
  field->setFont(gfx::Font::system(15));
  field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  contentView->addSubview(field);
  return field;
}

void QVRegisterForm::initialize() {
  ui::ScrollView::initialize();
  // Keeps the form draggable when its content is no taller than the view, so the screen's drag
  // callback can still close the keyboard.
  setAlwaysBounceVertical(true);
  setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  contentView = ui::View::create<ui::View>();
  contentView->setBackgroundColor(Qt::white);
  addSubview(contentView);

  topBar = ui::View::create<ui::View>();
  contentView->addSubview(topBar);
  topBarLabel = ui::View::create<ui::Label>();
  topBarLabel->setText(QStringLiteral("手机号用于登录和找回密码"));
  topBarLabel->setFont(gfx::Font::system(13));
  topBarLabel->setTextColor(QVTool::colorWithHexString(QStringLiteral("#777777")));
  topBar->addSubview(topBarLabel);

  userNameField = addField(QStringLiteral("用户名(4-16位字母、数字、汉字或_)"));
  phoneField = addField(QStringLiteral("手机号"));
  phoneField->setKeyboardType(ui::KeyboardType::NumberPad);
  validationField = addField(QStringLiteral("短信验证码"));
  validationField->setKeyboardType(ui::KeyboardType::NumberPad);
  validationButton = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  validationButton->setTitle(QStringLiteral("获取验证码"), ui::ControlState::Normal);
  validationButton->titleLabel()->setFont(gfx::Font::system(14));
  contentView->addSubview(validationButton);

  pwdIcon = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_login_password")));
  pwdIcon->setContentMode(ui::ContentMode::Center);
  contentView->addSubview(pwdIcon);
  pwdField = addField(QStringLiteral("密码(6-16位字母或数字)"));
  pwdField->setSecureTextEntry(true);
  pwdField->setAutocorrectionType(ui::TextAutocorrectionType::No);
  pwdField->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
  invitationIcon = ui::View::create<ui::ImageView>();
  contentView->addSubview(invitationIcon);
  invitationField = addField(QStringLiteral("邀请码(选填)"));

  protocloButton = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  contentView->addSubview(protocloButton);
  linkButton = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  linkButton->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Left);
  contentView->addSubview(linkButton);

  registerButton = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  registerButton->setTitle(QStringLiteral("注册"), ui::ControlState::Normal);
  registerButton->titleLabel()->setFont(gfx::Font::system(18));
  contentView->addSubview(registerButton);

  thirdLoginView = QVThirdLoginView::loadNibFileForQVThirdLoginView();
  if (thirdLoginView) contentView->addSubview(thirdLoginView);
}

void QVRegisterForm::layoutSubviews() {
  ui::ScrollView::layoutSubviews();
  const double width = bounds().width();
  double y = 0;
  topBar->setFrame(QRectF(0, y, width, kTopBarHeight));
  topBarLabel->setFrame(QRectF(kSide, 0, width - 2 * kSide, kTopBarHeight));
  y += kTopBarHeight;

  const double fieldLeft = kSide + kIcon + 10;
  userNameField->setFrame(QRectF(kSide, y, width - 2 * kSide, kLineHeight));
  y += kLineHeight;
  phoneField->setFrame(QRectF(kSide, y, width - 2 * kSide, kLineHeight));
  y += kLineHeight;
  // Three side gaps and the button's 110 are taken off the width. At 320 the field spans 15 to 180
  // and the button 195 to 305, set (50 - 32) / 2 = 9 points below the line's top.
  validationField->setFrame(QRectF(kSide, y, width - 3 * kSide - kCodeButtonWidth, kLineHeight));
  validationButton->setFrame(QRectF(width - kSide - kCodeButtonWidth,
                                    y + (kLineHeight - kCodeButtonHeight) / 2, kCodeButtonWidth,
                                    kCodeButtonHeight));
  y += kLineHeight;
  pwdIcon->setFrame(QRectF(kSide, y, kIcon, kLineHeight));
  pwdField->setFrame(QRectF(fieldLeft, y, width - fieldLeft - kSide, kLineHeight));
  // Placed one line lower, although y then moves on by a single line, so these two overlap the
  // agreement row. That works only while they are hidden, as the screen sets them; showing them
  // needs another kLineHeight in y.
  invitationIcon->setFrame(QRectF(kSide, y + kLineHeight, kIcon, kLineHeight));
  invitationField->setFrame(
      QRectF(fieldLeft, y + kLineHeight, width - fieldLeft - kSide, kLineHeight));
  y += kLineHeight + 15;

  protocloButton->setFrame(QRectF(kSide, y + 2, kCheckBox, kCheckBox));
  const double linkLeft = kSide + kCheckBox + 8;
  // With y at 251 the text spans 245 to 293, and the 9 added below leaves 15 points before the
  // register button at 308.
  linkButton->setFrame(QRectF(linkLeft, y - 6, width - linkLeft - kSide, kLinkHeight));
  y += kLinkHeight + 9;

  registerButton->setFrame(QRectF(kSide, y, width - 2 * kSide, kButtonHeight));
  y += kButtonHeight;

  // Only a missing row gives up its space; a hidden one is still counted. The register button ends
  // at 357, so the row starts at 451, or at 407 on a small screen.
  if (thirdLoginView) {
    y += isSmallScreen() ? 50 : 94;
    const double inset = socialRowInset();
    thirdLoginView->setFrame(QRectF(inset, y, width - 2 * inset, kSocialRowHeight));
    y += kSocialRowHeight;
  }
  y += 30;
  // At least the visible height, so the white content view fills the form below short content: 541
  // + 30 = 571 becomes 667 in a form 667 high.
  const double contentHeight = std::max(y, bounds().height());
  contentView->setFrame(QRectF(0, 0, width, contentHeight));
  setContentSize(QSizeF(width, contentHeight));
}
