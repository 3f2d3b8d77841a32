/*
 * Builds a table row and lays out its labels, image, accessory, separators, selection background
 * and editing controls. Setters store state, create the subviews they need and request layout;
 * layoutSubviews then derives the frames from that state. One number, reveal_, drives the delete
 * confirmation: content, accessory and delete control slide left by it, and the button fills the
 * strip uncovered on the right. Selection takes its own path, with two flags meeting in
 * updateSelectionLook. Taps on the delete control go back to the owning table. The labels are null
 * until initialize has run.
 */
#include "platform/ui/containers/table_view_cell.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"

namespace ui {

namespace {

// Both the indent of the content and the width of the delete control, so the two must stay one
// value.
constexpr double kEditingControlWidth = 38;
constexpr double kReorderControlWidth = 40;
constexpr double kAccessoryGap = 10;
constexpr double kImageGap = 15;

QColor selectedGrey() {
  return QColor(0xd9, 0xd9, 0xd9);
}
QColor detailGrey() {
  return QColor(0x8e, 0x8e, 0x93);
}
QColor destructiveRed() {
  return QColor(0xff, 0x3b, 0x30);
}

// One device pixel in points: 0.5 at a screen scale of 2. The inner max keeps a scale below 1 from
// giving a thicker line or a division by zero.
double hairline() {
  return 1.0 / std::max(1.0, rt::Device::current().screenScale());
}

}  // namespace

// The chevron of the disclosure indicator and the check mark.
class TableViewCell::Glyph : public View {
 public:
  // The type is fixed for the glyph's life; setAccessoryType replaces the whole view when it
  // changes.
  explicit Glyph(TableViewCellAccessoryType type) : type_(type) {}
  void draw(QPainter& painter, const QRectF&) override {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = bounds();
    QPainterPath path;
    QPen pen;
    if (type_ == TableViewCellAccessoryType::DisclosureIndicator) {
      // The inset of about a point keeps the 2 point wide stroke and its round caps inside the
      // bounds.
      path.moveTo(r.left() + 1, r.top() + 1);
      path.lineTo(r.right() - 1.5, r.center().y());
      path.lineTo(r.left() + 1, r.bottom() - 1);
      pen = QPen(QColor(0xc7, 0xc7, 0xcc), 2);
    } else {
      path.moveTo(r.left() + 1, r.center().y() + 0.5);
      path.lineTo(r.left() + r.width() * 0.38, r.bottom() - 1);
      path.lineTo(r.right() - 1, r.top() + 1);
      pen = QPen(tintColor(), 2);
    }
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPath(path);
  }

 private:
  TableViewCellAccessoryType type_;
};

// The red round minus of a row in editing mode; a tap asks for the delete confirmation.
class TableViewCell::DeleteControl : public Control {
 public:
  void draw(QPainter& painter, const QRectF&) override {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(QPointF(0, 0), QSizeF(22, 22));
    // Moves the circle's center onto the center of the bounds. In a 38 by 44 control the center
    // goes from (11, 11) to (19, 22), a shift of (8, 11).
    const QRectF placed = circle.translated(rectCenter(bounds()) - circle.center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(destructiveRed());
    painter.drawEllipse(placed);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(
        QRectF(placed.left() + 5, placed.center().y() - 1, placed.width() - 10, 2), 1, 1);
  }
};

// The three lines a finger drags a row by in editing mode. A drag that starts on them moves
// the row, never the table's content.
class TableViewCell::ReorderControl : public View {
 public:
  // Refuses a recognizer just when it is the built-in pan of the scroll view it is attached to.
  // Other recognizers may begin, including a different one attached to that same scroll view,
  // which leaves room for a reorder drag.
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override {
    const auto* scrollView = dynamic_cast<const ScrollView*>(recognizer.view());
    return !scrollView || scrollView->panGestureRecognizer().get() != &recognizer;
  }
  void draw(QPainter& painter, const QRectF&) override {
    const QPointF c = rectCenter(bounds());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc7, 0xc7, 0xcc));
    // Lines centered 5 points above, on and 5 points below the middle; the 0.75 is half of the
    // line's thickness.
    for (int i = -1; i <= 1; ++i)
      painter.drawRect(QRectF(c.x() - 9, c.y() + i * 5 - 0.75, 18, 1.5));
  }
};

