#pragma once

#include <QColor>
#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/graphics/text_attributes.h"

namespace ui {
class Label;
}

// Colours, price texts, server time stamps, relative times and a few device facts used by nearly
// every screen. Stateless; dates are read and shown in the device's time zone.
class QVTool {
 public:
  // Six hex digits after an optional "0X" and then "#", blanks around ignored, any case;
  // anything else gives the clear colour.
  static QColor colorWithHexString(const QString& text);
  // Rising prices and the app's accent.
  static QColor redColor();
  // Falling prices.
  static QColor greenColor();
  // Red above zero, green below, grey for zero and for not-a-number.
  static QColor getColorWithNum(double value);

  // Label operations: each sets the label up for the text and answers the size the text takes.
  // System font of that size, the text, one line, word wrapping; the size of the text within
  // (screen width, 2000).
  static QSizeF formatFontSize(ui::Label& label, const QString& content, double fontSize);
  static QSizeF formatFontSize(ui::Label& label, const QString& content, double fontSize,
                               gfx::LineBreakMode lineBreakMode);
  static QSizeF formatBoldFontSize(ui::Label& label, const QString& content, double fontSize);
  // The text with line spacing 4 as the label's attributed text, `lines` lines (0: any); the
  // size of the text within `contentSize`.
  static QSizeF formatFontSize(ui::Label& label, const QString& content, double fontSize,
                               QSizeF contentSize, int lines);
  // The height of the text in system font 14.5, line spacing 4, within screen width − 120.
  static double getContentHeightWithContent(const QString& content);

  // The price text for a product's precision: 0 to 8 decimals, 3 for any other precision.
  static QString getRoundFloat(double value, int precisionNum);
  // A number as its plain description: whole numbers without a fraction, others in the shortest
  // text that reads back as the same double.
  static QString plainNumber(double value);
  // A price as the lists show it: with a precision above 0, that many decimals
  // (getRoundFloat); otherwise the number's plain description.
  static QString priceText(double value, std::optional<int> precision);

  // A server time stamp "yyyy-MM-dd'T'HH:mm:ssZ"; the zone written in the stamp decides the
  // instant. Invalid when the text is not such a stamp.
  static QDateTime dateWithString(const QString& text);
  // "yyyy-MM-dd HH:mm:ss" in the device's zone; invalid when the text is not in that form.
  static QDateTime dateMDWithString(const QString& text);
  // "yyyy-MM-dd HH:mm:ss" in the device's zone.
  static QString stringFormatWithData(const QDateTime& date);
  // "MM-dd HH:mm:ss" in the device's zone.
  static QString monthAndDayStringFormatWithData(const QDateTime& date);
  // Now as "yyyy-MM-dd HH:mm:ss" in the device's zone.
  static QString getCurrentTime();
  // Whole seconds from a server time stamp to now, truncated toward zero; 0 for a text that is
  // not a stamp.
  static qint64 secondWithTimeStr(const QString& serverTimeStamp);
  // "刚刚", "%zd分钟前", "%zd小时前", "%zd天前" or "%zd年前" for the time from `date` to now.
  static QString intervalToCurrentDate(const QDateTime& date);
  // The same from `date` to `now` instead of the clock's time: work off the main thread reads
  // no clock.
  static QString intervalToCurrentDate(const QDateTime& date, const QDateTime& now);

  // The JSON object or array in `text` as a QVariantMap or QVariantList; nothing for a null
  // text or text that is not a JSON object or array.
  static std::optional<QVariant> dictionaryWithJsonString(const std::optional<QString>& text);
  // Pretty-printed JSON of a map or list; the empty text for any other value.
  static QString dictionaryToJson(const QVariant& object);
  // The UTF-8 text whose bytes are written as hex pairs in `text`, up to the first zero byte;
  // nothing when the bytes are not valid UTF-8.
  static std::optional<QString> stringFromHexString(const QString& text);

  // A new random UUID: 36 characters, upper-case hex digits and hyphens.
  static QString uuid();
  // The identifier this device keeps in the keychain.
  static QString deviceID();
  // True when the user allows the app at least one kind of notification.
  static bool getAPNSState();
  // The marketing name of the device's model identifier; an unknown identifier is returned as
  // it is.
  static QString getCurrentDeviceModel();
  static QString deviceModelNameForIdentifier(const QString& identifier);
  static std::optional<QString> getImageName(const std::optional<QString>& name);
  // The path of `fileName` in the documents folder.
  static QString getPlistPathWithName(const QString& fileName);
};
