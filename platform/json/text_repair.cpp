#include "platform/json/text_repair.h"

namespace jsonmap::detail {
namespace {

// An exponent with this many significant digits or more is beyond what the parser reads;
// nine nines keep it out of range either way for any body we accept.
constexpr qsizetype kLongExponentDigits = 10;
constexpr char kOutOfRangeExponent[] = "999999999";
constexpr char kReplacementEscape[] = "\\ufffd";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of the "\uXXXX" escape at `at`, or -1 when there is none.
int escapedUnit(QByteArrayView text, qsizetype at) {
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  int unit = 0;
  for (qsizetype i = at + 2; i < at + 6; ++i) {
    const int digit = hexValue(text[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

bool isHighSurrogate(int unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(int unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

class Repairer {
 public:
  explicit Repairer(QByteArrayView text) : text_(text) {}

  std::optional<QByteArray> run() {
    qsizetype i = 0;
    while (i < text_.size()) {
      if (text_[i] == '"') {
        i = skipString(i + 1);
      } else if ((text_[i] == 'e' || text_[i] == 'E') && i > 0 && isDigit(text_[i - 1])) {
        i = exponentEnd(i + 1);
      } else {
        ++i;
      }
    }
    if (!changed_) return std::nullopt;
    out_.append(text_.sliced(copied_));
    return out_;
  }

 private:
  // From just inside a string to just after its closing quote (or the end of the text).
  qsizetype skipString(qsizetype i) {
    while (i < text_.size()) {
      const char c = text_[i];
      if (c == '"') return i + 1;
      if (c != '\\') {
        ++i;
        continue;
      }
      const int unit = escapedUnit(text_, i);
      if (unit < 0) {
        i += 2;  // any other escape, or a broken one the parser will refuse
      } else if (isHighSurrogate(unit) && isLowSurrogate(escapedUnit(text_, i + 6))) {
        i += 12;
      } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
        replace(i, 6, kReplacementEscape);
        i += 6;
      } else {
        i += 6;
      }
    }
    return i;
  }

  // From just after an "e" that follows a digit to the end of the exponent.
  qsizetype exponentEnd(qsizetype i) {
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
    const qsizetype digitsStart = i;
    while (i < text_.size() && text_[i] == '0')
      ++i;
    const qsizetype significantStart = i;
    while (i < text_.size() && isDigit(text_[i]))
      ++i;
    if (i - significantStart >= kLongExponentDigits)
      replace(digitsStart, i - digitsStart, kOutOfRangeExponent);
    return i;
  }

  void replace(qsizetype at, qsizetype length, const char* with) {
    out_.append(text_.sliced(copied_, at - copied_));
    out_.append(with);
    copied_ = at + length;
    changed_ = true;
  }

  QByteArrayView text_;
  QByteArray out_;
  qsizetype copied_ = 0;
  bool changed_ = false;
};

}  // namespace

std::optional<QByteArray> repairedJsonText(QByteArrayView text) {
  return Repairer(text).run();
}

}  // namespace jsonmap::detail
