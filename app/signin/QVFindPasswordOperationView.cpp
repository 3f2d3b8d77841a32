/*
 * Builds a recovery form and runs its code request from the tap to the answer. Editing in either
 * field re-evaluates the submit button. A tap on the code button validates through the subclass,
 * moves the countdown to its sending state and hands the subclass a request, whose blocks return
 * through codeRequestDidSucceed or codeRequestDidFail. Submitting checks nothing here: the form
 * passes itself to its delegate. The widgets exist only after initialize, which has to run before
 * layout or any handler.
 */
#include "app/signin/QVFindPasswordOperationView.h"

#include "app/core/QVHUD.h"
#include "app/core/QVModel.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/signin/QVFindPasswordField.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

// The heights add up from the top: 12.5 + 46.5 for the number field, a gap of 12, 46.5 for the
// code field and 12 below it make 129.5. Changing one means adjusting the others.
constexpr double kFieldViewHeight = 129.5;
constexpr double kFieldInset = 12;
constexpr double kFieldHeight = 46.5;
constexpr double kHairline = 0.5;

}  // namespace

QVFindPasswordOperationView::QVFindPasswordOperationView()
    : countdown_(QVCodeCountdown::titleAndBorderStyle(Qt::red, Qt::gray, Qt::lightGray)) {}

QVFindPasswordOperationView::~QVFindPasswordOperationView() = default;

// This work can't move to the constructor: weak_from_this() would still be empty there, and the
// pure virtual placeholder and keyboard getters could not reach the subclass.
void QVFindPasswordOperationView::initialize() {
  setBackgroundColor(QColor::fromRgbF(242 / 255.0, 242 / 255.0, 242 / 255.0));
  fieldView_ = ui::View::create<ui::View>();
  fieldView_->setBackgroundColor(Qt::white);
  addSubview(fieldView_);
  fieldHairline_ = ui::View::create<ui::View>();
  fieldHairline_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  fieldView_->addSubview(fieldHairline_);

  getValidationButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  getValidationButton_->setTitle(QVCodeCountdown::kIdleTitle, ui::ControlState::Normal);
  getValidationButton_->setTitleColor(QVTool::redColor(), ui::ControlState::Normal);
  getValidationButton_->titleLabel()->setFont(gfx::Font::system(14));
  getValidationButton_->layer().setBorderWidth(1);
  getValidationButton_->layer().setBorderColor(QVTool::redColor());
  getValidationButton_->layer().setCornerRadius(3);
  getValidationButton_->setClipsToBounds(true);
  // The handler holds a raw `this` and the target is weak, so the button, which this view owns,
  // makes no ownership cycle.
  getValidationButton_->addTarget(
      weak_from_this(), ui::ControlEvent::TouchUpInside,
      [this](ui::Control&, const ui::Event*) { sendPhoneValidationCode(); });
  // Has to come before the first tap, since the countdown's later calls take no button.
  countdown_.setButton(getValidationButton_);

  numberField_ = addFieldWithRightView(nullptr);
  numberField_->setPlaceholder(numberPlaceholder());
  numberField_->setKeyboardType(numberKeyboard());
  validationField_ = addFieldWithRightView(getValidationButton_);
  validationField_->setPlaceholder(QStringLiteral("验证码"));
  validationField_->setKeyboardType(ui::KeyboardType::NumberPad);

  submitButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  // Both fields start empty, and changeSubmitButtonStatus first runs on an editing event, so the
  // disabled state is set by hand.
  submitButton_->setEnabled(false);
  submitButton_->setTitle(QStringLiteral("下一步"), ui::ControlState::Normal);
  submitButton_->titleLabel()->setFont(gfx::Font::system(18));
  UIButtonBackground::setupBackground(*submitButton_);
  UIViewExtension::setupCorners(*submitButton_, 5);
  submitButton_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                           [this](ui::Control&, const ui::Event*) { submitButtonDidClick(); });
  addSubview(submitButton_);
}

std::shared_ptr<QVFindPasswordField> QVFindPasswordOperationView::addFieldWithRightView(
    std::shared_ptr<ui::View> rightView) {
  auto field = ui::View::create<QVFindPasswordField>();
  QVFindPasswordField::applyFormLook(*field);
  field->setRightView(std::move(rightView));
  field->setRightViewMode(ui::TextFieldViewMode::Always);
  // The handler uses submitButton_ and both fields, which initialize assigns after this
  // registration, so nothing in initialize may start editing.
  field->addTarget(weak_from_this(), ui::ControlEvent::AllEditingEvents,
                   [this](ui::Control&, const ui::Event*) { changeSubmitButtonStatus(); });
  // Only a screen height of exactly 480 keeps the field's default accessory view.
  if (rt::Device::current().screenSize().height() != 480)
    field->setInputAccessoryView(ui::View::create<ui::View>());
  fieldView_->addSubview(field);
  return field;
}

void QVFindPasswordOperationView::layoutSubviews() {
  const double width = bounds().width();
  fieldView_->setFrame(QRectF(0, 0, width, kFieldViewHeight));
  fieldHairline_->setFrame(QRectF(0, kFieldViewHeight - kHairline, width, kHairline));
  // In a 375-point-wide form both fields are 351 wide, at y = 12.5 and y = 71; the submit button
  // is 345 wide at y = 149.5.
  numberField_->setFrame(QRectF(kFieldInset, 12.5, width - 2 * kFieldInset, kFieldHeight));
  validationField_->setFrame(QRectF(kFieldInset, kFieldViewHeight - 12 - kFieldHeight,
                                    width - 2 * kFieldInset, kFieldHeight));
  submitButton_->setFrame(QRectF(15, kFieldViewHeight + 20, width - 30, 49));
}

void QVFindPasswordOperationView::changeSubmitButtonStatus() {
  // Only presence counts, so a single space enables the button; formats are checked on the tap.
  submitButton_->setEnabled(!numberField_->text().isEmpty() && !validationField_->text().isEmpty());
}

void QVFindPasswordOperationView::sendPhoneValidationCode() {
  const QString number = numberField_->text();
  if (!numberIsValid(number)) {
    QVHUD::showErrorWithStatus(invalidNumberText());
    numberField_->becomeFirstResponder();
    return;
  }
  // Set before sending, because either answer moves the countdown on from this state: start() on
  // success, requestDidFail() on failure.
  countdown_.requestWillSend();
  endEditing(true);
  sendCodeRequest(kit_.request().progress(), number);
}

void QVFindPasswordOperationView::codeRequestDidSucceed(const std::shared_ptr<QVModel>& result) {
  // `result` must not be null; a missing `msg` becomes an empty text.
  QVHUD::showSuccessWithStatus(result->msg.value_or(QString()));
  getValidationCode_ = true;
  countdown_.start();
}

void QVFindPasswordOperationView::codeRequestDidFail(int status,
                                                     const std::shared_ptr<QVError>& error) {
  countdown_.requestDidFail();
  const QString text = failureText(status, error);
  // A subclass can return an empty text to show no error.
  if (!text.isEmpty()) QVHUD::showErrorWithStatus(text);
}

void QVFindPasswordOperationView::submitButtonDidClick() {
  // Editing ends before the delegate is told: the delegate may focus the number field again after
  // a failed check, and the reverse order would undo that.
  endEditing(true);
  if (const auto listener = delegate_.lock()) listener->submitButtonDidClick(*this);
}