// The 320 point width is just a starting size, since layout works from the current bounds.
// Subviews are made in initialize.
TableViewCell::TableViewCell(TableViewCellStyle style, const QString& reuseIdentifier)
    : View(QRectF(0, 0, 320, kDefaultHeight)), style_(style), reuseIdentifier_(reuseIdentifier) {}

TableViewCell::~TableViewCell() = default;

void TableViewCell::initialize() {
  View::initialize();
  setBackgroundColor(Qt::white);
  contentView_ = View::create<View>(bounds());
  addSubview(contentView_);

  textLabel_ = View::create<Label>();
  textLabel_->setFont(gfx::Font::system(style_ == TableViewCellStyle::Value2 ? 12 : 17));
  if (style_ == TableViewCellStyle::Value2) {
    textLabel_->setTextColor(QColor(0x00, 0x7a, 0xff));
    textLabel_->setTextAlignment(gfx::TextAlignment::Right);
  }
  textLabel_->setHighlightedTextColor(Qt::black);
  contentView_->addSubview(textLabel_);

  // The detail label stays null in the Default style, so code shared by the styles has to check
  // it. layoutLabels uses it unchecked in the other three cases and relies on this condition.
  if (style_ != TableViewCellStyle::Default) {
    detailTextLabel_ = View::create<Label>();
    switch (style_) {
      case TableViewCellStyle::Value1:
        detailTextLabel_->setFont(gfx::Font::system(17));
        detailTextLabel_->setTextColor(detailGrey());
        detailTextLabel_->setTextAlignment(gfx::TextAlignment::Right);
        break;
      case TableViewCellStyle::Value2:
        detailTextLabel_->setFont(gfx::Font::system(15));
        break;
      default:
        detailTextLabel_->setFont(gfx::Font::system(12));
        break;
    }
    contentView_->addSubview(detailTextLabel_);
  }
}

// Creates the image view on first access, so even a read adds a subview. It takes up no room in
// the row until it holds an image, see layoutLabels.
std::shared_ptr<ImageView> TableViewCell::imageView() {
  if (!imageView_) {
    imageView_ = View::create<ImageView>();
    // Index 0 puts the image beneath the labels.
    contentView_->insertSubview(imageView_, 0);
    setNeedsLayout();
  }
  return imageView_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  if (type == accessoryType_) return;
  accessoryType_ = type;
  if (glyph_) std::exchange(glyph_, nullptr)->removeFromSuperview();
  if (type != TableViewCellAccessoryType::None) {
    glyph_ = View::create<Glyph>(type);
    // Lets a touch on the glyph count as a touch on the row.
    glyph_->setUserInteractionEnabled(false);
    addSubview(glyph_);
  }
  setNeedsLayout();
}

// A custom view takes precedence over the glyph but does not remove it: layout hides the glyph
// while the view is set, and clearing the view brings it back.
void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  if (view == accessoryView_) return;
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  if (accessoryView_) addSubview(accessoryView_);
  setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Inserting at the bottom pushes an existing selected background up by one, so the selection
  // look still covers this view.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

std::shared_ptr<View> TableViewCell::selectedBackgroundView() {
  if (!selectedBackgroundView_) {
    auto view = View::create<View>();
    view->setBackgroundColor(selectedGrey());
    setSelectedBackgroundView(std::move(view));
  }
  return selectedBackgroundView_;
}

