#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/font.h"
#include "platform/graphics/text_attributes.h"
#include "platform/ui/layers/geometry.h"
#include "platform/ui/text/editable_text_input.h"
#include "platform/ui/views/view.h"

namespace gfx {
class TextLayout;
}

namespace ui {

class TextView;

// What a text view asks and tells its delegate; every question has a default answer.
class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  virtual bool textViewShouldBeginEditing(TextView& /*view*/) { return true; }
  virtual void textViewDidBeginEditing(TextView& /*view*/) {}
  virtual bool textViewShouldEndEditing(TextView& /*view*/) { return true; }
  virtual void textViewDidEndEditing(TextView& /*view*/) {}
  // Asked before each edit by the user, the return key's line break included.
  virtual bool textViewShouldChangeTextInRange(TextView& /*view*/, gfx::Range /*range*/,
                                               const QString& /*replacementText*/) {
    return true;
  }
  // After each edit by the user (never for text set by code).
  virtual void textViewDidChange(TextView& /*view*/) {}
  // After the user moved the caret or the selection, edits included.
  virtual void textViewDidChangeSelection(TextView& /*view*/) {}
};

// Posted through rt::NotificationCenter::defaultCenter() with the view (the TextView*) as
// object, for the user's actions only.
namespace TextViewNotification {
inline const QString TextDidBeginEditing =
    QStringLiteral("UITextViewTextDidBeginEditingNotification");
inline const QString TextDidChange = QStringLiteral("UITextViewTextDidChangeNotification");
inline const QString TextDidEndEditing = QStringLiteral("UITextViewTextDidEndEditingNotification");
}  // namespace TextViewNotification

// Multi-line text, editable or read-only. The text is laid out in a container as wide as the
// bounds less textContainerInset and a line-fragment padding on each side, and scrolls
// vertically: the bounds' origin is the content offset, contentSize the laid-out text with its
// insets. While editing, edits and caret movements scroll the caret into view. The return key
// inserts a line break (offered to the delegate like any edit).
class TextView : public View, public EditableTextInput {
 public:
  static constexpr double kLineFragmentPadding = 5;

  explicit TextView(const QRectF& frame = {});
  ~TextView() override;

  // --- Appearance. Setting the font or the colour applies it to the whole text.
  gfx::Font font() const { return font_; }
  void setFont(const gfx::Font& font);
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  gfx::TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(gfx::TextAlignment alignment);
  EdgeInsets textContainerInset() const { return inset_; }
  void setTextContainerInset(const EdgeInsets& inset);

  bool isEditable() const { return editable_; }
  // A view made read-only while editing stops editing.
  void setEditable(bool editable);
  KeyboardType keyboardType() const override { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
  ReturnKeyType returnKeyType() const override { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
  // Kept, not drawn (there is no on-screen keyboard).
  std::shared_ptr<View> inputAccessoryView() const { return inputAccessoryView_; }
  void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

  std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // --- Editing state.
  bool isEditing() const override;
  // By code: reports nothing.
  void setSelectedRange(gfx::Range range);

  // --- Scrolling.
  QSizeF contentSize() const;
  QPointF contentOffset() const { return bounds().topLeft(); }
  void setContentOffset(const QPointF& offset, bool animated = false);
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  // Scrolls as little as needed to show the characters of the range.
  void scrollRangeToVisible(gfx::Range range);

  // --- Geometry, in content space (the bounds' space).
  QRectF caretRectForPosition(int position) const;
  int closestPositionToPoint(const QPointF& point) const;

  // --- ui::TextInput.
  void insertText(const QString& text) override;

  // --- Responder and view.
  bool canBecomeFirstResponder() const override { return editable_; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void firstResponderWasForgotten() override;
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
  bool scrollWheel(const QPointF& delta, const QPointF& locationInView) override;
  void layoutSubviews() override;
  void draw(QPainter& painter, const QRectF& rect) override;
  // As wide as offered, as high as the text laid out in that width.
  QSizeF sizeThatFits(const QSizeF& size) const override;
  QString accessibilityText() const override { return text(); }
  void didMoveToWindow() override;
  void tintColorDidChange() override { setNeedsDisplay(); }

 private:
  gfx::TextAttributes textAttributes() const override;
  const gfx::TextLayout& layout() const;
  double containerWidth() const;
  QPointF containerOrigin() const;
  // The caret at a position of the shown text.
  QRectF caretRectForDisplayPosition(int position) const;
  int lineIndexForDisplayPosition(int position) const;
  int positionOnLine(int lineIndex, double x) const;
  void textLayoutChanged() override;
  void clampContentOffset();
  void scrollCaretToVisible();
  bool runKeyCommand(const TextKeyCommand& command) override;
  void moveCaretByLine(bool down, bool extend) override;
  void moveCaretToLineEdge(bool end, bool extend) override;

  void beginEditingSession();
  void endEditingSession();
  void syncEditingState() override;
  bool applyUserEdit(const Edit& edit) override;
  void selectionMovedByUser() override;
  void reportSelectionChange();

  gfx::Font font_;
  QColor textColor_;
  gfx::TextAlignment alignment_ = gfx::TextAlignment::Natural;
  EdgeInsets inset_{8, 0, 8, 0};
  KeyboardType keyboardType_ = KeyboardType::Default;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  std::shared_ptr<View> inputAccessoryView_;
  std::weak_ptr<TextViewDelegate> delegate_;
  bool editable_ = true;
  bool editing_ = false;
  bool scrollEnabled_ = true;
  // Where the x of up and down movements is kept, so that a caret passing a short line returns
  // to its column.
  std::optional<double> verticalMoveX_;

  // The laid-out shown text, rebuilt when the text or the container changes.
  mutable std::unique_ptr<gfx::TextLayout> layout_;
  mutable double layoutWidth_ = -1;

  // The touch being followed: a tap places the caret, a drag scrolls.
  std::weak_ptr<Touch> touch_;
  QPointF touchStart_;
  bool touchDragged_ = false;
};

}  // namespace ui
