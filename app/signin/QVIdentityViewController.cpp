/*
 * Collects a real name and an identity number, sends them after local checks and reports the
 * outcome to the screen that opened it. Editing events go to textChange, which enables the button;
 * its tap goes to postIdentity. Success dismisses the screen and then asks the opener to reload,
 * while a failure shows a text and leaves the form open for another try. The other exit, back,
 * dismisses and then tells the opener to leave its flow. The input views are held weakly and live
 * through the view tree.
 */
#include "app/signin/QVIdentityViewController.h"

#include "app/api/QVIdentity.h"
#include "app/api/QVIdentityTool.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/NSStringMatch.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/core/widgets/UITextFieldScanfTwoLength.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/signin/QVIdentityOpener.h"
#include "app/signin/QVSignInFlow.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/settings.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/constraint.h"

namespace {

// Meant for plain ASCII literals such as "#f5f5f5", which Latin-1 decoding leaves unchanged.
QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

// Placeholders show from system version 8 on.
bool showsPlaceholders() {
  // Compares the major part as a number: "10.3.1" gives 10 and passes, though as text "10" would
  // sort before "8"; "7.1" gives 7 and fails. A part that isn't a number converts to 0 and fails
  // too.
  return rt::settings().systemVersion.section(u'.', 0, 0).toInt() >= 8;
}

}  // namespace

void QVIdentityViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  configView();
}

