/*
 * Shows the top navigation item in a content view above a background view. Changed items and text
 * styles lead to rebuildContent, which keeps the content view while the top item stays the same
 * and lets it recreate its subviews; layout then places the sides first and the title between
 * them. An animated change keeps the old content beside the new one until the fade ends. The bar
 * listens to the top two items, because the lower one supplies the back title.
 */
#include "platform/ui/controllers/navigation_bar.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/graphics/font.h"
#include "platform/graphics/image_context.h"
#include "platform/graphics/text.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/bar_layout.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/view_animation.h"

namespace ui {

namespace {

const QString kBackFallbackTitle = QStringLiteral("返回");
constexpr double kBackTitleGap = 6;
const QColor kDefaultBarColor(247, 247, 247);
const QColor kBlackBarColor(28, 28, 30);

// The back arrow: a template image that the button fills with the bar's tint.
gfx::Image backChevron() {
  // Drawn on first use, then shared by later calls.
  static const gfx::Image chevron = [] {
    gfx::ImageContext context(QSizeF(13, 21), false);
    QPainter& painter = context.painter();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, 3);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath path;
    // The 3-point pen reaches 1.5 points beyond the path, so the arrow spans 0.7 to 12.5 across
    // and 0.3 to 20.7 down, inside the 13 by 21 canvas.
    path.moveTo(11, 1.8);
    path.lineTo(2.2, 10.5);
    path.lineTo(11, 19.2);
    painter.drawPath(path);
    return context.end().withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate);
  }();
  return chevron;
}

// Lets an image with no chosen rendering mode follow the tint; an explicit mode is kept.
gfx::Image templateIfAutomatic(const gfx::Image& image) {
  if (image.isNull() || image.renderingMode() != gfx::Image::RenderingMode::Automatic) {
    return image;
  }
  return image.withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate);
}

// The button that stands for a bar-button item; it presses the item.
std::shared_ptr<Button> itemButton(const std::shared_ptr<BarButtonItem>& item) {
  auto button = View::create<Button>(ButtonType::System);
  const bool done = item->style() == BarButtonItem::Style::Done;
  gfx::TextAttributes normal = item->titleTextAttributesForState(ControlState::Normal);
  // The font comes from the normal state alone, whereas colours are taken per state below.
  button->titleLabel()->setFont(
      normal.font.value_or(done ? gfx::Font::bold(17) : gfx::Font::system(17)));
  for (const ControlState state :
       {ControlState::Normal, ControlState::Highlighted, ControlState::Disabled}) {
    const auto attributes = item->titleTextAttributesForState(state);
    if (attributes.foregroundColor) button->setTitleColor(*attributes.foregroundColor, state);
  }
  if (!item->title().isEmpty()) button->setTitle(item->title(), ControlState::Normal);
  if (!item->image().isNull()) {
    button->setImage(templateIfAutomatic(item->image()), ControlState::Normal);
  }
  if (item->tintColor().isValid()) button->setTintColor(item->tintColor());
  button->setEnabled(item->isEnabled());
  // Held weakly, so a press after the item has gone does nothing.
  std::weak_ptr<BarButtonItem> weakItem = item;
  button->addTarget(ControlEvent::TouchUpInside, [weakItem](Control&, const Event*) {
    if (const auto locked = weakItem.lock()) locked->press();
  });
  return button;
}

}  // namespace

// --- The content of one item: back button or left items, title, right items.

class NavigationBar::Content : public View {
 public:
  Content(NavigationBar& bar, std::shared_ptr<NavigationItem> item)
      : bar_(std::static_pointer_cast<NavigationBar>(bar.shared_from_this())),
        item_(std::move(item)) {}

  const std::shared_ptr<NavigationItem>& item() const { return item_; }

