/*
 * Lays out two input lines, e-mail above code, without any behaviour of its own. initialize
 * creates the lines, icons, fields and button once and keeps them in members; layoutSubviews then
 * places them by frame, working from the current bounds, so a new size needs no rebuilding. The
 * owner reaches the fields and the button through the accessors and attaches the actions.
 */
#include "app/signin/QVBindEmailView.h"

#include "app/core/QVTool.h"
#include "app/signin/QVCodeCountdown.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/text/text_field.h"

namespace {

constexpr double kHairline = 0.5;
// Leaves room for the icons: at a height of 96 they span 4 to 52, so the text starts 6 points
// further on.
constexpr double kFieldLeft = 58;

std::shared_ptr<ui::View> makeLine(const char* color) {
  auto line = ui::View::create<ui::View>();
  line->setBackgroundColor(QVTool::colorWithHexString(QString::fromLatin1(color)));
  return line;
}

}  // namespace

std::shared_ptr<QVBindEmailView> QVBindEmailView::emailView() {
  return ui::View::create<QVBindEmailView>();
}

void QVBindEmailView::initialize() {
  setBackgroundColor(Qt::white);
  addSubviews();
}

// Gives both fields the same font, colour and their own empty accessory view, and adds them to the
// form. The keyboard type is left to the caller, since it differs.
std::shared_ptr<ui::TextField> QVBindEmailView::addField(const QString& placeholder) {
  auto field = ui::View::create<ui::TextField>();
  field->setFont(gfx::Font::system(15));
  field->setTextColor(QVTool::colorWithHexString(QStringLiteral("#666666")));
  field->setPlaceholder(placeholder);
  field->setInputAccessoryView(ui::View::create<ui::View>());
  addSubview(field);
  return field;
}

void QVBindEmailView::addSubviews() {
  topLine_ = makeLine("#cccccc");
  middleLine_ = makeLine("#dddddd");
  bottomLine_ = makeLine("#dddddd");
  for (const auto& line : {topLine_, middleLine_, bottomLine_})
    addSubview(line);
  mailIcon_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("edit_ico_mail")));
  // Centring shows the image at its own size instead of stretching it to the square frame.
  mailIcon_->setContentMode(ui::ContentMode::Center);
  addSubview(mailIcon_);
  codeIcon_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("edit_ico_code")));
  codeIcon_->setContentMode(ui::ContentMode::Center);
  addSubview(codeIcon_);

  emailField_ = addField(QStringLiteral("邮箱"));
  emailField_->setKeyboardType(ui::KeyboardType::Default);
  codeField_ = addField(QStringLiteral("验证码"));
  codeField_->setKeyboardType(ui::KeyboardType::NumberPad);

  getValidationButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  // The same constant that QVCodeCountdown puts back after counting, so the title reads alike
  // before and after.
  getValidationButton_->setTitle(QVCodeCountdown::kIdleTitle, ui::ControlState::Normal);
  getValidationButton_->setTitleColor(QVTool::redColor(), ui::ControlState::Normal);
  getValidationButton_->titleLabel()->setFont(gfx::Font::system(15));
  getValidationButton_->layer().setBorderWidth(1);
  getValidationButton_->layer().setBorderColor(QVTool::redColor());
  getValidationButton_->layer().setCornerRadius(5);
  // Clips the button's content to the rounded corners.
  getValidationButton_->setClipsToBounds(true);
  addSubview(getValidationButton_);
}

// Splits the height into two equal lines; at 96 points each is 48.
void QVBindEmailView::layoutSubviews() {
  const QRectF area = bounds();
  const double width = area.width();
  const double half = area.height() / 2;
  topLine_->setFrame(QRectF(0, 0, width, kHairline));
  // Moved up by half its thickness to sit centred on the split: 47.75 to 48.25.
  middleLine_->setFrame(QRectF(0, half - kHairline / 2, width, kHairline));
  bottomLine_->setFrame(QRectF(0, area.height() - kHairline, width, kHairline));
  mailIcon_->setFrame(QRectF(4, 0, half, half));
  codeIcon_->setFrame(QRectF(4, half, half, half));
  emailField_->setFrame(QRectF(kFieldLeft, 0, width - kFieldLeft, half));
  // The 134 is the button's width of 119 plus its margin of 15, so the field ends where the button
  // begins. At a width of 320 the field runs from 58 to 186 and the button from 186 to 305.
  codeField_->setFrame(QRectF(kFieldLeft, half, width - kFieldLeft - 134, half));
  // Centres the button in the lower line: 48 + (48 - 34) / 2 puts its top at 55 and its bottom at
  // 89.
  getValidationButton_->setFrame(QRectF(width - 15 - 119, half + (half - 34) / 2, 119, 34));
}
