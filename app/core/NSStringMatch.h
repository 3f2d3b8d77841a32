#pragma once

#include <QString>

// Checks of what the user typed in a form before a request is sent. Every check answers false
// for the empty text.
namespace NSStringMatch {

// Exactly six digits.
bool matchValidationCode(const QString& text);
// Digits with an optional fractional part: "12.5", not ".5", "12." or "-3".
bool matchNumber(const QString& text);
// An e-mail address whose top-level domain has 2 to 4 letters.
bool matchEmail(const QString& text);
// An 11-digit mainland mobile number beginning 13x, 147, or 15x, 17x, 18x with x other than 4.
bool matchMobilePhone(const QString& text);
// A vehicle plate: a CJK character, a letter, four letters, digits or underscores, and one
// letter, digit, underscore or CJK character.
bool matchCarNumber(const QString& text);
// 15 or 18 characters, all digits except that the last may be x or X.
bool matchIdentityCard(const QString& text);
// Letters, digits, CJK characters and underscores, 4 to 16 long with CJK characters counted
// twice.
bool matchUserName(const QString& text);
// 6 to 16 ASCII letters and digits.
bool matchPassword(const QString& text);
// 2 to 5 CJK characters.
bool matchRealName(const QString& text);
// Digits only.
bool matchInteger(const QString& text);
// Exactly 16 or exactly 19 digits.
bool matchBankCard(const QString& text);

// A copy in which every UTF-16 unit from U+4E01 to U+9FFE is replaced by "HZ".
QString replaceChineseCharacters(const QString& text);
// True when a character of the text is an emoji or a pictographic symbol.
bool stringContainsEmoji(const QString& text);

}  // namespace NSStringMatch