  // Starts from nothing each time, so no view of an earlier state of the item remains. It may run
  // repeatedly on the same content.
  void build() {
    const auto bar = bar_.lock();
    // Walks a copy, because each removal changes the list of subviews.
    for (const auto& subview : std::vector(subviews()))
      subview->removeFromSuperview();
    back_.reset();
    left_.clear();
    right_.clear();
    title_.reset();
    titleView_.reset();
    if (!bar || !item_) return;
    // The back button and left items exclude each other: showsBackButton is false as soon as the
    // top item has left items.
    if (bar->showsBackButton()) {
      back_ = View::create<Button>(ButtonType::System);
      back_->setImage(backChevron(), ControlState::Normal);
      back_->titleLabel()->setFont(gfx::Font::system(17));
      const QString backTitle = bar->backButtonTitle();
      if (!backTitle.isEmpty()) back_->setTitle(backTitle, ControlState::Normal);
      back_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
      back_->setTitleEdgeInsets({0, kBackTitleGap, 0, 0});
      back_->setAccessibilityIdentifier(QStringLiteral("NavigationBarBackButton"));
      std::weak_ptr<View> weakBar = bar;
      back_->addTarget(ControlEvent::TouchUpInside, [weakBar](Control&, const Event*) {
        const auto locked = weakBar.lock();
        if (!locked) return;
        // A copy, so the action stays valid if running it replaces the bar's action. The locked
        // pointer keeps the bar alive meanwhile.
        const auto action = static_cast<NavigationBar&>(*locked).backAction_;
        if (action) action();
      });
      addSubview(back_);
    } else {
      left_ = makeViews(item_->leftBarButtonItems());
    }
    right_ = makeViews(item_->rightBarButtonItems());
    if (item_->titleView()) {
      titleView_ = item_->titleView();
      addSubview(titleView_);
    } else {
      title_ = View::create<Label>();
      title_->setTextAlignment(gfx::TextAlignment::Center);
      const gfx::TextAttributes attributes = bar->resolvedTitleAttributes();
      title_->setFont(*attributes.font);
      title_->setTextColor(*attributes.foregroundColor);
      title_->setText(item_->title());
      addSubview(title_);
    }
    setNeedsLayout();
  }

  void layoutSubviews() override {
    const double width = bounds().width();
    const double height = bounds().height();
    const double margin = barlayout::edgeMargin(width);
    double leftEnd = margin;
    if (back_) {
      if (const auto bar = bar_.lock()) {
        // The title may depend on the bar's width, known only now.
        const QString backTitle = bar->backButtonTitle();
        // Set only when it differs, so a settled title leaves the button untouched on later
        // passes.
        if (back_->currentTitle() != backTitle) back_->setTitle(backTitle, ControlState::Normal);
      }
      const QSizeF fit = back_->sizeThatFits(QSizeF(width / 2, height));
      // Adds room for the 6-point title inset; an arrow alone needs none.
      const double backWidth = fit.width() + (back_->currentTitle().isEmpty() ? 0 : kBackTitleGap);
      back_->setFrame(QRectF(barlayout::kBackButtonMargin, 0, backWidth, height));
      leftEnd = barlayout::kBackButtonMargin + backWidth;
    } else {
      const auto row = barlayout::leading(slotsOf(left_), margin);
      place(left_, row);
      leftEnd = row.inner;
    }
    const auto rightRow = barlayout::trailing(slotsOf(right_), width - margin);
    place(right_, rightRow);
    const double rightStart = rightRow.inner;
    if (titleView_) {
      // A title view keeps its own size and is only moved, unlike the label below, which is cut to
      // the room.
      const QSizeF size = titleView_->frame().size();
      const double x = barlayout::titleX(size.width(), width, leftEnd, rightStart);
      titleView_->setFrame(QRectF(x, (height - size.height()) / 2, size.width(), size.height()));
    } else if (title_) {
      // On a 375-point bar with an 80-point back button and a 40-point right item, the sides end
      // at 88 and 319, leaving 215. A 200-point title would be centred at 87.5 but is pushed to
      // 96. Without room the label gets width 0.
      const double room = std::max(0.0, rightStart - leftEnd - 2 * barlayout::kTitleMargin);
      const double textWidth = std::min(title_->sizeThatFits(QSizeF(room, height)).width(), room);
      const double x = barlayout::titleX(textWidth, width, leftEnd, rightStart);
      title_->setFrame(QRectF(x, 0, textWidth, height));
    }
  }

 private:
  struct Placed {
    std::shared_ptr<BarButtonItem> item;
    std::shared_ptr<View> view;  // null for spaces
  };

  std::vector<Placed> makeViews(const std::vector<std::shared_ptr<BarButtonItem>>& items) {
    std::vector<Placed> placed;
    for (const auto& item : items) {
      std::shared_ptr<View> view;
      if (item->kind() == BarButtonItem::Kind::CustomView) {
        view = item->customView();
      } else if (item->kind() == BarButtonItem::Kind::Button) {
        view = itemButton(item);
      }
      if (view) addSubview(view);
      // Spaces are stored too, with no view, so that indexes here match the slots and the row's x
      // values.
      placed.push_back({item, view});
    }
    return placed;
  }

