/*
 * Turns a fetched list of varieties into toggle buttons and sends the ids of those left on.
 * viewDidLoad builds the hint before it sends the request, because loadUserCtiesButton places the
 * first row from the hint's baseline. The answer fills userCties_, and the buttons are then
 * rebuilt from it. From there on the buttons hold the choice: a touch flips a button's selected
 * state, and finish reads the selected states and tags, not the select flags of the list.
 */
#include "app/profile/QVUserCtiesViewController.h"

#include <QVariantList>

#include "app/api/QVUser.h"
#include "app/api/QVUserCties.h"
#include "app/api/QVUserCtiesTool.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/profile/QVProfileSaves.h"
#include "app/profile/QVUserCtiesLayout.h"
#include "platform/graphics/font.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

constexpr double kTipTop = 82;
// Added to the hint's baseline, not to its frame: with the hint's top at 82 and an ascender of 15,
// the layout is given 82 + 15 + 17 = 114.
constexpr double kFirstRowBelowBaseline = 17;

QColor pageColor() {
  return QVTool::colorWithHexString(QStringLiteral("#f5f5f5"));
}

// On: the app red with a white title; off: a grey frame around a dark title.
void showChoice(ui::Button& button, bool on) {
  const QColor title =
      on ? QColor(Qt::white) : QVTool::colorWithHexString(QStringLiteral("#333333"));
  button.setTitleColor(title, ui::ControlState::Normal);
  // Both states get the same colour, so the title is right whether setSelected runs before this
  // function, as in loadUserCtiesButton, or after it, as in buttonDidTouchDown.
  button.setTitleColor(title, ui::ControlState::Selected);
  button.layer().setBorderWidth(on ? 0 : 1);
  button.layer().setBorderColor(QVTool::colorWithHexString(QStringLiteral("#bababa")));
  button.setBackgroundColor(on ? QVTool::redColor() : QColor(Qt::transparent));
}

}  // namespace

QVUserCtiesViewController::QVUserCtiesViewController() = default;

QVUserCtiesViewController::~QVUserCtiesViewController() = default;

void QVUserCtiesViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  setupView();
  loadUserCties();
}

void QVUserCtiesViewController::setupView() {
  view()->setBackgroundColor(pageColor());
  navigationItem()->setRightBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("edit_nav_ico_pre"), QString(), this, &QVUserCtiesViewController::finish));
  auto tip = ui::View::create<ui::Label>();
  tip->setFont(gfx::Font::system(16));
  tip->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  tip->setText(QStringLiteral("选择你感兴趣的投资产品,可以多选"));
  // The measured width centres the hint: in a view 320 wide, a hint 256 wide starts at x = 32.
  const QSizeF size = tip->sizeThatFits(view()->bounds().size());
  tip->setFrame(
      QRectF((view()->bounds().width() - size.width()) / 2, kTipTop, size.width(), size.height()));
  view()->addSubview(tip);
  tip_label_ = tip;
}

void QVUserCtiesViewController::loadUserCties() {
  kit_.request().send(
      QVUserCtiesTool::userCtiesWithSuccess,
      [this](int, const net::HeaderFields&, std::shared_ptr<QVUserCties> list) {
        userCties_ = std::move(list);
        loadUserCtiesButton();
      },
      nullptr, nullptr);
}

void QVUserCtiesViewController::loadUserCtiesButton() {
  if (!userCties_) return;
  const auto user = userModel_ ? userModel_->user : nullptr;
  if (user) {
    for (const auto& own : user->user_cties) {
      // An own variety without a name is passed over. Two missing names compare equal, so it would
      // otherwise turn on every unnamed entry of the list.
      if (!own || !own->name) continue;
      for (const auto& listed : userCties_->user_cties) {
        // Flags are only raised here, so an entry that already carries select stays on.
        if (listed && listed->name == own->name) listed->select = true;
      }
    }
  }

  // The view holds its subviews itself, so clearing the vector alone would leave the old buttons
  // on the page under the new ones.
  for (const auto& button : buttons_)
    button->removeFromSuperview();
  buttons_.clear();
  std::vector<qsizetype> lengths;
  // A null or unnamed entry counts as length 0 instead of being left out, which keeps the lengths,
  // and so the frames, in step with the indexes of user_cties.
  for (const auto& cty : userCties_->user_cties)
    lengths.push_back(cty && cty->name ? cty->name->size() : 0);
  const auto tip = tipLabel();
  const double baseline = tip->frame().top() + tip->font().ascender();
  const std::vector<QRectF> frames = QVUserCtiesLayout::buttonFrames(
      view()->bounds().width(), lengths, baseline + kFirstRowBelowBaseline);

  // Frame j belongs to variety j, so buttonFrames must not return more frames than it was given
  // lengths.
  for (std::size_t j = 0; j < frames.size(); ++j) {
    const auto& cty = userCties_->user_cties[j];
    auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom, frames[j]);
    button->setTitle(cty && cty->name ? *cty->name : QString(), ui::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::system(16));
    UIViewExtension::setupCorners(*button, 5);
    const bool on = cty && cty->select;
    button->setSelected(on);
    showChoice(*button, on);
    // The tag carries the id to finish, which reads nothing else to name a variety. It is an int,
    // and a variety without an id gets 0.
    button->setTag(cty && cty->id ? static_cast<int>(*cty->id) : 0);
    QVBind::control(*button, ui::ControlEvent::TouchDown, this,
                    &QVUserCtiesViewController::buttonDidTouchDown);
    view()->addSubview(button);
    buttons_.push_back(std::move(button));
  }
}

void QVUserCtiesViewController::buttonDidTouchDown(ui::Control& sender) {
  auto* button = dynamic_cast<ui::Button*>(&sender);
  if (!button) return;
  const bool on = !button->isSelected();
  showChoice(*button, on);
  // showChoice leaves an off button transparent; after a touch it is filled with the page's own
  // colour instead, which looks the same against the background.
  if (!on) button->setBackgroundColor(pageColor());
  button->setSelected(on);
}

void QVUserCtiesViewController::finish() {
  QVariantList ids;
  for (const auto& button : buttons_) {
    if (button->isSelected()) ids.append(static_cast<qint64>(button->tag()));
  }
  if (ids.isEmpty()) {
    QVHUD::showErrorWithStatus(QStringLiteral("至少选择一个哦!"));
    return;
  }
  kit_.request()
      .progress(QStringLiteral("正在保存"))
      .send(
          QVUserTool::userUpdateInforWithType, QVProfileSaves::kVarieties, userModel_, std::nullopt,
          QVariant(ids),
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> result) {
            // The record is announced before the pop, and the pop is skipped when the page is in
            // no navigation stack. userModel_ keeps the record the page was given.
            QVProfileSaves::announce(this, result);
            if (ui::NavigationController* navigation = navigationController())
              navigation->popViewControllerAnimated(true);
          },
          QVProfileSaves::showFailure(), nullptr);
}
