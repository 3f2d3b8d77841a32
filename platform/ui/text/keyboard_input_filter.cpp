/*
 * Picks a test for single characters by keyboard type and runs the typed text through it, keeping
 * what passes in its order; types without a test get the text back unchanged.
 */
#include "platform/ui/text/keyboard_input_filter.h"

namespace ui {

namespace {

bool isAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}
bool isPrintableAscii(QChar c) {
  return c >= u' ' && c <= u'~';
}
bool isPhoneCharacter(QChar c) {
  return isAsciiDigit(c) || c == u'+' || c == u'*' || c == u'#' || c == u',' || c == u';';
}

template <class Allowed>
QString keep(const QString& typed, Allowed allowed) {
  QString kept;
  kept.reserve(typed.size());
  for (const QChar c : typed) {
    if (allowed(c)) kept.append(c);
  }
  return kept;
}

}  // namespace

QString filterTypedText(KeyboardType type, const QString& typed, const QString& remainingText) {
  switch (type) {
    case KeyboardType::AsciiCapable:
    case KeyboardType::NamePhonePad:
      return keep(typed, isPrintableAscii);
    case KeyboardType::NumberPad:
      return keep(typed, isAsciiDigit);
    case KeyboardType::PhonePad:
      return keep(typed, isPhoneCharacter);
    case KeyboardType::DecimalPad: {
      // The flag starts from the text around the edit and is then set by the first point kept.
      // Typing "1.2.3" into an empty text gives "1.23", and "123" where a point already stands.
      bool hasPoint = remainingText.contains(u'.');
      return keep(typed, [&hasPoint](QChar c) {
        if (isAsciiDigit(c)) return true;
        if (c != u'.' || hasPoint) return false;
        hasPoint = true;
        return true;
      });
    }
    // Default, numbers and punctuation, URL, e-mail and any later kind: full keyboards that
    // switch to every language.
    default:
      return typed;
  }
}

}  // namespace ui
