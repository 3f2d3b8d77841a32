/*
 * Fills and lays out a reusable row of the edit-profile table. The accessory views are created
 * once; setItem then hides them, picks by the item's runtime class the ones to fill and show, and
 * asks for a layout. layoutSubviews places all of them, hidden or not, working leftwards from the
 * right edge through the arrow, so it needs no knowledge of the item.
 */
#include "app/profile/QVEditCell.h"

#include <QUrl>

#include "app/core/QVTool.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/profile/QVEditBreedView.h"
#include "app/profile/QVEditItem.h"
#include "app/profile/QVEditSexView.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/net/image_loader.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/web/web_image.h"

namespace {

// A double, so that half of it is 28.5 and the corners make a full circle.
constexpr double kAvatarSide = 57;
constexpr double kEdge = 15;
constexpr double kBesideArrow = 13;

std::shared_ptr<ui::Label> valueLabel(const QString& colour) {
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::system(15));
  label->setTextColor(QVTool::colorWithHexString(colour));
  return label;
}

}  // namespace

// The cast gives null both when the table has no free cell and when the free one is of another
// class; either way a new cell is made under the same identifier, so it can be reused later.
std::shared_ptr<QVEditCell> QVEditCell::cellWithTableView(ui::TableView& tableView) {
  if (auto free = std::dynamic_pointer_cast<QVEditCell>(
          tableView.dequeueReusableCellWithIdentifier(kIdentifier)))
    return free;
  return ui::View::create<QVEditCell>(ui::TableViewCellStyle::Default, kIdentifier);
}

// Heights are compared exactly, so any screen other than 667 or 736 points high gets the 200 wide
// label.
double QVEditCell::arrowSubTitleWidth() {
  const double height = rt::Device::current().screenSize().height();
  if (height == 667) return 260;
  if (height == 736) return 290;
  return 200;
}

QVEditCell::QVEditCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVEditCell::~QVEditCell() = default;

// The members are weak: each view is kept alive by the content view, so it has to be added before
// its local pointer goes. Texts and images that depend on the item are left to settingData.
void QVEditCell::initialize() {
  ui::TableViewCell::initialize();
  textLabel()->setFont(gfx::Font::system(15));
  textLabel()->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  ui::View& content = *contentView();

  auto arrow = View::create<ui::ImageView>();
  arrow->setImage(gfx::Image::named(QStringLiteral("edit_ico_next")));
  content.addSubview(arrow);
  arrowView_ = arrow;

  auto avatar = View::create<ui::ImageView>();
  avatar->setContentMode(ui::ContentMode::ScaleAspectFill);
  UIViewExtension::setupCorners(*avatar, kAvatarSide / 2);
  avatar->layer().setBorderWidth(2);
  avatar->layer().setBorderColor(
      QColor::fromRgbF(0.9019607843137255, 0.8588235294117647, 0.8392156862745098, 1));
  content.addSubview(avatar);
  headerView_ = avatar;

  auto subTitle = valueLabel(QStringLiteral("#666666"));
  content.addSubview(subTitle);
  subTitleLabel_ = subTitle;

  auto arrowSubTitle = valueLabel(QStringLiteral("#999999"));
  arrowSubTitle->setTextAlignment(gfx::TextAlignment::Right);
  content.addSubview(arrowSubTitle);
  arrowSubTitleLabel_ = arrowSubTitle;

  auto sex = QVEditSexView::sexView();
  content.addSubview(sex);
  sexView_ = sex;

  auto breed = QVEditBreedView::breedView();
  content.addSubview(breed);
  breedView_ = breed;
}

// The cell does not watch the item. After changing an item's fields, set it again to refresh the
// row.
void QVEditCell::setItem(std::shared_ptr<QVEditItem> item) {
  item_ = std::move(item);
  settingData();
}

void QVEditCell::hidenSubViews() {
  for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{
           arrowView(), headerView(), subTitleLabel(), arrowSubTitleLabel(), sexView(),
           breedView()}) {
    if (view) view->setHidden(true);
  }
}