void QVIdentityViewController::configView() {
  using Self = QVIdentityViewController;
  setTitle(QStringLiteral("实名认证"));
  // Replaces the left bar item so that leaving runs through back, which informs the opener.
  navigationItem()->setLeftBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("chanel"), QString(), this, &Self::back));
  const auto root = view();
  root->setBackgroundColor(hex("#f5f5f5"));

  // Vertical plan from the root's top: strip 64 to 74, panel 74 to 170, reminder icon from 185.
  // Each part hangs from the one above, so a change of height moves all that follows.
  auto strip = ui::View::create<ui::View>();
  strip->setBackgroundColor(hex("#f5f5f5"));
  root->addSubview(strip);
  strip->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().equalTo(0);
    make.top().equalTo(64);
    make.height().equalTo(10);
  });
  UIViewExtension::addBottomDividerWithColor(*strip, hex("#afafaf"));

  auto panel = ui::View::create<ui::View>();
  panel->setBackgroundColor(Qt::white);
  root->addSubview(panel);
  panel->makeConstraints([&strip](ui::ConstraintMaker& make) {
    make.left().right().equalTo(0);
    make.top().equalTo(*strip, ui::LayoutAttribute::Bottom);
    make.height().equalTo(96);
  });
  UIViewExtension::addBottomDividerWithColor(*panel, hex("#afafaf"));
  // Has to be set before the add… helpers below run, because they lock inputView_ to find their
  // parent.
  inputView_ = panel;

  // The panel holds two rows of 48 points, half of its 96 each. Icons take the first 55 points and
  // the fields the rest, 320 in a 375-point-wide panel.
  auto nameImage = addImageViewWithImage(QStringLiteral("identity_name"));
  nameImage->makeConstraints([&panel](ui::ConstraintMaker& make) {
    make.left().top().equalTo(0);
    make.width().equalTo(55);
    make.height().equalTo(*panel, ui::LayoutAttribute::Height).multipliedBy(0.5);
  });
  auto nameField = addTextFieldWithPlaceholder(QStringLiteral("真实姓名"));
  nameField->makeConstraints([&panel, &nameImage](ui::ConstraintMaker& make) {
    make.left().equalTo(*nameImage, ui::LayoutAttribute::Right);
    make.right().top().equalTo(0);
    make.height().equalTo(*panel, ui::LayoutAttribute::Height).multipliedBy(0.5);
  });
  UIViewExtension::addBottomDividerWithColor(*nameField, hex("#afafaf"));
  auto cardImage = addImageViewWithImage(QStringLiteral("identity_card"));
  // The second row hangs from the first icon's bottom, and its field copies this icon's top, so
  // both rows stay aligned if the panel's height changes.
  cardImage->makeConstraints([&panel, &nameImage](ui::ConstraintMaker& make) {
    make.left().equalTo(0);
    make.top().equalTo(*nameImage, ui::LayoutAttribute::Bottom);
    make.width().equalTo(55);
    make.height().equalTo(*panel, ui::LayoutAttribute::Height).multipliedBy(0.5);
  });
  auto cardField = addTextFieldWithPlaceholder(QStringLiteral("请输入您的身份证号"));
  cardField->makeConstraints([&panel, &cardImage](ui::ConstraintMaker& make) {
    make.left().equalTo(*cardImage, ui::LayoutAttribute::Right);
    make.right().equalTo(0);
    make.top().equalTo(*cardImage, ui::LayoutAttribute::Top);
    make.height().equalTo(*panel, ui::LayoutAttribute::Height).multipliedBy(0.5);
  });
  // textChange is already registered on both fields but needs these members and identityButton_,
  // which is set last; it does nothing while one of them is missing.
  trueNameField_ = nameField;
  identityCardField_ = cardField;

  auto remind =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("aut_ico_remind")));
  root->addSubview(remind);
  // 15 below the card image, whose bottom is the panel's (the panel is laid out after this view).
  remind->makeConstraints([&panel](ui::ConstraintMaker& make) {
    make.left().equalTo(20);
    make.top().equalTo(*panel, ui::LayoutAttribute::Bottom).offset(15);
  });
  auto remindLabel = ui::View::create<ui::Label>();
  // Zero means no line limit; the reminder needs at least two lines.
  remindLabel->setNumberOfLines(0);
  gfx::TextAttributes grey;
  grey.font = gfx::Font::system(14);
  grey.foregroundColor = hex("#777777");
  // Copied after the font is set, so the two pieces differ only in colour.
  gfx::TextAttributes red = grey;
  red.foregroundColor = QVTool::redColor();
  // Texts and attributes pair up by position: the first piece grey, the second red. The newline
  // ending the first piece puts the red text on its own line.
  remindLabel->setAttributedText(NSAttributedStringHelp::attrTextFromStrs(
      {QStringLiteral("请保持持卡人身份信息与银行卡一致,\n"),
       QStringLiteral("否则将无法完成充值提现")},
      {grey, red}));
  root->addSubview(remindLabel);
  remindLabel->makeConstraints([&remind](ui::ConstraintMaker& make) {
    make.left().equalTo(*remind, ui::LayoutAttribute::Right).offset(11);
    make.top().equalTo(*remind, ui::LayoutAttribute::Top);
    // An upper bound rather than a fixed edge: a short text keeps its own width, and a long one
    // wraps 15 points before the screen's edge.
    make.right().lessThanOrEqualTo(-15);
  });

  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  // Both fields start empty, and textChange runs only on editing events.
  button->setEnabled(false);
  UIButtonBackground::setupBackground(*button);
  UIViewExtension::setupCorners(*button, 5);
  button->setTitle(QStringLiteral("完成认证"), ui::ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(18));
  QVBind::control(*button, ui::ControlEvent::TouchUpInside, this, &Self::postIdentity);
  root->addSubview(button);
  button->makeConstraints([&remindLabel](ui::ConstraintMaker& make) {
    make.left().equalTo(15);
    make.right().equalTo(-15);
    // Tied to the label's bottom, so the button moves down when the reminder wraps to more lines.
    make.top().equalTo(*remindLabel, ui::LayoutAttribute::Bottom).offset(15);
    make.height().equalTo(49);
  });
  identityButton_ = button;
}

