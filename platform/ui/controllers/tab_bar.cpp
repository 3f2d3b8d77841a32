/*
 * Draws a row of equally wide buttons, one per tab bar item, over a background view. Setting the
 * items rebuilds the buttons; changes to an item, the selection or the tint only refill the
 * existing ones. The two lists run in parallel, and refreshing relies on them having the same
 * length and order. A tap is reported to the selection handler with the button's index and does
 * not move the selection by itself.
 */
#include "platform/ui/controllers/tab_bar.h"

#include <algorithm>

#include "platform/graphics/font.h"
#include "platform/graphics/text.h"
#include "platform/ui/controllers/tab_bar_item.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace ui {

namespace {

const QColor kBadgeColor(255, 59, 48);
const QColor kDefaultBarColor(247, 247, 247);
constexpr double kTitleFontSize = 10;
// This and the title's bottom edge are measured from the top of the button. An image 30 high spans
// 3 to 33, and a title 12 high spans 34 to 46.
constexpr double kImageCentreY = 18;
constexpr double kTitleBottom = 46;
constexpr double kBadgeHeight = 18;
constexpr double kBadgeDot = 10;

gfx::Image coloured(const gfx::Image& image, const QColor& color) {
  // Images marked as always original keep their own colours; a null image has nothing to tint.
  if (image.isNull() || image.renderingMode() == gfx::Image::RenderingMode::AlwaysOriginal) {
    return image;
  }
  return image.tinted(color);
}

}  // namespace

const QColor TabBar::kDefaultUnselectedColor(146, 146, 146);

// --- One item's button

class TabBarButton : public Control {
 public:
  void setContent(const std::shared_ptr<TabBarItem>& item, bool selected, const QColor& tint,
                  const QColor& unselected) {
    item_ = item;
    const ControlState state = selected ? ControlState::Selected : ControlState::Normal;
    const gfx::TextAttributes attributes = item->titleTextAttributesForState(state);
    const QColor color = selected ? tint : unselected;
    // A selected item without a selected image falls back to its normal one, which is then shown
    // in the tint colour.
    const gfx::Image image =
        selected && !item->selectedImage().isNull() ? item->selectedImage() : item->image();
    imageView_->setImage(coloured(image, color));
    title_->setFont(attributes.font.value_or(gfx::Font::system(kTitleFontSize)));
    // A colour from the item's text attributes wins over the tint, but for the title only; the
    // image keeps the tint.
    title_->setTextColor(attributes.foregroundColor.value_or(color));
    title_->setText(item->title());
    const QString badge = item->badgeValue();
    // Null and empty differ here: a null badge value hides the badge, while an empty one shows it
    // as a plain dot.
    badge_->setHidden(badge.isNull());
    badge_->setText(badge);
    setSelected(selected);
    setNeedsLayout();
  }

  QString accessibilityText() const override { return title_->text(); }

  void layoutSubviews() override {
    const QRectF area = bounds();
    const QSizeF imageSize =
        imageView_->image().isNull() ? QSizeF(0, 0) : imageView_->image().size();
    const QRectF imageFrame(area.center().x() - imageSize.width() / 2,
                            kImageCentreY - imageSize.height() / 2, imageSize.width(),
                            imageSize.height());
    imageView_->setFrame(imageFrame);
    const QSizeF titleSize = title_->sizeThatFits(QSizeF(area.width(), 0));
    title_->setFrame(
        QRectF(area.left(), kTitleBottom - titleSize.height(), area.width(), titleSize.height()));
    if (!badge_->isHidden()) {
      const bool dot = badge_->text().isEmpty();
      const double height = dot ? kBadgeDot : kBadgeHeight;
      // A text badge is its text plus 10, and at least as wide as it is high: text 20 wide gives
      // 30, text 5 wide gives 18.
      const double width =
          dot ? kBadgeDot
              : std::max(kBadgeHeight,
                         badge_->sizeThatFits(QSizeF(area.width(), height)).width() + 10);
      // Centres the badge 2 to the right of the image's edge, whatever its width. For an image
      // ending at 55 and a badge 18 wide, x is 48 and the centre 57. Without an image it starts 6
      // right of the middle.
      const double x =
          imageSize.isEmpty() ? area.center().x() + 6 : imageFrame.right() - width / 2 + 2;
      badge_->setFrame(QRectF(x, imageSize.isEmpty() ? 2 : imageFrame.top() - 4, width, height));
      // Half the height as radius makes the dot a circle and a wider badge a pill.
      badge_->layer().setCornerRadius(height / 2);
    }
  }

 protected:
  void initialize() override {
    Control::initialize();
    imageView_ = View::create<ImageView>();
    addSubview(imageView_);
    title_ = View::create<Label>();
    title_->setTextAlignment(gfx::TextAlignment::Center);
    // The button reports the title through accessibilityText(), so the label must not be announced
    // as a second element.
    title_->setIsAccessibilityElement(false);
    addSubview(title_);
    badge_ = View::create<Label>();
    badge_->setBackgroundColor(kBadgeColor);
    badge_->setTextColor(Qt::white);
    badge_->setFont(gfx::Font::system(13));
    badge_->setTextAlignment(gfx::TextAlignment::Center);
    badge_->setClipsToBounds(true);
    badge_->setHidden(true);
    // Added last, so the badge lies above the image and the title.
    addSubview(badge_);
  }