// Passing null on a row that shows as selected does not leave it bare: updateSelectionLook finds
// no view and creates the default grey one. On an unselected row the member stays null until
// needed.
void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  if (selectedBackgroundView_) {
    insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
    // Starts invisible; the updateSelectionLook call below raises it to 1 if the row is already
    // selected or highlighted.
    selectedBackgroundView_->setAlpha(0);
  }
  updateSelectionLook(false);
  setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool animated) {
  selected_ = selected;
  updateSelectionLook(animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
  highlighted_ = highlighted;
  updateSelectionLook(animated);
}

// Either flag is enough to show the look, so a row that is selected and then loses its highlight
// does not flicker. With selection style None the flags are still kept, but nothing is shown.
void TableViewCell::updateSelectionLook(bool animated) {
  const bool shows =
      (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
  // The getter is called for its side effect of creating the view. It comes back into this method
  // through the setter, but the member is set by then, so the recursion stops after one level.
  if (shows && !selectedBackgroundView_) selectedBackgroundView();
  if (selectedBackgroundView_) {
    // The closure holds its own reference, so the view it fades stays alive even if the member is
    // replaced meanwhile.
    const auto view = selectedBackgroundView_;
    const auto apply = [view, shows] { view->setAlpha(shows ? 1 : 0); };
    if (animated) {
      animate(0.25, apply);
    } else {
      performWithoutAnimation(apply);
    }
  }
  // Labels and image switch at once, even when the background fades. The detail label may be null
  // here.
  for (const auto& label : {textLabel_, detailTextLabel_}) {
    if (label) label->setHighlighted(shows);
  }
  if (imageView_) imageView_->setHighlighted(shows);
}

void TableViewCell::setEditing(bool editing, bool animated) {
  if (editing == editing_) return;
  // Set before the confirmation is closed, because setDeleteConfirmation lays out immediately and
  // must already see the new mode.
  editing_ = editing;
  if (!editing) setDeleteConfirmation(false, {}, 0, animated);
  setNeedsLayout();
  if (animated) {
    // Running the pending layout inside the animation block is what makes the new frames animate.
    // Without animation, entering editing mode waits for the next layout pass.
    animate(0.3, [this] { layoutIfNeeded(); });
  }
}

void TableViewCell::setSeparatorInset(const EdgeInsets& insets) {
  separatorInset_ = insets;
  setNeedsLayout();
}

// Clears selection, highlight, an open confirmation and any fade of the content, without
// animation. Text, image, accessory and editing mode survive, so whoever reuses the cell must set
// those again.
void TableViewCell::prepareForReuse() {
  selected_ = false;
  highlighted_ = false;
  setDeleteConfirmation(false, {}, 0, false);
  updateSelectionLook(false);
  performWithoutAnimation([this] { contentView_->setAlpha(1); });
}

// --- Table-set parts

void TableViewCell::setEditingControls(TableViewCellEditingStyle style, bool reorder, bool indent) {
  // Controls are created the first time a row needs them and then kept; when a reused cell no
  // longer needs one, layout hides it. The values take visible effect only in editing mode.
  editingStyle_ = style;
  showsReorder_ = reorder;
  indentsWhileEditing_ = indent;
  if (style == TableViewCellEditingStyle::Delete && !deleteControl_) {
    auto control = View::create<DeleteControl>();
    // Weak because the cell owns the control: a strong reference held by the control would form a
    // cycle. shared_from_this requires that a shared_ptr already owns the cell.
    const std::weak_ptr<View> self = shared_from_this();
    control->addTarget(self, ControlEvent::TouchUpInside, [this](Control&, const Event*) {
      // A cell that belongs to no table ignores the tap.
      if (table_) table_->deleteControlTapped(*this);
    });
    deleteControl_ = control;
    addSubview(deleteControl_);
  }
  if (reorder && !reorderControl_) {
    reorderControl_ = View::create<ReorderControl>();
    addSubview(reorderControl_);
  }
  setNeedsLayout();
}

void TableViewCell::setSeparator(bool shown, const QColor& color, const EdgeInsets& insets,
                                 bool fullWidthTop) {
  if (!separator_) {
    separator_ = View::create<View>();
    separator_->setUserInteractionEnabled(false);
    addSubview(separator_);
  }
  separator_->setHidden(!shown);
  separator_->setBackgroundColor(color);
  // Overwrites whatever setSeparatorInset stored before.
  separatorInset_ = insets;
  // The top line is created only for a row that asks for it. Once it exists, the block below must
  // run on every call, so that a cell reused elsewhere hides it again.
  if (fullWidthTop && !topSeparator_) {
    topSeparator_ = View::create<View>();
    topSeparator_->setUserInteractionEnabled(false);
    addSubview(topSeparator_);
  }
  if (topSeparator_) {
    topSeparator_->setHidden(!shown || !fullWidthTop);
    topSeparator_->setBackgroundColor(color);
  }
  setNeedsLayout();
}

// Opens, resizes or closes the confirmation; reveal is the uncovered width in points. Closing
// forces it to 0 whatever the caller passes, and a negative width while open counts as 0. Layout
// runs from here in both branches, so a swipe can call this repeatedly to follow the finger.
void TableViewCell::setDeleteConfirmation(bool shown, const QString& title, double reveal,
                                          bool animated) {
  confirmationShown_ = shown;
  if (shown && !confirmationButton_) {
    confirmationButton_ = View::create<Button>(ButtonType::Custom);
    confirmationButton_->setBackgroundColor(destructiveRed());
    confirmationButton_->setTitleColor(Qt::white, ControlState::Normal);
    confirmationButton_->titleLabel()->setFont(gfx::Font::system(15));
    // The button is just reveal_ wide, so while it is partly open its title would otherwise spill
    // over the row.
    confirmationButton_->setClipsToBounds(true);
    insertSubview(confirmationButton_, 0);
    if (backgroundView_) bringSubviewToFront(backgroundView_.get());
  }
  // The closing calls in this class pass an empty title, which keeps the old words on the button
  // while it slides shut.
  if (confirmationButton_ && !title.isEmpty())
    confirmationButton_->setTitle(title, ControlState::Normal);
  reveal_ = shown ? std::max(0.0, reveal) : 0;
  setNeedsLayout();
  if (animated) {
    animate(0.25, [this] { layoutIfNeeded(); });
  } else {
    performWithoutAnimation([this] { layoutIfNeeded(); });
  }
}

// --- Layout

double TableViewCell::accessoryWidth() const {
  // Layout hides accessories in editing mode, so the content gets their room.
  if (editing_) return 0;
  if (accessoryView_) return accessoryView_->frame().width() + kAccessoryGap;
  switch (accessoryType_) {
    case TableViewCellAccessoryType::DisclosureIndicator:
      // Glyph width, gap and extra space: 23 points here, 29 for the check mark. The leading 8 and
      // 14 must match the glyph sizes in layoutSubviews.
      return 8 + kAccessoryGap + 5;
    case TableViewCellAccessoryType::Checkmark:
      return 14 + kAccessoryGap + 5;
    case TableViewCellAccessoryType::None:
      break;
  }
  return 0;
}

void TableViewCell::layoutSubviews() {
  View::layoutSubviews();
  const QRectF area = bounds();
  const double line = hairline();
  const double leftEdit =
      editing_ && editingStyle_ != TableViewCellEditingStyle::None && indentsWhileEditing_
          ? kEditingControlWidth
          : 0;
  const double rightEdit = editing_ && showsReorder_ ? kReorderControlWidth : 0;
  // Keeps the content clear of a visible separator: a 44 point row at screen scale 2 leaves 43.5.
  const double contentHeight =
      separator_ && !separator_->isHidden() ? std::max(0.0, area.height() - line) : area.height();

  // Backgrounds cover the full row, separator strip included, and stay in place when the content
  // slides.
  if (backgroundView_) backgroundView_->setFrame(area);
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(area);

  const double accessory = accessoryWidth();
  // reveal_ shifts the content but does not narrow it, so the labels keep their layout during a
  // swipe. In a 320 point row with a disclosure indicator and a reveal of 80, x is -80 and the
  // width 297. In editing mode with both controls and no reveal, x is 38 and the width 242.
  const QRectF content(leftEdit - reveal_, 0,
                       std::max(0.0, area.width() - leftEdit - rightEdit - accessory),
                       contentHeight);
  contentView_->setFrame(content);
  layoutLabels(contentView_->bounds());

  const double accessoryRight = area.width() - kMargin - reveal_;
  if (accessoryView_) {
    const QSizeF size = accessoryView_->frame().size();
    accessoryView_->setHidden(editing_);
    accessoryView_->setFrame(QRectF(accessoryRight - size.width(),
                                    (contentHeight - size.height()) / 2, size.width(),
                                    size.height()));
  }
  if (glyph_) {
    const QSizeF size = accessoryType_ == TableViewCellAccessoryType::DisclosureIndicator
                            ? QSizeF(8, 13)
                            : QSizeF(14, 11);
    glyph_->setHidden(editing_ || accessoryView_ != nullptr);
    glyph_->setFrame(QRectF(accessoryRight - size.width(), (contentHeight - size.height()) / 2,
                            size.width(), size.height()));
  }
  if (deleteControl_) {
    const bool shows = editing_ && editingStyle_ == TableViewCellEditingStyle::Delete;
    deleteControl_->setHidden(!shows);
    deleteControl_->setAlpha(shows ? 1 : 0);
    // Outside editing mode the control is parked one width beyond the left edge, so entering the
    // mode moves it in from -38 to 0. An open confirmation pushes it out again by reveal_.
    deleteControl_->setFrame(
        QRectF(shows ? -reveal_ : -kEditingControlWidth, 0, kEditingControlWidth, contentHeight));
  }
  if (reorderControl_) {
    const bool shows = editing_ && showsReorder_;
    reorderControl_->setHidden(!shows);
    reorderControl_->setFrame(
        QRectF(area.width() - kReorderControlWidth, 0, kReorderControlWidth, contentHeight));
  }
  if (confirmationButton_) {
    confirmationButton_->setHidden(reveal_ <= 0 && !confirmationShown_);
    // Fills exactly the strip the content has left: a reveal of 80 in a 320 point row gives x 240
    // and width 80.
    confirmationButton_->setFrame(QRectF(area.width() - reveal_, 0, reveal_, contentHeight));
    // Repeated on each pass, since subviews added later would otherwise lie above the button. The
    // separator is raised after it and so ends on top.
    bringSubviewToFront(confirmationButton_.get());
  }
  if (separator_) {
    // The line follows the indent: a left inset of 10 starts it at 48 in an indented row.
    const double left = separatorInset_.left + (editing_ ? leftEdit : 0);
    separator_->setFrame(QRectF(left, area.height() - line,
                                std::max(0.0, area.width() - left - separatorInset_.right), line));
    bringSubviewToFront(separator_.get());
  }
  if (topSeparator_) topSeparator_->setFrame(QRectF(0, 0, area.width(), line));
}

// Places image and labels in the content view's own coordinates, so indent and reveal play no part
// here. left moves past the image, and the text gets what remains up to the right margin.
void TableViewCell::layoutLabels(const QRectF& area) {
  double left = kMargin;
  if (imageView_ && !imageView_->image().isNull()) {
    const QSizeF size = imageView_->sizeThatFits(area.size());
    // Shrinks an image that is too tall and keeps its proportions: a fitted size of 80 by 60 in a
    // 45 point high area becomes 60 by 45. The check on the next line avoids dividing by a zero
    // height.
    const double side = std::min(size.height(), area.height());
    const double width = size.height() > 0 ? size.width() * side / size.height() : 0;
    imageView_->setHidden(false);
    imageView_->setFrame(QRectF(left, (area.height() - side) / 2, width, side));
    left += width + kImageGap;
  } else if (imageView_) {
    imageView_->setHidden(true);
  }
  const double right = area.width() - kMargin;
  const double width = std::max(0.0, right - left);
  const auto heightOf = [](const std::shared_ptr<Label>& label, double w) {
    // The huge height stands for no limit, so the label reports what its text needs at this width.
    return label->sizeThatFits(QSizeF(w, 1e6)).height();
  };
  switch (style_) {
    case TableViewCellStyle::Default:
      textLabel_->setFrame(QRectF(left, 0, width, area.height()));
      break;
    case TableViewCellStyle::Value1: {
      // The detail text gets its width first and the title takes the rest less a gap of 8: of 290
      // points, a detail of 100 leaves 182. A detail that fills the row leaves the title no width.
      const double detailWidth =
          std::min(width, detailTextLabel_->sizeThatFits(QSizeF(width, area.height())).width());
      detailTextLabel_->setFrame(QRectF(right - detailWidth, 0, detailWidth, area.height()));
      textLabel_->setFrame(QRectF(left, 0, std::max(0.0, width - detailWidth - 8), area.height()));
      break;
    }
    case TableViewCellStyle::Value2: {
      // A fixed title column lines up the details of different rows. With 290 points the detail
      // gets 290 - 76 - 6 = 208.
      const double column = std::min(width, 76.0);
      textLabel_->setFrame(QRectF(left, 0, column, area.height()));
      detailTextLabel_->setFrame(
          QRectF(left + column + 6, 0, std::max(0.0, width - column - 6), area.height()));
      break;
    }
    case TableViewCellStyle::Subtitle: {
      const double top = heightOf(textLabel_, width);
      // An empty detail counts as no height, which centers the title alone.
      const double bottom =
          detailTextLabel_->text().isEmpty() ? 0 : heightOf(detailTextLabel_, width);
      // Centers the two lines as one block: heights of 20 and 14 in 44 points give y 5. If they
      // need more than the area, y turns negative and the text overflows equally above and below.
      const double y = (area.height() - top - bottom) / 2;
      textLabel_->setFrame(QRectF(left, y, width, top));
      detailTextLabel_->setFrame(QRectF(left, y + top, width, bottom));
      break;
    }
  }
}

}  // namespace ui
