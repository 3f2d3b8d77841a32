#pragma once

#include <QString>
#include <Qt>

namespace ui {

enum class KeyboardType {
  Default,
  AsciiCapable,
  NumbersAndPunctuation,
  Url,
  NumberPad,
  PhonePad,
  NamePhonePad,
  EmailAddress,
  DecimalPad,
  Twitter,
  WebSearch,
};

enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Done };

// What a responder that takes typed text implements (text fields, text views). When it becomes
// the first responder the window shows the keyboard model; typing, the input method and the
// return key reach it through here. The return key arrives as insertText("\n"), as on the
// platform.
class TextInput {
 public:
  virtual ~TextInput() = default;
  virtual bool hasText() const = 0;
  virtual void insertText(const QString& text) = 0;
  virtual void deleteBackward() = 0;
  // Composition of the input method: the text being composed, or empty to end it.
  virtual void setMarkedText(const QString& /*text*/) {}
  virtual void unmarkText() {}
  // Keys other than text (arrows, Home, End, ...); answer true when handled.
  virtual bool handleKey(int /*qtKey*/, Qt::KeyboardModifiers /*modifiers*/) { return false; }
  // False for inputs that take the first responder role without the keyboard.
  virtual bool showsKeyboard() const { return true; }
  virtual KeyboardType keyboardType() const { return KeyboardType::Default; }
  virtual ReturnKeyType returnKeyType() const { return ReturnKeyType::Default; }
};

}  // namespace ui
