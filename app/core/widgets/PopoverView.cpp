/*
 * Lists titles in a table inside a full-screen catcher button and runs one caller-set block for a
 * tapped row and another on closing. The frame is worked out from the titles, the image count and
 * the point, none of which has a setter, so it is the same at each showing. A phase (hidden, open,
 * closing) decides what showing and dismissing may do, and animation completions check it again
 * because a call may have changed it meanwhile. The window holds the catcher and the catcher holds
 * the list, while the list refers back to the catcher only weakly.
 */
#include "app/core/widgets/PopoverView.h"

#include <algorithm>

#include "app/core/QVBind.h"
#include "platform/graphics/font.h"
#include "platform/graphics/text.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/ui/containers/table_view_cell.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/window.h"

namespace {

constexpr double kTitleFontSize = 16;
constexpr double kCellFontSize = 14;

// The maximum starts from 0, so an empty list measures 0 and getViewFrame adds only its fixed
// margins.
double widestTitle(const QStringList& titles) {
  gfx::TextDrawingOptions options;  // from the line-fragment origin, with the font's leading
  options.truncatesLastVisibleLine = true;
  const gfx::TextAttributes font = gfx::textAttributes(gfx::Font::system(kTitleFontSize), {});
  double widest = 0;
  for (const QString& title : titles)
    widest =
        std::max(widest, gfx::textBoundingSize(title, font, QSizeF(300, 100), options).width());
  return widest;
}

}  // namespace

std::shared_ptr<PopoverView> PopoverView::initWithPoint(QPointF point, const QStringList& titles,
                                                        std::vector<gfx::Image> images) {
  return ui::View::create<PopoverView>(point, titles, std::move(images), std::vector<gfx::Image>{});
}

// normalImages goes into imageArray_, whose size getViewFrame compares with the number of titles;
// normalImageArray_ stays empty until its own setter fills it.
std::shared_ptr<PopoverView> PopoverView::initWithPoint(QPointF point, const QStringList& titles,
                                                        std::vector<gfx::Image> normalImages,
                                                        std::vector<gfx::Image> selectImages) {
  return ui::View::create<PopoverView>(point, titles, std::move(normalImages),
                                       std::move(selectImages));
}

PopoverView::PopoverView(QPointF point, QStringList titles, std::vector<gfx::Image> images,
                         std::vector<gfx::Image> selectImages)
    : titleArray_(std::move(titles)),
      imageArray_(std::move(images)),
      selectImageArray_(std::move(selectImages)),
      showPoint_(point),
      borderColor_(QColor::fromRgbF(0.5, 0.5, 0.5)) {}

PopoverView::~PopoverView() = default;

// The frame must be set before tableView() runs, because the table takes its size from it. A
// shared_ptr must already own the list, since tableView() calls shared_from_this().
void PopoverView::initialize() {
  setBackgroundColor(Qt::transparent);
  setFrame(getViewFrame());
  addSubview(tableView());
}

// Two titles, the widest 80, no images and the point at (160, 100) give width 80 + 10 + 40 = 130,
// x = 160 - 65 = 95 and height 2 × 35 + 12 = 82. With no titles and no images the two counts are
// equal, so the width is 0 + 45 + 40 = 85 and the height 12.
QRectF PopoverView::getViewFrame() const {
  const bool withImages = imageArray_.size() == static_cast<std::size_t>(titleArray_.size());
  const double width = widestTitle(titleArray_) + (withImages ? 45 : 10) + 40;
  double x = showPoint_.x() - width / 2;
  if (x < 5) x = 5;
  if (x + width > 315) x = 315 - width + 50;
  const double height = titleArray_.size() * kRowHeight + 2 + 10;
  return QRectF(x, showPoint_.y(), width, height);
}

std::shared_ptr<ui::TableView> PopoverView::tableView() {
  if (tableView_) return tableView_;
  const QRectF frame = this->frame();
  // In a list 130 wide and 82 high the table lies at (2, 11) and is 126 wide and 90 high.
  tableView_ = ui::View::create<ui::TableView>(QRectF(2, 11, frame.width() - 4, frame.height() + 8),
                                               ui::TableViewStyle::Plain);
  const auto self = std::static_pointer_cast<PopoverView>(shared_from_this());
  // The list owns its table, so the table gets weak references back; strong ones would keep both
  // alive for good.
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setSeparatorColor(Qt::black);
  tableView_->setSeparatorInset({});
  tableView_->setBounces(false);
  tableView_->setAlwaysBounceVertical(false);
  tableView_->setAlwaysBounceHorizontal(false);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setShowsHorizontalScrollIndicator(false);
  tableView_->setScrollEnabled(false);
  tableView_->setBackgroundColor(Qt::transparent);
  return tableView_;
}

int PopoverView::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(titleArray_.size());
}