// A null item leaves an empty title and no accessory. A plain QVEditItem shows its title alone,
// and a plain QVEditArrowItem adds just the arrow. The inner tests run only for arrow items, so a
// new kind of row with an arrow must derive from QVEditArrowItem and get its branch there.
void QVEditCell::settingData() {
  textLabel()->setText(item_ ? item_->title : QString());
  hidenSubViews();
  if (!item_) return;
  if (const auto title = std::dynamic_pointer_cast<QVEditTitleItem>(item_)) {
    subTitleLabel()->setText(title->subTitle);
    subTitleLabel()->setHidden(false);
  } else if (std::dynamic_pointer_cast<QVEditArrowItem>(item_)) {
    arrowView()->setHidden(false);
    if (const auto image = std::dynamic_pointer_cast<QVEditArrowImageItem>(item_)) {
      showAvatar(image->imageURL);
      headerView()->setHidden(false);
    } else if (const auto label = std::dynamic_pointer_cast<QVEditArrowLabelItem>(item_)) {
      arrowSubTitleLabel()->setText(label->subTitle);
      arrowSubTitleLabel()->setHidden(false);
    } else if (const auto sex = std::dynamic_pointer_cast<QVEditArrowSexItem>(item_)) {
      sexView()->setSex(sex->sex);
      sexView()->setHidden(false);
    } else if (const auto breed = std::dynamic_pointer_cast<QVEditArrowBreedItem>(item_)) {
      breedView()->setBreeds(breed->breeds);
      breedView()->setHidden(false);
    }
  }
  // The value label and the tags are sized to their content, so new content needs new frames even
  // when the cell keeps its size.
  setNeedsLayout();
}

void QVEditCell::showAvatar(const QString& address) {
  const auto avatar = headerView();
  // A reused cell may still be loading the previous row's avatar. Cancelling first keeps that
  // image from arriving in a row without an address.
  if (address.isEmpty()) {
    ui::cancelImageLoad(*avatar);
    avatar->setImage(gfx::Image());
    return;
  }
  // The copy on disk stands in while the address is asked for again.
  const QUrl url(address);
  ui::setImageWithURL(*avatar, url, net::ImageLoader::shared().diskCachedImage(url),
                      net::kImageRefreshCached);
}

// The base class goes first because the title's frame is read below to find the room for the tags.
// With a content width of 320 and an arrow 8 wide, the arrow starts at 297, besideArrow is 284,
// the avatar starts at 227 and a 200 wide value label at 84.
void QVEditCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF bounds = contentView()->bounds();
  const double middle = bounds.height() / 2;
  const auto arrow = arrowView();
  // Without its image the arrow still takes 8 × 14, so the views placed beside it keep a sensible
  // position.
  const QSizeF arrowSize = arrow->image().isNull() ? QSizeF(8, 14) : arrow->image().size();
  arrow->setFrame(QRectF(bounds.right() - kEdge - arrowSize.width(),
                         middle - arrowSize.height() / 2, arrowSize.width(), arrowSize.height()));
  const double besideArrow = arrow->frame().left() - kBesideArrow;

  headerView()->setFrame(
      QRectF(besideArrow - kAvatarSide, middle - kAvatarSide / 2, kAvatarSide, kAvatarSide));

  const auto subTitle = subTitleLabel();
  const QSizeF subTitleSize = subTitle->sizeThatFits(bounds.size());
  subTitle->setFrame(QRectF(bounds.right() - kEdge - subTitleSize.width(),
                            middle - subTitleSize.height() / 2, subTitleSize.width(),
                            subTitleSize.height()));

  const double arrowSubTitleWidth = QVEditCell::arrowSubTitleWidth();
  arrowSubTitleLabel()->setFrame(
      QRectF(besideArrow - arrowSubTitleWidth, 0, arrowSubTitleWidth, bounds.height()));

  sexView()->setFrame(QRectF(besideArrow - QVEditSexView::kWidth,
                             middle - QVEditSexView::kHeight / 2, QVEditSexView::kWidth,
                             QVEditSexView::kHeight));

  // The tags keep clear of the title.
  const double titleRight =
      textLabel()->frame().left() + textLabel()->sizeThatFits(bounds.size()).width() + kBesideArrow;
  // Must come before the size is read: fitWithin changes what intrinsicContentSize returns. A long
  // title can make the room negative, which hides all tags.
  breedView()->fitWithin(besideArrow - titleRight);
  const QSizeF tags = breedView()->intrinsicContentSize();
  breedView()->setFrame(
      QRectF(besideArrow - tags.width(), middle - tags.height() / 2, tags.width(), tags.height()));
}
