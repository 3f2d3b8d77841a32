/*
 * Converts between bytes and Base64 text in groups of 24 bits, three bytes to four characters.
 * Both directions depend on kAlphabet, which the decoder inverts into a table at compile time. The
 * encoder's line breaks and padding lie outside that alphabet, so its output decodes to the same
 * bytes.
 */
#include "app/core/NSDataQV_Base64.h"

#include <array>

namespace NSDataQV_Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Must stay a multiple of 3, since the line break is tested only where a 3-byte group starts.
constexpr qsizetype kBytesPerLine = 48;

constexpr std::array<int, 128> decodingTable() {
  std::array<int, 128> table{};
  for (int& entry : table)
    entry = -1;
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}

}  // namespace

QString base64EncodedString(const QByteArray& data) {
  QString text;
  // An upper bound: 100 bytes need 34 groups, or 136 characters, plus two breaks of 2, so 140.
  text.reserve((data.size() + 2) / 3 * 4 + data.size() / kBytesPerLine * 2);
  // Without the cast, a byte from 0x80 up could be negative and spill sign bits over the group.
  const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(data[i]); };
  for (qsizetype i = 0; i < data.size(); i += 3) {
    if (i > 0 && i % kBytesPerLine == 0) text += QLatin1String("\r\n");
    const qsizetype left = data.size() - i;
    const unsigned group =
        (byteAt(i) << 16) | (left > 1 ? byteAt(i + 1) << 8 : 0) | (left > 2 ? byteAt(i + 2) : 0);
    text += QLatin1Char(kAlphabet[(group >> 18) & 63]);
    text += QLatin1Char(kAlphabet[(group >> 12) & 63]);
    text += left > 1 ? QLatin1Char(kAlphabet[(group >> 6) & 63]) : QLatin1Char('=');
    text += left > 2 ? QLatin1Char(kAlphabet[group & 63]) : QLatin1Char('=');
  }
  return text;
}

QByteArray dataFromBase64String(const QString& text) {
  static constexpr std::array<int, 128> table = decodingTable();
  for (QChar c : text) {
    // The table has 128 entries, so this check also keeps the lookup below in range.
    if (c.unicode() >= 128) return {};
  }
  QByteArray data;
  data.reserve(text.size() / 4 * 3 + 2);
  unsigned group = 0;
  int count = 0;
  for (QChar c : text) {
    const int value = table[c.unicode()];
    if (value < 0) continue;
    group = (group << 6) | unsigned(value);
    if (++count == 4) {
      data.append(char(group >> 16)).append(char(group >> 8)).append(char(group));
      group = 0;
      count = 0;
    }
  }
  // Two leftover characters hold 12 bits, one byte and 4 spare bits; three hold 18, two bytes and
  // 2 spare bits. A single one holds too few bits for a byte and is dropped.
  if (count == 2) data.append(char(group >> 4));
  if (count == 3) data.append(char(group >> 10)).append(char(group >> 2));
  return data;
}

}  // namespace NSDataQV_Base64
