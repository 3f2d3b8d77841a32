/*
 * Builds three small trading views in code: a column head, a panel of actions and a notice that
 * closes itself. Their static makers go through the storyboard registry, so the interface files
 * have to be registered before the first call. Each constructor only settles the frame, and
 * initialize() then creates the subviews. The head places its titles at layout time because their
 * widths depend on the text, while the other two use fixed frames.
 */
#include "app/trading/QVTradingSmallViews.h"

#include "app/core/QVTool.h"
#include "app/core/widgets/QVStoryboardRegistry.h"
#include "app/trading/QVTradingInterfaceFiles.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"

namespace {

std::shared_ptr<ui::Button> titleButton(const QString& title, const QColor& color, double size) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitle(title, ui::ControlState::Normal);
  button->setTitleColor(color, ui::ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(size));
  return button;
}

}  // namespace

// --- QVTransactionTableHeadview

std::shared_ptr<QVTransactionTableHeadview> QVTransactionTableHeadview::initWithTitleArrays(
    const QStringList& titles) {
  // The registry makes the view, and initialize() has created its buttons by the time the titles
  // are set below.
  auto head = QVStoryboardRegistry::shared().loadInterfaceFile<QVTransactionTableHeadview>(
      QVTradingInterfaceFiles::kTableHeadview);
  if (!head) return nullptr;
  const std::shared_ptr<ui::Button> buttons[] = {head->leftButton_, head->centerButton_,
                                                 head->rightButton_};
  // A list shorter than three leaves the remaining titles blank, and items past the third are
  // ignored.
  for (int i = 0; i < 3; ++i)
    buttons[i]->setTitle(i < titles.size() ? titles[i] : QString(), ui::ControlState::Normal);
  // New titles have new widths, so the positions must be worked out again.
  head->setNeedsLayout();
  return head;
}

// QRectF counts a frame as empty when either side is zero or less, so a frame with a width but no
// height is also replaced, by the screen's width and the 39 points of the list pages' head.
QVTransactionTableHeadview::QVTransactionTableHeadview(const QRectF& frame)
    : ui::View(frame.isEmpty() ? QRectF(0, 0, rt::Device::current().screenSize().width(), 39)
                               : frame) {}

QVTransactionTableHeadview::~QVTransactionTableHeadview() = default;

void QVTransactionTableHeadview::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  const QColor grey = QVTool::colorWithHexString(QStringLiteral("#999999"));
  leftButton_ = titleButton({}, grey, 13);
  centerButton_ = titleButton({}, grey, 13);
  rightButton_ = titleButton({}, grey, 13);
  for (const auto& button : {leftButton_, centerButton_, rightButton_}) {
    // These are buttons only in kind; with interaction off they do not react to a touch.
    button->setUserInteractionEnabled(false);
    addSubview(button);
  }
}

void QVTransactionTableHeadview::layoutSubviews() {
  ui::View::layoutSubviews();
  const QRectF bounds = this->bounds();
  // The sizes must be fitted first, since the positions of the centre and right titles are derived
  // from them.
  for (const auto& button : {leftButton_, centerButton_, rightButton_})
    button->sizeToFit();
  auto place = [&bounds](ui::Button& button, double x) {
    const QSizeF size = button.frame().size();
    button.setFrame(QRectF(QPointF(x, (bounds.height() - size.height()) / 2), size));
  };
  // In a head 360 wide with titles 60 wide, the three start at x = 15, 150 and 285; a title 15
  // high in the 39 points starts at y = 12.
  place(*leftButton_, 15);
  place(*centerButton_, (bounds.width() - centerButton_->frame().width()) / 2);
  place(*rightButton_, bounds.width() - 15 - rightButton_->frame().width());
}

// --- QVTransactionHandleView

std::shared_ptr<QVTransactionHandleView> QVTransactionHandleView::init() {
  return QVStoryboardRegistry::shared().loadInterfaceFile<QVTransactionHandleView>(
      QVTradingInterfaceFiles::kHandleView);
}

QVTransactionHandleView::QVTransactionHandleView(const QRectF& frame)
    : ui::View(frame.isEmpty() ? QRectF(0, 0, kSide, kSide) : frame) {}

QVTransactionHandleView::~QVTransactionHandleView() = default;

void QVTransactionHandleView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  layer().setCornerRadius(4);
  layer().setShadowColor(Qt::black);
  layer().setShadowOpacity(0.5);
  layer().setShadowOffset(QSizeF(0, 3));
  layer().setShadowRadius(5);
  // The shadow is drawn outside the bounds, so clipping would cut it off.
  setClipsToBounds(false);
  const QColor text = QVTool::colorWithHexString(QStringLiteral("#333333"));
  closeButton_ = titleButton(QStringLiteral("平仓"), text, 15);
  addButton_ = titleButton(QStringLiteral("加仓"), text, 15);
  earlyButton_ = titleButton(QStringLiteral("止盈/止损"), text, 15);
  // A third of 133 is about 44.33, so the buttons start at 0, 44.33 and 88.67 and fill the panel
  // without a gap. No action is attached here; the owner reaches the buttons through the
  // accessors.
  const double row = kSide / 3;
  int index = 0;
  for (const auto& button : {closeButton_, addButton_, earlyButton_}) {
    button->setTitleColor(QVTool::redColor(), ui::ControlState::Highlighted);
    button->setFrame(QRectF(0, index * row, kSide, row));
    addSubview(button);
    // The first button needs no line above it. The others get one on their top edge, inset by 12
    // on both sides (109 wide) and added after the button so that it stays visible.
    if (index > 0) {
      auto line = ui::View::create<ui::View>(QRectF(12, index * row, kSide - 24, 0.5));
      line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
      addSubview(line);
    }
    ++index;
  }
}

// --- QVPositionCloseWarningView

std::shared_ptr<QVPositionCloseWarningView> QVPositionCloseWarningView::init() {
  return QVStoryboardRegistry::shared().loadInterfaceFile<QVPositionCloseWarningView>(
      QVTradingInterfaceFiles::kCloseWarningView);
}

QVPositionCloseWarningView::QVPositionCloseWarningView(const QRectF& frame)
    : ui::View(frame.isEmpty() ? QRectF(0, 0, 284, 34) : frame) {}

QVPositionCloseWarningView::~QVPositionCloseWarningView() = default;

void QVPositionCloseWarningView::initialize() {
  ui::View::initialize();
  setBackgroundColor(QColor(0, 0, 0, 178));
  layer().setCornerRadius(4);
  setUserInteractionEnabled(false);
  auto label = ui::View::create<ui::Label>(QRectF(0, 0, 284, 34));
  label->setText(QStringLiteral("平仓成功,持仓将随账户更新"));
  label->setFont(gfx::Font::system(14));
  label->setTextColor(Qt::white);
  label->setTextAlignment(gfx::TextAlignment::Center);
  addSubview(label);
  // The 1.5 s count from the creation of the view, not from its being shown, so it should be
  // created just before it is added. The shared pointer needs an owner to exist already, which is
  // why this stands in initialize() and not in the constructor.
  rt::dispatch::after(1.5, [self = std::static_pointer_cast<QVPositionCloseWarningView>(
                                shared_from_this())] { self->dismissView(); });
}

void QVPositionCloseWarningView::dismissView() {
  const std::weak_ptr<ui::View> weak = shared_from_this();
  ui::animate(
      0.5, [this] { setAlpha(0); },
      [weak](bool) {
        // The completion holds the view weakly, so it does nothing when the view is gone before
        // the fade ends.
        if (auto view = weak.lock()) view->removeFromSuperview();
      });
}