 private:
  std::shared_ptr<TabBarItem> item_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<Label> title_;
  std::shared_ptr<Label> badge_;
};

// --- TabBar

TabBar::TabBar(const QRectF& frame) : View(frame) {}

TabBar::~TabBar() {
  // The items are shared and can outlive the bar, so its listeners are taken off them.
  for (const auto& item : items_)
    item->changeObservers().remove(this);
}

void TabBar::initialize() {
  backgroundView_ = View::create<BarBackgroundView>(BarBackgroundView::ShadowEdge::Top);
  addSubview(backgroundView_);
  updateBackground();
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
  std::erase(items, nullptr);
  // The old items are released before the new ones are observed; an item present in both lists
  // would otherwise be listened to twice.
  for (const auto& item : items_)
    item->changeObservers().remove(this);
  items_ = std::move(items);
  std::weak_ptr<View> weakSelf = shared_from_this();
  for (const auto& item : items_) {
    item->changeObservers().add(weakSelf.lock(), [weakSelf] {
      if (const auto self = weakSelf.lock()) static_cast<TabBar&>(*self).refreshButtons();
    });
  }
  // The selected index is kept if it still fits, even if another item now stands there. Otherwise
  // the first item is selected, or -1 is set for an empty bar: index 3 with two new items becomes
  // 0.
  if (selected_ >= static_cast<int>(items_.size())) selected_ = items_.empty() ? -1 : 0;
  rebuildButtons();
}

void TabBar::setSelectedIndex(int index) {
  // -1 means no selection; anything else out of range is ignored. The selection handler is not
  // called from here.
  if (index < -1 || index >= static_cast<int>(items_.size())) return;
  selected_ = index;
  refreshButtons();
}

std::shared_ptr<TabBarItem> TabBar::selectedItem() const {
  return selected_ >= 0 ? items_[static_cast<std::size_t>(selected_)] : nullptr;
}

std::shared_ptr<View> TabBar::buttonAtIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
  return buttons_[static_cast<std::size_t>(index)];
}

void TabBar::rebuildButtons() {
  for (const auto& button : buttons_)
    button->removeFromSuperview();
  buttons_.clear();
  std::weak_ptr<View> weakSelf = shared_from_this();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto button = View::create<TabBarButton>();
    const int index = static_cast<int>(i);
    // The bar holds its buttons, so the handler refers back to it weakly to avoid a cycle. The
    // captured index stays right because the buttons are made anew whenever the items change.
    button->addTarget(ControlEvent::TouchUpInside, [weakSelf, index](Control&, const Event*) {
      const auto self = weakSelf.lock();
      if (!self) return;
      // Copied before the call, so the handler may replace itself or set new items while it runs.
      const auto handler = static_cast<TabBar&>(*self).onSelect_;
      if (handler) handler(index);
    });
    addSubview(button);
    buttons_.push_back(button);
  }
  refreshButtons();
  setNeedsLayout();
}

void TabBar::refreshButtons() {
  // An invalid colour stands for the default, so setting one restores it.
  const QColor unselected = unselectedColor_.isValid() ? unselectedColor_ : kDefaultUnselectedColor;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setContent(items_[i], static_cast<int>(i) == selected_, tintColor(), unselected);
  }
}

void TabBar::layoutSubviews() {
  const QRectF area = bounds();
  backgroundView_->setFrame(area);
  // Also guards the division below against an empty bar.
  if (buttons_.empty()) return;
  // With five buttons in a bar 320 wide, each is 64 wide and the third starts at 128.
  const double width = area.width() / static_cast<double>(buttons_.size());
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFrame(
        QRectF(area.left() + width * static_cast<double>(i), area.top(), width, area.height()));
  }
}

QSizeF TabBar::sizeThatFits(const QSizeF& size) const {
  // Takes whatever width is offered; the height is fixed.
  return QSizeF(size.width(), kHeight);
}

void TabBar::tintColorDidChange() {
  // The buttons are given the tint as a plain colour, so they have to be refilled when it changes.
  refreshButtons();
}

// --- Look

void TabBar::setBarTintColor(const QColor& color) {
  background_.tint = color;
  updateBackground();
}

void TabBar::setUnselectedItemTintColor(const QColor& color) {
  unselectedColor_ = color;
  refreshButtons();
}

void TabBar::setBackgroundImage(const gfx::Image& image) {
  background_.setImage(image);
  updateBackground();
}

void TabBar::setShadowImage(std::optional<gfx::Image> image) {
  background_.shadow = std::move(image);
  updateBackground();
}

void TabBar::setTranslucent(bool translucent) {
  background_.translucent = translucent;
  updateBackground();
}

void TabBar::updateBackground() {
  // The setters may run before initialize() has made the view; the values are kept, and
  // initialize() applies them.
  if (backgroundView_) backgroundView_->show(background_, kDefaultBarColor);
}

}  // namespace ui