std::shared_ptr<ui::TextField> QVIdentityViewController::addTextFieldWithPlaceholder(
    const QString& placeholder) {
  auto field = ui::View::create<ui::TextField>();
  // On older systems the field simply stays without a placeholder; everything else is set up the
  // same way.
  if (showsPlaceholders()) UITextFieldScanfTwoLength::setupPlaceholder(*field, placeholder);
  field->setFont(gfx::Font::system(15));
  field->setBorderStyle(ui::TextBorderStyle::None);
  field->setInputAccessoryView(ui::View::create<ui::View>());
  field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  QVBind::control(*field, ui::ControlEvent::AllEditingEvents, this,
                  &QVIdentityViewController::textChange);
  inputView_.lock()->addSubview(field);
  return field;
}

std::shared_ptr<ui::ImageView> QVIdentityViewController::addImageViewWithImage(
    const QString& imageName) {
  auto image = ui::View::create<ui::ImageView>(gfx::Image::named(imageName));
  image->setContentMode(ui::ContentMode::Center);
  inputView_.lock()->addSubview(image);
  return image;
}

void QVIdentityViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("身份认证界面"));
}

void QVIdentityViewController::viewDidAppear(bool animated) {
  QVViewController::viewDidAppear(animated);
  // Puts the cursor in the name field on each appearance, once the screen is shown.
  if (const auto field = trueNameField_.lock()) field->becomeFirstResponder();
}

void QVIdentityViewController::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
  QVViewController::touchesBegan(touches, event);
  view()->endEditing(true);
}

void QVIdentityViewController::textChange() {
  const auto name = trueNameField_.lock();
  const auto card = identityCardField_.lock();
  const auto button = identityButton_.lock();
  // Tests presence only, so a name with the single digit "1" as number enables the button;
  // postIdentity then rejects that length.
  if (name && card && button)
    button->setEnabled(!name->text().isEmpty() && !card->text().isEmpty());
}

void QVIdentityViewController::postIdentity() {
  view()->endEditing(true);
  const auto name = trueNameField_.lock();
  const auto card = identityCardField_.lock();
  // The name is checked first, and each failed check returns at once, so the user sees one message
  // with the matching field focused and nothing is sent.
  if (!NSStringMatch::matchRealName(name->text())) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入真实姓名"));
    name->becomeFirstResponder();
    return;
  }
  // Only the length is tested: 15 and 18 go on, 16 and 17 are refused. Surrounding spaces count as
  // characters.
  const auto length = card->text().size();
  if (length != 15 && length != 18) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入有效身份证"));
    card->becomeFirstResponder();
    return;
  }
  // The texts are read at this point, so later edits don't change what is sent. The name goes
  // first, then the number.
  kit_.request()
      .progress()
      .latch(QVAction::Submit)
      .send(
          QVIdentityTool::identityWithName, name->text(), card->text(),
          [this](int, const net::HeaderFields&, std::shared_ptr<QVIdentityModel>) {
            // The returned model is not used; a successful answer alone counts as verified.
            QVHUD::showSuccessWithStatus(QStringLiteral("认证成功"));
            view()->endEditing(true);
            // The block runs after the dismissal, when this controller may be gone, so it captures
            // a weak copy of the opener instead of `this`. If the opener has gone too, nothing
            // happens.
            const std::weak_ptr<QVIdentityOpener> father = father_;
            dismissViewControllerAnimated(true, [father] {
              if (const auto opener = father.lock()) opener->reloadData();
            });
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
             const net::Error&) {
            // Touches only the HUD and captures nothing. The entered texts stay, so the user can
            // correct them and submit again.
            QVHUD::showErrorWithStatus(QVSignInFlow::failureText(status, error));
          },
          nullptr);
}

void QVIdentityViewController::back() {
  view()->endEditing(true);
  // Same pattern as after a success, but with the cancel call. The opener is told only after the
  // dismissal, so it changes its own stack once this screen no longer covers it.
  const std::weak_ptr<QVIdentityOpener> father = father_;
  dismissViewControllerAnimated(true, [father] {
    if (const auto opener = father.lock()) opener->leaveAfterIdentityCancelled();
  });
}