  std::vector<barlayout::Slot> slotsOf(const std::vector<Placed>& placed) const {
    std::vector<barlayout::Slot> result;
    for (const auto& p : placed) {
      if (p.item->isSpace()) {
        // A flexible space counts as 0 wide and still takes the place of the item gap.
        result.push_back(
            {true, p.item->kind() == BarButtonItem::Kind::FixedSpace ? p.item->width() : 0.0});
      } else {
        result.push_back({false, itemWidth(p)});
      }
    }
    return result;
  }

  // Serves both the slots and the final frames, which must agree for the row to line up.
  double itemWidth(const Placed& p) const {
    if (!p.view) return 0;
    if (p.item->kind() == BarButtonItem::Kind::CustomView) return p.view->frame().width();
    const double fit =
        p.view->sizeThatFits(QSizeF(bounds().width() / 2, bounds().height())).width();
    // The item's width acts as a minimum: a fit of 36 with a width of 50 gives 50.
    return std::max(fit, p.item->width());
  }

  void place(const std::vector<Placed>& placed, const barlayout::Row& row) {
    const double height = bounds().height();
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const auto& p = placed[i];
      if (!p.view) continue;
      const double width = itemWidth(p);
      // Custom views keep their height and are centred, so one 30 points high sits at y 7 in a
      // 44-point bar. Buttons fill the full height.
      if (p.item->kind() == BarButtonItem::Kind::CustomView) {
        const double h = p.view->frame().height();
        p.view->setFrame(QRectF(row.x[i], (height - h) / 2, width, h));
      } else {
        p.view->setFrame(QRectF(row.x[i], 0, width, height));
      }
    }
  }

  // Weak because the bar owns its content; a strong pointer would keep both alive.
  std::weak_ptr<NavigationBar> bar_;
  std::shared_ptr<NavigationItem> item_;
  std::shared_ptr<Button> back_;
  std::vector<Placed> left_;
  std::vector<Placed> right_;
  std::shared_ptr<Label> title_;
  std::shared_ptr<View> titleView_;
};

// --- NavigationBar

NavigationBar::Appearance& NavigationBar::appearance() {
  static Appearance defaults;
  return defaults;
}

NavigationBar::NavigationBar(const QRectF& frame) : View(frame) {}

NavigationBar::~NavigationBar() {
  // The bar's weak owner pointers have expired by now, so its entries are removed as dead ones
  // rather than by address.
  for (const auto& item : observed_)
    item->changeObservers().remove(this);
}

