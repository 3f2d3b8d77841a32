#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/graphics/text_attributes.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/text/editable_text_input.h"

namespace ui {

class TextField;

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
// When an overlay (the clear button, the left or the right view) shows.
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
// Kept for the callers that set them; typing here is never corrected or capitalised.
enum class TextAutocorrectionType { Default, No, Yes };
enum class TextAutocapitalizationType { None, Words, Sentences, AllCharacters };

// What a text field asks and tells its delegate. Every question has a default answer, so a
// delegate overrides only what it needs.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField& /*field*/) { return true; }
  virtual void textFieldDidBeginEditing(TextField& /*field*/) {}
  virtual bool textFieldShouldEndEditing(TextField& /*field*/) { return true; }
  virtual void textFieldDidEndEditing(TextField& /*field*/) {}
  // Asked before each edit by the user (typing, deleting, pasting, cutting, a committed
  // composition): `range` of the text is to become `replacement`. Not asked for the clear button
  // or for text set by code.
  virtual bool textFieldShouldChangeCharactersInRange(TextField& /*field*/, gfx::Range /*range*/,
                                                      const QString& /*replacement*/) {
    return true;
  }
  virtual bool textFieldShouldClear(TextField& /*field*/) { return true; }
  virtual bool textFieldShouldReturn(TextField& /*field*/) { return true; }
};

// Notifications a text field posts through rt::NotificationCenter::defaultCenter(), with the
// field (the TextField*) as object. Like the editing events they follow the user's actions
// only: text set by code posts nothing.
namespace TextFieldNotification {
inline const QString TextDidBeginEditing =
    QStringLiteral("UITextFieldTextDidBeginEditingNotification");
inline const QString TextDidChange = QStringLiteral("UITextFieldTextDidChangeNotification");
inline const QString TextDidEndEditing = QStringLiteral("UITextFieldTextDidEndEditingNotification");
}  // namespace TextFieldNotification

// A one-line editable text. A tap makes it the first responder (the keyboard model shows);
// typing, the input method and editing keys reach it through ui::TextInput. Every edit by the
// user is offered to the delegate first, then applied, and reported as EditingChanged and
// TextDidChange; beginning and ending editing send EditingDidBegin and EditingDidEnd. The
// return key asks the delegate, then sends EditingDidEndOnExit, and resigns when a target
// listens for that event. The keyboard type filters what can be typed (keyboard_input_filter.h).
// Secure text shows bullets and is never copied, cut or handed to accessibility.
class TextField : public Control, public EditableTextInput {
 public:
  // The platform's placeholder grey.
  static QColor defaultPlaceholderColor();

  explicit TextField(const QRectF& frame = {});
  ~TextField() override;

  // --- Placeholder, shown while there is no text.
  QString placeholder() const;
  void setPlaceholder(const QString& placeholder);
  std::optional<gfx::AttributedString> attributedPlaceholder() const { return placeholder_; }
  // Ranges without a font of their own take the field's font.
  void setAttributedPlaceholder(const std::optional<gfx::AttributedString>& placeholder);

