/*
 * Shows the avatar and name of a user, or a sign-in prompt, and turns taps on five areas into
 * click types for one callback. initialize creates the visible parts first and then the buttons
 * over them; layoutSubviews gives both their frames. setUserModel fills in the record and starts
 * the avatar download, whose picture arrives later. The controls, their actions and their frames
 * are matched by array index, so the three lists have to keep the same order.
 */
#include "app/profile/QVMineTableHeaderView.h"

#include <QUrl>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/core/QVBind.h"
#include "app/core/widgets/QVStoryboardRegistry.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/profile/QVProfileInterfaceFiles.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/net/image_loader.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

// Set both at creation and when a record without a user arrives, so a new header and a signed-out
// one look alike.
const QString kSignedOutName = QStringLiteral("登录/注册");
const QString kDefaultHead = QStringLiteral("qv_head_round.png");

constexpr double kAvatarSide = 66;
constexpr double kAvatarTop = 82;
constexpr double kAvatarLeft = 20;
constexpr double kEditWidth = 52;

std::shared_ptr<ui::Button> textButton(const QString& title) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitle(title, ui::ControlState::Normal);
  button->setTitleColor(Qt::white, ui::ControlState::Normal);
  button->setTitleColor(QColor(255, 255, 255, 150), ui::ControlState::Highlighted);
  button->titleLabel()->setFont(gfx::Font::system(15));
  return button;
}

}  // namespace

std::shared_ptr<QVMineTableHeaderView> QVMineTableHeaderView::initWithFrame(const QRectF& frame) {
  auto header = QVStoryboardRegistry::shared().loadInterfaceFile<QVMineTableHeaderView>(
      QVProfileInterfaceFiles::kMineTableHeaderView);
  // Null when the interface file is not registered, so the caller has to check before using the
  // header.
  if (!header) return nullptr;
  header->setFrame(frame);
  header->setBackgroundColor(Qt::transparent);
  return header;
}

QVMineTableHeaderView::QVMineTableHeaderView(const QRectF& frame) : ui::View(frame) {}

QVMineTableHeaderView::~QVMineTableHeaderView() = default;

void QVMineTableHeaderView::initialize() {
  ui::View::initialize();
  using Self = QVMineTableHeaderView;

  auto head = View::create<ui::ImageView>();
  head->setContentMode(ui::ContentMode::ScaleAspectFill);
  // A radius of half the side, 33 for a side of 66, turns the square into a circle.
  UIViewExtension::setupCorners(*head, kAvatarSide / 2);
  head->layer().setBorderColor(Qt::white);
  head->layer().setBorderWidth(2);
  head->setImage(gfx::Image::named(kDefaultHead));
  addSubview(head);
  headImageView_ = head;

  auto name = View::create<ui::Label>();
  name->setFont(gfx::Font::bold(18));
  name->setTextColor(Qt::white);
  name->setText(kSignedOutName);
  addSubview(name);
  nameLabel_ = name;

  auto edit = View::create<ui::ImageView>();
  edit->setImage(gfx::Image::named(QStringLiteral("per_ico_edit")));
  addSubview(edit);
  editImageView_ = edit;

  // The controls lie over what they act on; settings and FAQ show their own titles.
  std::shared_ptr<ui::Button> controls[5] = {textButton(QStringLiteral("设置")),
                                             textButton(QStringLiteral("常见问题")),
                                             View::create<ui::Button>(ui::ButtonType::Custom),
                                             View::create<ui::Button>(ui::ButtonType::Custom),
                                             View::create<ui::Button>(ui::ButtonType::Custom)};
  // The entry at each index belongs to the button at the same index above: 0 settings, 1 FAQ, 2
  // edit, 3 the name area, 4 the avatar. The frames in layoutSubviews follow this order too.
  void (Self::*actions[5])() = {&Self::gotoSetting, &Self::gotoFAQ, &Self::gotoEditVC,
                                &Self::gotoProfile, &Self::gotoLogin};
  for (int type = 0; type < 5; ++type) {
    addSubview(controls[type]);
    QVBind::control(*controls[type], ui::ControlEvent::TouchUpInside, this, actions[type]);
    controls_[type] = controls[type];
  }
}