void NavigationBar::initialize() {
  const Appearance& defaults = appearance();
  barStyle_ = defaults.barStyle;
  background_.translucent = defaults.translucent;
  background_.tint = defaults.barTintColor;
  background_.setImage(defaults.backgroundImage);
  background_.shadow = defaults.shadowImage;
  if (defaults.tintColor.isValid()) setTintColor(defaults.tintColor);
  titleAttributes_ = defaults.titleTextAttributes;
  backgroundView_ = View::create<BarBackgroundView>(BarBackgroundView::ShadowEdge::Bottom);
  addSubview(backgroundView_);
  updateBackground();
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const {
  return items_.empty() ? nullptr : items_.back();
}

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
  return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

bool NavigationBar::showsBackButton() const {
  const auto top = topItem();
  return top && backItem() && !top->hidesBackButton() && top->leftBarButtonItems().empty();
}

QString NavigationBar::backButtonTitle() const {
  const auto below = backItem();
  if (!below) return {};
  // This title wins even when empty, which leaves the arrow alone, and it is not held to the width
  // limit.
  if (const auto& back = below->backBarButtonItem()) return back->title();
  const QString title = below->title();
  if (title.isEmpty()) return kBackFallbackTitle;
  // Measured in the same font that the content gives the back button; the two have to change
  // together.
  const double width = gfx::textSize(title, gfx::textAttributes(gfx::Font::system(17), {})).width();
  // The limit is 125 points on a 375-point bar. A bar still without width takes the fallback, and
  // the content asks again at layout.
  return width > bounds().width() / 3 ? kBackFallbackTitle : title;
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated) {
  std::erase(items, nullptr);
  const auto oldTop = topItem();
  items_ = std::move(items);
  // Done before either path below, so that the newly shown items are observed with or without a
  // fade.
  observeShownItems();
  const auto newTop = topItem();
  // A fade needs a different top item, old content to fade from and a window to show it in.
  if (!animated || oldTop == newTop || !content_ || !window()) {
    rebuildContent();
    return;
  }
  // Cuts short a fade still running, so that no third content piles up.
  if (leavingContent_) leavingContent_->removeFromSuperview();
  leavingContent_ = content_;
  // Must come before the rebuild, which would otherwise take the old content off the bar instead
  // of leaving it to fade.
  content_.reset();
  rebuildContent();
  const auto entering = content_;
  const auto leaving = leavingContent_;
  entering->setAlpha(0);
  // The running animation does not keep the bar alive, though it does hold the leaving content
  // until that is removed.
  std::weak_ptr<View> weakBar = shared_from_this();
  animate(
      kTransitionDuration, 0, AnimationOptions::CurveEaseInOut,
      [&] {
        entering->setAlpha(1);
        leaving->setAlpha(0);
      },
      [weakBar, leaving](bool) {
        leaving->removeFromSuperview();
        const auto bar = weakBar.lock();
        if (!bar) return;
        auto& self = static_cast<NavigationBar&>(*bar);
        // A newer change may have stored another content here by now, and that one must stay.
        if (self.leavingContent_ == leaving) self.leavingContent_.reset();
      });
}

void NavigationBar::observeShownItems() {
  // Unregistering first keeps an item that stays shown from having two entries and rebuilding the
  // bar twice per change.
  for (const auto& item : observed_)
    item->changeObservers().remove(this);
  observed_.clear();
  for (const auto& item : {topItem(), backItem()}) {
    if (!item) continue;
    std::weak_ptr<View> weakBar = shared_from_this();
    // The bar is the entry's owner, so notifications stop reaching it once it has gone.
    item->changeObservers().add(weakBar.lock(), [weakBar] {
      if (const auto bar = weakBar.lock()) static_cast<NavigationBar&>(*bar).rebuildContent();
    });
    observed_.push_back(item);
  }
}

void NavigationBar::rebuildContent() {
  const auto top = topItem();
  // With no top item left this removes the content, and nothing replaces it.
  if (content_ && content_->item() != top) {
    content_->removeFromSuperview();
    content_.reset();
  }
  if (!top) return;
  if (!content_) {
    content_ = View::create<Content>(*this, top);
    addSubview(content_);
  }
  // Gives new content its size here, without waiting for the bar's own layout.
  content_->setFrame(bounds());
  content_->build();
}

void NavigationBar::layoutSubviews() {
  // With an extension of 20, the background of a 44-point bar starts at −20 and is 64 points high.
  backgroundView_->setFrame(
      QRectF(0, -topExtension_, bounds().width(), bounds().height() + topExtension_));
  if (content_) content_->setFrame(bounds());
  // Keeps the outgoing content aligned if the bar is resized during a fade.
  if (leavingContent_) leavingContent_->setFrame(bounds());
}

QSizeF NavigationBar::sizeThatFits(const QSizeF& size) const {
  return QSizeF(size.width(), kHeight);
}

// --- Look

void NavigationBar::setBarStyle(BarStyle style) {
  barStyle_ = style;
  updateBackground();
  // The default title colour depends on the style, so the label has to be made again as well.
  rebuildContent();
}

void NavigationBar::setTranslucent(bool translucent) {
  background_.translucent = translucent;
  updateBackground();
}

void NavigationBar::setBarTintColor(const QColor& color) {
  background_.tint = color;
  updateBackground();
}

void NavigationBar::setBackgroundImage(const gfx::Image& image) {
  background_.setImage(image);
  updateBackground();
}

void NavigationBar::setShadowImage(std::optional<gfx::Image> image) {
  background_.shadow = std::move(image);
  updateBackground();
}

void NavigationBar::setTitleTextAttributes(const gfx::TextAttributes& attributes) {
  titleAttributes_ = attributes;
  rebuildContent();
}

void NavigationBar::setBackgroundTopExtension(double points) {
  // Negative values count as 0, so the background never starts below the bar's top.
  topExtension_ = std::max(0.0, points);
  setNeedsLayout();
}

gfx::TextAttributes NavigationBar::resolvedTitleAttributes() const {
  gfx::TextAttributes attributes = gfx::textAttributes(
      gfx::Font::bold(17), barStyle_ == BarStyle::Black ? QColor(Qt::white) : QColor(Qt::black));
  // The bar's own attributes go over the defaults. Font and colour are thus present for the
  // content, which reads both without checking.
  attributes.merge(titleAttributes_);
  return attributes;
}

void NavigationBar::updateBackground() {
  // The view exists only once initialize has made it; until then just the stored values change.
  if (backgroundView_) {
    backgroundView_->show(background_,
                          barStyle_ == BarStyle::Black ? kBlackBarColor : kDefaultBarColor);
  }
}

}  // namespace ui