double PopoverView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> PopoverView::cellForRowAtIndexPath(ui::TableView& table,
                                                                      const ui::IndexPath& path) {
  // One cell per row: each row keeps the cell made for it.
  const QString identifier = QStringLiteral("CellID%1").arg(path.row);
  // A cell that comes back for its row needs no refill: its label got the title when the cell was
  // made, and the titles do not change.
  if (auto cell = table.dequeueReusableCellWithIdentifier(identifier)) return cell;
  auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::system(kCellFontSize));
  label->setText(path.row < titleArray_.size() ? titleArray_[path.row] : QString());
  label->setTextAlignment(gfx::TextAlignment::Center);
  const auto content = cell->contentView();
  content->addSubview(label);
  label->makeConstraints([&content](ui::ConstraintMaker& make) { make.edges().equalTo(*content); });
  return cell;
}

void PopoverView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  // The copy lets the block replace selectRowAtIndex_ while it runs. If the block starts an
  // animated dismiss itself, the call below finds the phase Closing and does nothing.
  if (const SelectRowBlock block = selectRowAtIndex_) block(path.row);
  dismiss(true);
}

void PopoverView::show() {
  if (phase_ != Phase::Hidden && !handerView()) phase_ = Phase::Hidden;  // its window went away
  if (phase_ != Phase::Hidden) return;
  const auto window = ui::Application::shared().keyWindow();
  if (!window) {
    rt::logWarning(QStringLiteral("PopoverView: there is no key window to show the list in"));
    return;
  }
  phase_ = Phase::Open;
  const QSizeF screen = rt::Device::current().screenSize();
  const auto catcher = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  catcher->setFrame(QRectF(QPointF(), screen));
  catcher->setBackgroundColor(Qt::transparent);
  // The cast picks the dismiss overload without arguments, which closes animated.
  QVBind::control(*catcher, ui::ControlEvent::TouchUpInside, this,
                  static_cast<void (PopoverView::*)()>(&PopoverView::dismiss));
  // An animated close leaves the list at scale 0.1, so the transform is reset before the frame is
  // set; a frame set on a scaled view would give the wrong bounds.
  setTransform(ui::AffineTransform::identity());
  setFrame(getViewFrame());
  catcher->addSubview(shared_from_this());
  window->addSubview(catcher);
  handerView_ = catcher;

  // Grow out of the point: the anchor goes there (which moves the view), then the frame again.
  const QPointF opening = catcher->convertPointTo(showPoint_, this);
  const QSizeF size = bounds().size();
  // The anchor is a fraction of the list's size. A 130 by 82 list at (95, 100) opened from (160,
  // 100) has the point at (65, 0) inside it, so the anchor is (0.5, 0), the middle of the top
  // edge. The 0.5 fallback avoids a division by zero.
  layer().setAnchorPoint(QPointF(size.width() > 0 ? opening.x() / size.width() : 0.5,
                                 size.height() > 0 ? opening.y() / size.height() : 0.5));
  setFrame(getViewFrame());
  setAlpha(0);
  setTransform(ui::AffineTransform::makeScale(0.1, 0.1));

  // The animation blocks share ownership, so the list outlives a caller that lets go of it early.
  const auto self = std::static_pointer_cast<PopoverView>(shared_from_this());
  ui::animate(
      0.2,
      [self] {
        self->setTransform(ui::AffineTransform::makeScale(1.05, 1.05));
        self->setAlpha(1);
      },
      [self](bool) {
        // A dismiss during the first 0.2 s has already left Open; settling at full size now would
        // work against its shrinking.
        if (self->phase_ != Phase::Open) return;
        ui::animate(0.08, [self] { self->setTransform(ui::AffineTransform::identity()); });
      });
}

void PopoverView::dismiss(bool animated) {
  // hideBlock ran when this close began, so a repeated call does not run it again.
  if (phase_ == Phase::Closing) {
    if (!animated) removeCatcher();
    return;
  }
  if (const HideBlock block = hideBlock_) block();
  // On a hidden list the call ends here, after hideBlock has run.
  if (phase_ == Phase::Hidden) return;
  phase_ = Phase::Closing;
  if (!animated) {
    removeCatcher();
    return;
  }
  const auto self = std::static_pointer_cast<PopoverView>(shared_from_this());
  ui::animate(
      0.3,
      [self] {
        self->setTransform(ui::AffineTransform::makeScale(0.1, 0.1));
        self->setAlpha(0);
      },
      [self](bool) {
        // An immediate dismiss during the 0.3 s has already removed the catcher, and the list may
        // be open again by now; the check keeps this late completion from taking an open list
        // away.
        if (self->phase_ == Phase::Closing) self->removeCatcher();
      });
}

void PopoverView::removeCatcher() {
  // Taking the list out of its catcher can release its last other owner, and the lines after that
  // still write its members.
  const std::shared_ptr<ui::View> keep = shared_from_this();
  if (const auto catcher = handerView()) catcher->removeFromSuperview();
  removeFromSuperview();
  handerView_.reset();
  phase_ = Phase::Hidden;
}