void QVMineTableHeaderView::layoutSubviews() {
  const double width = bounds().width();
  const QRectF avatar(kAvatarLeft, kAvatarTop, kAvatarSide, kAvatarSide);
  // For a header 375 wide, the avatar ends at 86 and the name starts at 100. The touch area starts
  // 4 earlier, at 96, and is 227 wide, so it ends at 323, exactly where the edit control begins.
  const double nameLeft = avatar.right() + 14;
  const QRectF nameArea(nameLeft - 4, kAvatarTop, width - kEditWidth - nameLeft + 4, kAvatarSide);
  if (const auto head = headImageView()) head->setFrame(avatar);
  if (const auto name = nameLabel())
    name->setFrame(QRectF(nameLeft, avatar.center().y() - 13, nameArea.right() - nameLeft, 26));
  // The icon is centred in the edit control: at a width of 375 it starts at 375 - 26 - 10 = 339,
  // and its middle, 349, is also the middle of the control from 323 to 375.
  if (const auto edit = editImageView())
    edit->setFrame(QRectF(width - kEditWidth / 2 - 10, avatar.center().y() - 10, 20, 20));

  const QRectF frames[5] = {
      QRectF(6, 24, 56, 36),
      QRectF(width - 86, 24, 80, 36),
      QRectF(width - kEditWidth, kAvatarTop, kEditWidth, kAvatarSide),
      nameArea,
      avatar,
  };
  for (int type = 0; type < 5; ++type) {
    if (const auto control = controls_[type].lock()) control->setFrame(frames[type]);
  }
}

std::shared_ptr<ui::Button> QVMineTableHeaderView::controlForClickType(int type) const {
  // The range is tested before the array is read, so an unknown type gives null, as does a button
  // that no longer exists.
  return type >= 0 && type < 5 ? controls_[type].lock() : nullptr;
}

// Accepts null, which shows the signed-out state. The previous download is dropped before anything
// else, so this also holds when the new record has no user and the method returns early.
void QVMineTableHeaderView::setUserModel(std::shared_ptr<QVUserModel> userModel) {
  userModel_ = std::move(userModel);
  avatarLoad_.reset();  // an older record's picture never replaces this one's
  const auto head = headImageView();
  const auto name = nameLabel();
  const auto user = userModel_ ? userModel_->user : nullptr;
  if (!user) {
    if (name) name->setText(kSignedOutName);
    if (head) head->setImage(gfx::Image::named(kDefaultHead));
    return;
  }
  // A user without a name gets an empty label, not the sign-in prompt, which is kept for the
  // signed-out state.
  if (name) name->setText(user->name.value_or(QString()));
  if (!user->avatar_url || user->avatar_url->isEmpty()) return;
  // The download can finish after the header is gone, so the callback holds only a weak reference
  // to the image view and does not capture the header itself.
  std::weak_ptr<ui::ImageView> weakHead = head;
  avatarLoad_ = net::ImageLoader::shared().load(
      QUrl(*user->avatar_url), 0,
      [weakHead](const gfx::Image& image, const std::optional<net::Error>&, net::ImageCacheType,
                 const QUrl&) {
        const auto view = weakHead.lock();
        // A failed load brings a null image, and the picture already on display is then left
        // alone.
        if (view && !image.isNull()) view->setImage(image);
      });
}

void QVMineTableHeaderView::click(int type) {
  // All five actions pass through here, so with no block set none of them has an effect.
  if (clickBlock_) clickBlock_(type);
}

void QVMineTableHeaderView::gotoSetting() {
  click(kSetting);
}

void QVMineTableHeaderView::gotoFAQ() {
  click(kFAQ);
}

void QVMineTableHeaderView::gotoEditVC() {
  click(kEdit);
}

// Sent for a tap on the name area, even while the label shows the sign-in prompt.
void QVMineTableHeaderView::gotoProfile() {
  click(kProfile);
}

// Sent for a tap on the avatar whether or not a user is set; the header does not consult the
// record, so telling the two cases apart is left to the block.
void QVMineTableHeaderView::gotoLogin() {
  click(kLogin);
}
