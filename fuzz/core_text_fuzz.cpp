// Feeds arbitrary text through the core utilities that read text the user typed or the server
// sent: the form validators, date texts and date patterns, time stamps, colours, hexadecimal
// and JSON texts, money texts, and number formatting with any precision. Nothing may crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <cstring>

#include "app/core/DateFormatPattern.h"
#include "app/core/FixedDecimals.h"
#include "app/core/NSDateHelp.h"
#include "app/core/NSNumberToString.h"
#include "app/core/NSStringExtension.h"
#include "app/core/NSStringMatch.h"
#include "app/core/QVTool.h"

namespace {

QString takeText(FuzzedDataProvider& data) {
  return QString::fromUtf8(QByteArray::fromStdString(data.ConsumeRandomLengthString(96)));
}

double takeDouble(FuzzedDataProvider& data) {
  // Any bit pattern: NaN, infinities and subnormals too.
  const auto bits = data.ConsumeIntegral<std::uint64_t>();
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void validators(const QString& text) {
  NSStringMatch::matchValidationCode(text);
  NSStringMatch::matchNumber(text);
  NSStringMatch::matchEmail(text);
  NSStringMatch::matchMobilePhone(text);
  NSStringMatch::matchCarNumber(text);
  NSStringMatch::matchIdentityCard(text);
  NSStringMatch::matchUserName(text);
  NSStringMatch::matchPassword(text);
  NSStringMatch::matchRealName(text);
  NSStringMatch::matchInteger(text);
  NSStringMatch::matchBankCard(text);
  NSStringMatch::replaceChineseCharacters(text);
  NSStringMatch::stringContainsEmoji(text);
}

void dates(const QString& text, const QString& pattern) {
  qtDateFormatFromPattern(pattern);
  const QDateTime parsed = NSDateHelp::dateWithDateString(text, pattern);
  NSDateHelp::stringWithFormat(parsed, pattern);
  NSDateHelp::timeInfoWithDateString(text);
  QVTool::dateWithString(text);
  QVTool::dateMDWithString(text);
  QVTool::secondWithTimeStr(text);
  NSStringExtension::deleteTimeZone(text);
}

void otherTexts(const QString& text) {
  QVTool::colorWithHexString(text);
  QVTool::stringFromHexString(text);
  QVTool::dictionaryWithJsonString(text);
  NSStringExtension::persistTwo(text);
  NSStringExtension::bonusWithDollar(text);
}

void numbers(double value, int precision) {
  formatFixed(value, precision);
  NSNumberToString::toStringWithPrecision(value, precision);
  QVTool::getRoundFloat(value, precision);
  NSStringExtension::dontRoundingWithDecimal(value);
  QVTool::getColorWithNum(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const QString text = takeText(data);
  const QString pattern = takeText(data);
  validators(text);
  dates(text, pattern);
  otherTexts(text);
  numbers(takeDouble(data), data.ConsumeIntegralInRange<int>(-4, 40));
  return 0;
}
