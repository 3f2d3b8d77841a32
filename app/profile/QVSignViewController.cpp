/*
 * Edits one short text with a live counter and sends it to the service on request. The text view
 * reports each change to textViewDidChange, which either accepts it into previous_text_ and
 * redraws the counter, or puts previous_text_ back. finish sends what the view then holds and
 * leaves the screen only on success. The user record must be set before the view loads, because
 * setupView reads it once.
 */
#include "app/profile/QVSignViewController.h"

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/NSStringMatch.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/profile/QVProfileSaves.h"
#include "platform/graphics/font.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr double kTextTop = 74;
constexpr double kTextHeight = 70;
constexpr double kLineHeight = 0.7;

gfx::TextAttributes countAttributes(const QColor& colour) {
  gfx::TextAttributes attributes;
  attributes.font = gfx::Font::system(15);
  attributes.foregroundColor = colour;
  return attributes;
}

}  // namespace

QVSignViewController::QVSignViewController() = default;

QVSignViewController::~QVSignViewController() = default;

void QVSignViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  setupView();
}

void QVSignViewController::setupView() {
  const auto root = view();
  root->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  navigationItem()->setRightBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("edit_nav_ico_pre"), QString(), this, &QVSignViewController::finish));
  setAutomaticallyAdjustsScrollViewInsets(false);

  auto text = ui::View::create<ui::TextView>();
  text->setBackgroundColor(Qt::white);
  text->setFont(gfx::Font::system(15));
  text->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  text->setTextContainerInset(ui::EdgeInsets{15, 15, 15, 15});
  text->setDelegate(std::dynamic_pointer_cast<QVSignViewController>(shared_from_this()));
  // Each view joins the root before its constraints are made, since they refer to the root or to a
  // sibling.
  root->addSubview(text);
  text->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().equalTo(0);
    make.top().equalTo(kTextTop);
    make.height().equalTo(kTextHeight);
  });
  textView_ = text;

  // The lines are added after the text view and so lie over it. The second starts at 74 + 70 - 0.7
  // = 143.3 and ends at 144, level with the text view's bottom edge.
  for (const double top : {kTextTop, kTextTop + kTextHeight - kLineHeight}) {
    auto line = ui::View::create<ui::View>();
    line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#cccccc")));
    root->addSubview(line);
    line->makeConstraints([top](ui::ConstraintMaker& make) {
      make.left().right().equalTo(0);
      make.top().equalTo(top);
      make.height().equalTo(kLineHeight);
    });
  }

  auto count = ui::View::create<ui::Label>();
  root->addSubview(count);
  // Hangs from the text view's bottom, so it follows a change of kTextTop or kTextHeight; now its
  // top is 144 + 8 = 152.
  count->makeConstraints([text](ui::ConstraintMaker& make) {
    make.right().equalTo(-15);
    make.top().equalTo(*text, ui::LayoutAttribute::Bottom).offset(8);
  });
  countLabel_ = count;

  const auto user = userModel_ ? userModel_->user : nullptr;
  if (user && user->summary) text->setText(*user->summary);
  // Gives the undo its starting point: without it, a rejected first edit would wipe the signature
  // instead of restoring it. A missing user or summary leaves the view's own initial text.
  previous_text_ = text->text();
  convertCount();
}

void QVSignViewController::viewDidAppear(bool animated) {
  QVViewController::viewDidAppear(animated);
  if (const auto text = textView()) text->becomeFirstResponder();
}

// Needs both weak references, so setupView calls it last. The length is in UTF-16 units, as in the
// limit check, so a character outside the basic plane counts as 2. The "/30" is written out and
// must follow kLimit.
void QVSignViewController::convertCount() {
  const auto count = countLabel();
  const auto text = textView();
  if (!count || !text) return;
  count->setAttributedText(NSAttributedStringHelp::attrTextFromStrs(
      {QString::number(text->text().size()), QStringLiteral("/30")},
      {countAttributes(QVTool::redColor()),
       countAttributes(QVTool::colorWithHexString(QStringLiteral("#999999")))}));
}

// Lets every edit through, because the check needs the whole resulting text, which
// textViewDidChange sees.
bool QVSignViewController::textViewShouldChangeTextInRange(ui::TextView&, gfx::Range,
                                                           const QString&) {
  return true;
}

// Judges the full text, so typing and pasting meet the same rule. With 30 units accepted, one more
// makes 31 and the last accepted text returns; exactly 30 passes. A rejected edit skips
// convertCount because the counter already matches the restored text.
void QVSignViewController::textViewDidChange(ui::TextView& view) {
  const QString text = view.text();
  if (NSStringMatch::stringContainsEmoji(text) || text.size() > kLimit) {
    view.setText(previous_text_);
    return;
  }
  previous_text_ = text;
  convertCount();
}

void QVSignViewController::finish() {
  const auto text = textView();
  if (!text) return;
  // Editing ends before the text is read below, so anything that closing the keyboard does to the
  // text is part of the request.
  text->endEditing(true);
  // The text goes only into the request: the shared record keeps what the service last said.
  kit_.request()
      .progress(QStringLiteral("正在保存"))
      .send(
          QVUserTool::userUpdateInforWithType, QVProfileSaves::kSummary, userModel_, std::nullopt,
          QVariant(text->text()),
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> result) {
            // The result is announced before the pop, while this screen is still on the stack.
            QVProfileSaves::announce(this, result);
            if (ui::NavigationController* navigation = navigationController())
              navigation->popViewControllerAnimated(true);
          },
          QVProfileSaves::showFailure(), nullptr);
}
