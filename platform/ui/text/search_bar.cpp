/*
 * Builds the bar from a text field and a cancel button and turns their events into calls on the
 * bar's delegate. Field events arrive by two routes: a delegate object handles the questions, the
 * start and end of editing and the return key, while a control target handles changes of the text.
 * Both routes hold the bar weakly and lock it for each call. The parts are created in
 * initialize(), and the methods that use them don't check for null, so it has to run before them.
 * Frames are set in one place, layoutParts(), which serves both the layout pass and the sliding
 * cancel button.
 */
#include "platform/ui/text/search_bar.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/text/text_field.h"

namespace ui {

namespace {

constexpr double kCancelAnimationDuration = 0.25;

QColor defaultBarColor() {
  return QColor(0xc9, 0xc9, 0xce);
}

// The magnifier at the start of the search field.
class MagnifierView : public View {
 public:
  MagnifierView() : View(QRectF(0, 0, 26, 16)) { setUserInteractionEnabled(false); }

  void draw(QPainter& painter, const QRectF& /*rect*/) override {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x8e, 0x8e, 0x93), 1.5);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The circle spans x from 8.5 to 17.5 and the handle ends at (19.5, 13.5), so the drawing fits
    // the 26 by 16 frame with its stroke. The handle starts about 4.67 from the centre, just
    // outside the radius of 4.5.
    const QPointF centre(13, 7);
    painter.drawEllipse(centre, 4.5, 4.5);
    painter.drawLine(centre + QPointF(3.3, 3.3), centre + QPointF(6.5, 6.5));
    painter.restore();
  }
};

}  // namespace

// Passes the field's questions on to the bar's delegate and keeps the cancel button in step.
class SearchBar::FieldDelegate : public TextFieldDelegate {
 public:
  explicit FieldDelegate(std::weak_ptr<SearchBar> bar) : bar_(std::move(bar)) {}

  bool textFieldShouldBeginEditing(TextField&) override {
    const auto [bar, d] = barAndDelegate();
    return !d || d->searchBarShouldBeginEditing(*bar);
  }
  void textFieldDidBeginEditing(TextField&) override {
    const auto [bar, d] = barAndDelegate();
    // The button changes before the delegate hears of it, so a delegate that disables the button
    // in its callback has the last word.
    if (bar) bar->cancelButton_->setEnabled(true);
    if (d) d->searchBarTextDidBeginEditing(*bar);
  }
  bool textFieldShouldEndEditing(TextField&) override {
    const auto [bar, d] = barAndDelegate();
    return !d || d->searchBarShouldEndEditing(*bar);
  }
  void textFieldDidEndEditing(TextField&) override {
    const auto [bar, d] = barAndDelegate();
    if (bar) bar->cancelButton_->setEnabled(false);
    if (d) d->searchBarTextDidEndEditing(*bar);
  }
  bool textFieldShouldChangeCharactersInRange(TextField&, gfx::Range range,
                                              const QString& replacement) override {
    const auto [bar, d] = barAndDelegate();
    return !d || d->searchBarShouldChangeTextInRange(*bar, range, replacement);
  }
  // The search key searches; the keyboard stays up.
  bool textFieldShouldReturn(TextField&) override {
    const auto [bar, d] = barAndDelegate();
    if (d) d->searchBarSearchButtonClicked(*bar);
    return false;
  }

 private:
  // Returns owning pointers, so the bar and its delegate both outlive the callback that uses them.
  // A delegate is returned only along with its bar, which is why callers that have tested `d` may
  // dereference `bar`.
  std::pair<std::shared_ptr<SearchBar>, std::shared_ptr<SearchBarDelegate>> barAndDelegate() const {
    auto bar = bar_.lock();
    if (!bar) return {};
    return {bar, bar->delegate()};
  }

  std::weak_ptr<SearchBar> bar_;
};

SearchBar::Appearance& SearchBar::appearance() {
  static Appearance defaults;
  return defaults;
}

SearchBar::SearchBar(const QRectF& frame) : View(frame) {}

SearchBar::~SearchBar() = default;

void SearchBar::initialize() {
  View::initialize();
  // shared_from_this() needs an object that a shared_ptr already owns, so this setup can't move
  // into the constructor.
  const auto self = std::static_pointer_cast<SearchBar>(shared_from_this());
  const std::weak_ptr<SearchBar> weak = self;

  field_ = View::create<TextField>();
  field_->setBorderStyle(TextBorderStyle::RoundedRect);
  field_->setFont(gfx::Font::system(14));
  field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
  field_->setReturnKeyType(ReturnKeyType::Search);
  field_->setLeftView(View::create<MagnifierView>());
  field_->setLeftViewMode(TextFieldViewMode::Always);
  fieldDelegate_ = std::make_shared<FieldDelegate>(weak);
  field_->setDelegate(fieldDelegate_);
  // Capturing a shared pointer here would close a cycle from the bar through its field and back,
  // and the bar would never be freed. The handler also uses cancelButton_, which is created
  // further down, so it must not run before initialize() is done.
  field_->addTarget(weak, ControlEvent::EditingChanged, [weak](Control&, const Event*) {
    const auto bar = weak.lock();
    if (!bar) return;
    bar->cancelButton_->setEnabled(true);
    if (const auto d = bar->delegate()) d->searchBarTextDidChange(*bar, bar->text());
  });
  addSubview(field_);

  cancelButton_ = View::create<Button>(ButtonType::System);
  cancelButton_->setTitle(QStringLiteral("取消"), ControlState::Normal);
  cancelButton_->titleLabel()->setFont(gfx::Font::system(16));
  if (const QColor& title = appearance().barButtonTitleColor; title.isValid())
    cancelButton_->setTitleColor(title, ControlState::Normal);
  // Agrees with showsCancelButton_, which starts false. Calling setShowsCancelButton(false)
  // instead would return early and hide nothing.
  cancelButton_->setAlpha(0);
  cancelButton_->addTarget(weak, ControlEvent::TouchUpInside, [weak](Control&, const Event*) {
    if (const auto bar = weak.lock()) bar->cancelTapped();
  });
  addSubview(cancelButton_);
}

