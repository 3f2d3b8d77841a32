/*
 * Builds the phone-binding controls once and places them by plain arithmetic, without constraints.
 * initialize creates the view tree and the fixed looks; layoutSubviews then walks down the form
 * with a running y and sets each frame. Widths come from the view's own bounds, while the banner,
 * the red fill and the content height come from the screen. Handlers, delegates and button
 * backgrounds are left to the owner, which reaches the controls through the public members.
 */
#include "app/signin/QVValidationForm.h"

#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"

namespace {

constexpr double kSide = 15;
constexpr double kFieldHeight = 44;
constexpr double kGap = 12;
constexpr double kCodeButtonWidth = 110;
// Two lines of the agreement text.
constexpr double kLinkHeight = 38;

}  // namespace

double QVValidationForm::bannerHeight(double screenWidth, double screenHeight) {
  // The two fixed heights equal a quarter of 375 and of 414, so at those widths they match the
  // general rule. A 320-point width on another screen height gives 80.
  if (screenHeight == 667) return 93.75;
  if (screenHeight == 736) return 103.5;
  return screenWidth / 4;
}

void QVValidationForm::initialize() {
  ui::ScrollView::initialize();
  setBackgroundColor(Qt::white);
  setAlwaysBounceVertical(true);
  contentView = ui::View::create<ui::View>();
  addSubview(contentView);
  // Added to the scroll view beside contentView, not inside it, so it moves with the content yet
  // stays outside the content's frame.
  topFill = ui::View::create<ui::View>();
  topFill->setBackgroundColor(QColor(0xdf, 0x30, 0x1b));
  addSubview(topFill);
  banner = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("validation_banner")));
  banner->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Aspect fill may draw the picture larger than its frame, and clipping keeps it off the fields
  // below.
  banner->setClipsToBounds(true);
  contentView->addSubview(banner);

  phoneField = ui::View::create<ui::TextField>();
  phoneField->setPlaceholder(QStringLiteral("请输入手机号"));
  phoneField->setKeyboardType(ui::KeyboardType::NumberPad);
  phoneField->setReturnKeyType(ui::ReturnKeyType::Next);
  phoneField->setFont(gfx::Font::system(15));
  contentView->addSubview(phoneField);
  phoneValidationField = ui::View::create<ui::TextField>();
  phoneValidationField->setPlaceholder(QStringLiteral("请输入短信验证码"));
  phoneValidationField->setKeyboardType(ui::KeyboardType::NumberPad);
  phoneValidationField->setReturnKeyType(ui::ReturnKeyType::Done);
  phoneValidationField->setFont(gfx::Font::system(15));
  contentView->addSubview(phoneValidationField);

  // The white title needs a dark background, which the screen sets later; on the form's own white
  // it would be invisible. The same holds for registerButton.
  phoneValidationButton = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  phoneValidationButton->setTitle(QStringLiteral("获取验证码"), ui::ControlState::Normal);
  phoneValidationButton->setTitleColor(Qt::white, ui::ControlState::Normal);
  phoneValidationButton->titleLabel()->setFont(gfx::Font::system(14));
  contentView->addSubview(phoneValidationButton);

  linkButton = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  linkButton->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Left);
  contentView->addSubview(linkButton);

  registerButton = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  registerButton->setTitle(QStringLiteral("立即绑定"), ui::ControlState::Normal);
  registerButton->setTitleColor(Qt::white, ui::ControlState::Normal);
  registerButton->titleLabel()->setFont(gfx::Font::system(17));
  contentView->addSubview(registerButton);
}

void QVValidationForm::layoutSubviews() {
  ui::ScrollView::layoutSubviews();
  const QSizeF screen = rt::Device::current().screenSize();
  const double width = bounds().width();
  // On a 375 × 667 screen y runs 0, 113.75 for the phone, 169.75 for the code, 225.75 for the
  // agreement and 275.75 for the submit button, which ends at 319.75.
  double y = 0;
  const double bannerTall = bannerHeight(screen.width(), screen.height());
  banner->setFrame(QRectF(0, y, width, bannerTall));
  y += bannerTall + 20;
  phoneField->setFrame(QRectF(kSide, y, width - 2 * kSide, kFieldHeight));
  y += kFieldHeight + kGap;
  // Three margins are taken off: left, right and the space before the button. At a width of 375
  // the field covers 15 to 235 and the button 250 to 360.
  phoneValidationField->setFrame(
      QRectF(kSide, y, width - 3 * kSide - kCodeButtonWidth, kFieldHeight));
  phoneValidationButton->setFrame(
      QRectF(width - kSide - kCodeButtonWidth, y, kCodeButtonWidth, kFieldHeight));
  y += kFieldHeight + kGap;
  linkButton->setFrame(QRectF(kSide, y, width - 2 * kSide, kLinkHeight));
  y += kLinkHeight + kGap;
  registerButton->setFrame(QRectF(kSide, y, width - 2 * kSide, kFieldHeight));

  // A whole screen height of red lies above the origin, so pulling the content down by up to that
  // much uncovers no white.
  topFill->setFrame(QRectF(0, -screen.height(), width, screen.height()));
  // Measured from the screen, not from this view, so a form shorter than the screen scrolls by the
  // difference as well.
  const double contentHeight = screen.height() + 0.3;
  contentView->setFrame(QRectF(0, 0, width, contentHeight));
  setContentSize(QSizeF(width, contentHeight));
}