  // --- Appearance. Setting the font or the colour applies it to the whole text.
  gfx::Font font() const { return font_; }
  void setFont(const gfx::Font& font);
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  gfx::TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(gfx::TextAlignment alignment);
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style);
  // Stretched over the bounds when the border style is not the rounded rectangle; the disabled
  // one (when set) while the field is disabled.
  gfx::Image background() const { return background_; }
  void setBackground(const gfx::Image& image);
  gfx::Image disabledBackground() const { return disabledBackground_; }
  void setDisabledBackground(const gfx::Image& image);

  // --- Keyboard.
  KeyboardType keyboardType() const override { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
  ReturnKeyType returnKeyType() const override { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure);
  TextAutocorrectionType autocorrectionType() const { return autocorrection_; }
  void setAutocorrectionType(TextAutocorrectionType type) { autocorrection_ = type; }
  TextAutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
  void setAutocapitalizationType(TextAutocapitalizationType type) { autocapitalization_ = type; }
  // Shown above the keyboard on the platform; kept, not drawn (there is no on-screen keyboard).
  std::shared_ptr<View> inputAccessoryView() const { return inputAccessoryView_; }
  void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

  // --- Overlays. The clear button shows, in its mode, only while there is text.
  TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
  void setClearButtonMode(TextFieldViewMode mode);
  bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
  void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }
  std::shared_ptr<View> leftView() const { return leftView_; }
  void setLeftView(std::shared_ptr<View> view);
  TextFieldViewMode leftViewMode() const { return leftViewMode_; }
  void setLeftViewMode(TextFieldViewMode mode);
  std::shared_ptr<View> rightView() const { return rightView_; }
  void setRightView(std::shared_ptr<View> view);
  TextFieldViewMode rightViewMode() const { return rightViewMode_; }
  void setRightViewMode(TextFieldViewMode mode);

  // --- Delegate, held weakly.
  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

  // --- Editing state.
  bool isEditing() const override;
  // Moves the caret or selects by code (reports nothing).
  void setSelectedRange(gfx::Range range);
  bool isClearButtonShown() const;
  bool isLeftViewShown() const;
  bool isRightViewShown() const;

  // --- Geometry, in bounds space; subclasses may move the parts.
  virtual QRectF borderRectForBounds(const QRectF& bounds) const;
  virtual QRectF textRectForBounds(const QRectF& bounds) const;
  virtual QRectF placeholderRectForBounds(const QRectF& bounds) const;
  virtual QRectF editingRectForBounds(const QRectF& bounds) const;
  virtual QRectF clearButtonRectForBounds(const QRectF& bounds) const;
  virtual QRectF leftViewRectForBounds(const QRectF& bounds) const;
  virtual QRectF rightViewRectForBounds(const QRectF& bounds) const;
  // The caret at a position of the text (0 to its length), in bounds space.
  QRectF caretRectForPosition(int position) const;
  // The position of the text nearest to a point in bounds space.
  int closestPositionToPoint(const QPointF& point) const;

  // --- ui::TextInput.
  void insertText(const QString& text) override;

  // --- Responder and view.
  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void firstResponderWasForgotten() override;
  void layoutSubviews() override;
  void draw(QPainter& painter, const QRectF& rect) override;
  QSizeF sizeThatFits(const QSizeF& size) const override;
  QSizeF intrinsicContentSize() const override;
  // The text, or the placeholder while empty; secure text as bullets.
  QString accessibilityText() const override;
  void didMoveToWindow() override;
  void tintColorDidChange() override;

 protected:
  bool beginTrackingWithTouch(const Touch& touch, const Event* event) override;
  void endTrackingWithTouch(const Touch* touch, const Event* event) override;
  void cancelTrackingWithEvent(const Event* event) override;
  bool overridesSingleTapRecognizers() const override { return true; }

  // Drawing steps, in bounds space.
  virtual void drawTextInRect(QPainter& painter, const QRectF& rect);
  virtual void drawPlaceholderInRect(QPainter& painter, const QRectF& rect);

 private:
  gfx::TextAttributes textAttributes() const override;
  // Secure text shows bullets.
  gfx::AttributedString displayString() const override;
  QRectF currentTextRect() const;
  double lineHeight() const;
  // Where the drawn text starts, before scrolling, within `rect`.
  QPointF textOrigin(const QRectF& rect, double textWidth) const;
  QRectF caretRectForDisplayPosition(int position) const;
  void scrollToCaret();
  bool overlayShown(TextFieldViewMode mode) const;
  void textLayoutChanged() override;

  void beginEditingSession();
  void endEditingSession();
  void syncEditingState() override;
  bool applyUserEdit(const Edit& edit) override;
  void selectionMovedByUser() override;
  bool allowsCopying() const override { return !secure_; }
  QString fittedText(const QString& text) const override;
  void reportUserChange();
  void clearByUser();
  void handleReturn();

  std::optional<gfx::AttributedString> placeholder_;
  gfx::Font font_;
  QColor textColor_;
  gfx::TextAlignment alignment_ = gfx::TextAlignment::Natural;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  gfx::Image background_;
  gfx::Image disabledBackground_;
  KeyboardType keyboardType_ = KeyboardType::Default;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  TextAutocorrectionType autocorrection_ = TextAutocorrectionType::Default;
  TextAutocapitalizationType autocapitalization_ = TextAutocapitalizationType::Sentences;
  std::shared_ptr<View> inputAccessoryView_;
  TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
  bool clearsOnBeginEditing_ = false;
  std::shared_ptr<View> leftView_;
  TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
  std::shared_ptr<View> rightView_;
  TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
  std::weak_ptr<TextFieldDelegate> delegate_;
  bool secure_ = false;
  bool editing_ = false;
  bool clearButtonPressed_ = false;
  // How far the text is scrolled left to keep the caret in view.
  double scrollOffset_ = 0;
};

}  // namespace ui
