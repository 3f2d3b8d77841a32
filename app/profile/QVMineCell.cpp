/*
 * Supplies the icon-and-title rows of a table, reusing a free cell where there is one. The caller
 * obtains a cell from cellWithTableView and then sets its title and image; the setters keep the
 * value and pass it to the subview, and layoutSubviews places both from the current bounds.
 */
#include "app/profile/QVMineCell.h"

#include "app/core/widgets/QVStoryboardRegistry.h"
#include "app/profile/QVProfileInterfaceFiles.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kIconSide = 22;
constexpr double kIconLeft = 24;
constexpr double kTitleLeft = 62;

}  // namespace

std::shared_ptr<QVMineCell> QVMineCell::cellWithTableView(ui::TableView& tableView) {
  // A reused cell is returned as it is, with the title and icon name of its earlier row still
  // stored, so the caller should set both each time.
  if (auto free = std::dynamic_pointer_cast<QVMineCell>(
          tableView.dequeueReusableCellWithIdentifier(kIdentifier)))
    return free;
  auto cell = QVStoryboardRegistry::shared().loadInterfaceFile<QVMineCell>(
      QVProfileInterfaceFiles::kMineCell);
  // A table needs a row even where the interface file was never registered.
  if (!cell) cell = ui::View::create<QVMineCell>(ui::TableViewCellStyle::Default, kIdentifier);
  cell->setBackgroundColor(Qt::transparent);
  return cell;
}

QVMineCell::QVMineCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVMineCell::~QVMineCell() = default;

void QVMineCell::initialize() {
  ui::TableViewCell::initialize();
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  contentView()->setBackgroundColor(Qt::transparent);
  auto icon = View::create<ui::ImageView>();
  icon->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView()->addSubview(icon);
  // The content view owns the icon and the cell keeps a weak reference, which is why layout and
  // the setters test it before use.
  iconImageView_ = icon;
  auto title = View::create<ui::Label>();
  title->setFont(gfx::Font::system(16));
  title->setTextColor(Qt::white);
  contentView()->addSubview(title);
  titleLabel_ = title;
}

void QVMineCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF bounds = contentView()->bounds();
  if (const auto icon = iconImageView())
    icon->setFrame(QRectF(kIconLeft, (bounds.height() - kIconSide) / 2, kIconSide, kIconSide));
  // The title takes the rest of the width, so a row 300 wide leaves it 238. In a row narrower than
  // 62 the width stops at 0 instead of turning negative.
  if (const auto title = titleLabel())
    title->setFrame(
        QRectF(kTitleLeft, 0, std::max(0.0, bounds.width() - kTitleLeft), bounds.height()));
}

void QVMineCell::setTitle(const QString& title) {
  title_ = title;
  if (const auto label = titleLabel()) label->setText(title);
}

void QVMineCell::setImageUrl(const QString& imageName) {
  imageUrl_ = imageName;
  if (const auto icon = iconImageView()) icon->setImage(gfx::Image::named(imageName));
}