QString SearchBar::text() const {
  return field_->text();
}

void SearchBar::setText(const QString& text) {
  field_->setText(text);
}

QString SearchBar::placeholder() const {
  return field_->placeholder();
}

void SearchBar::setPlaceholder(const QString& placeholder) {
  field_->setPlaceholder(placeholder);
}

void SearchBar::setShowsCancelButton(bool shows, bool animated) {
  if (showsCancelButton_ == shows) return;
  showsCancelButton_ = shows;
  if (animated) {
    const std::weak_ptr<View> weak = weak_from_this();
    // showsCancelButton_ has already changed, so layoutParts() sets the final frames and alpha
    // from within the animation block.
    animate(kCancelAnimationDuration, [weak] {
      if (const auto self = weak.lock()) static_cast<SearchBar&>(*self).layoutParts();
    });
  } else {
    layoutParts();
  }
  setNeedsLayout();
}

void SearchBar::setBackgroundImage(const gfx::Image& image) {
  backgroundImage_ = image;
  setNeedsDisplay();
}

void SearchBar::setBarTintColor(const QColor& color) {
  barTint_ = color;
  setNeedsDisplay();
}

KeyboardType SearchBar::keyboardType() const {
  return field_->keyboardType();
}

void SearchBar::setKeyboardType(KeyboardType type) {
  field_->setKeyboardType(type);
}

ReturnKeyType SearchBar::returnKeyType() const {
  return field_->returnKeyType();
}

void SearchBar::setReturnKeyType(ReturnKeyType type) {
  field_->setReturnKeyType(type);
}

bool SearchBar::canBecomeFirstResponder() const {
  return field_->canBecomeFirstResponder();
}

bool SearchBar::becomeFirstResponder() {
  return field_->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder() {
  // becomeFirstResponder() passes the role to the field, so giving it up has to go there too; the
  // base class answers only when the field doesn't hold it.
  if (field_->isFirstResponder()) return field_->resignFirstResponder();
  return View::resignFirstResponder();
}

bool SearchBar::isEditing() const {
  return field_->isEditing();
}

void SearchBar::cancelTapped() {
  // Holds the bar until the call returns, since the delegate may release it in answer to the tap.
  const auto keep = shared_from_this();
  if (const auto d = delegate()) d->searchBarCancelButtonClicked(*this);
}

// --- Layout and drawing

void SearchBar::layoutParts() {
  // In a bar of 320 by 44 with a cancel button 40 wide, the parts sit at y = 8. The button starts
  // at 272 and the field runs from 8 to 264; with the button hidden, the field runs to 312.
  const QRectF b = bounds();
  const double fieldHeight = std::min(kFieldHeight, b.height());
  const double top = b.top() + (b.height() - fieldHeight) / 2;
  const double cancelWidth =
      std::ceil(cancelButton_->sizeThatFits(QSizeF(b.width(), fieldHeight)).width());
  double fieldRight = b.right() - kMargin;
  if (showsCancelButton_) {
    const double cancelLeft = b.right() - kMargin - cancelWidth;
    cancelButton_->setFrame(QRectF(cancelLeft, top, cancelWidth, fieldHeight));
    cancelButton_->setAlpha(1);
    fieldRight = cancelLeft - kMargin;
  } else {
    // Hidden, the button keeps its size and waits just past the right edge, so showing it slides
    // it in without resizing it.
    cancelButton_->setFrame(QRectF(b.right(), top, cancelWidth, fieldHeight));
    cancelButton_->setAlpha(0);
  }
  const double left = b.left() + kMargin;
  // In a bar too narrow for the button and the margins, the right edge falls left of the left one;
  // the width then stops at zero.
  field_->setFrame(QRectF(left, top, std::max(0.0, fieldRight - left), fieldHeight));
}

void SearchBar::layoutSubviews() {
  View::layoutSubviews();
  layoutParts();
}

void SearchBar::draw(QPainter& painter, const QRectF& /*rect*/) {
  if (!backgroundImage_.isNull()) {
    backgroundImage_.draw(painter, bounds());
  } else {
    painter.fillRect(bounds(), barTint_.isValid() ? barTint_ : defaultBarColor());
  }
}

QSizeF SearchBar::sizeThatFits(const QSizeF& size) const {
  // A width that is zero, negative, infinite or NaN falls back to the current one. The proposed
  // height is ignored.
  const double width =
      size.width() > 0 && std::isfinite(size.width()) ? size.width() : bounds().width();
  return QSizeF(width, kDefaultHeight);
}

}  // namespace ui
