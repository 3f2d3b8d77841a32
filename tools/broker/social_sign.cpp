/*
 * Computes the signature of a social-account check and reads the local time text that goes with
 * it. The signature sorts its texts by UTF-16 units but joins and digests their original UTF-8
 * bytes, so the conversion serves only the comparison. The time parser stands apart and shares no
 * state with it.
 */
#include "tools/broker/social_sign.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <vector>

namespace broker {
namespace {

// The UTF-16 code units of UTF-8 text; a malformed byte stands for itself.
std::u16string utf16(std::string_view text) {
  std::u16string units;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits tell the length: 0xE4 shifted right by 4 is 14, so three bytes
    // follow as one character. A stray continuation byte gives 0 and counts as malformed.
    const int length = byte < 0x80         ? 1
                       : (byte >> 5) == 6  ? 2
                       : (byte >> 4) == 14 ? 3
                       : (byte >> 3) == 30 ? 4
                                           : 0;
    char32_t code = length == 1   ? byte
                    : length == 2 ? byte & 0x1f
                    : length == 3 ? byte & 0x0f
                                  : byte & 0x07;
    // Tested before the loop reads on, so a character cut off at the end of the text is never read
    // past it.
    bool wellFormed = length > 0 && i + length <= text.size();
    for (int k = 1; wellFormed && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      wellFormed = (next & 0xc0) == 0x80;
      code = (code << 6) | (next & 0x3f);
    }
    if (!wellFormed) {
      units.push_back(byte);
      // Only the one byte is consumed; the next is examined afresh and may start a valid
      // character.
      ++i;
      continue;
    }
    // Code points above 0xFFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600, which gives
    // 0xD83D and 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      units.push_back(char16_t(0xd800 + (code >> 10)));
      units.push_back(char16_t(0xdc00 + (code & 0x3ff)));
    } else {
      units.push_back(char16_t(code));
    }
    i += length;
  }
  return units;
}

std::string sha256Hex(const std::string& bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // A failed digest gives an empty text, which socialSignature passes on to its caller.
  if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr))
    return {};
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back("0123456789abcdef"[digest[i] >> 4]);
    hex.push_back("0123456789abcdef"[digest[i] & 0x0f]);
  }
  return hex;
}

}  // namespace

std::string socialSignature(std::string_view provider, std::string_view uid, std::string_view time,
                            std::string_view signWord) {
  std::vector<std::string_view> texts{provider, uid, time, signWord};
  // UTF-16 order differs from byte order: U+1F600 starts with 0xD83D and sorts before U+FF01,
  // though its UTF-8 bytes sort after. Texts "b", "10", "a" and "Z" are joined as "10,Z,a,b".
  std::stable_sort(texts.begin(), texts.end(),
                   [](std::string_view a, std::string_view b) { return utf16(a) < utf16(b); });
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += ',';
    joined += texts[i];
  }
  return sha256Hex(joined);
}

std::optional<double> parseLocalTime(std::string_view text) {
  // Exactly "dddd-dd-dd dd:dd:dd".
  static constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A '0' in the shape stands for any digit; every other character must match exactly. This lets
    // number() below skip checking its input.
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto number = [&](std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i)
      value = value * 10 + (text[i] - '0');
    return value;
  };
  std::tm parts{};
  // std::tm counts years from 1900 and months from 0, so "2024-03-05" is stored as 124, 2 and 5.
  parts.tm_year = number(0, 4) - 1900;
  parts.tm_mon = number(5, 2) - 1;
  parts.tm_mday = number(8, 2);
  parts.tm_hour = number(11, 2);
  parts.tm_min = number(14, 2);
  parts.tm_sec = number(17, 2);
  // A negative value makes mktime work out for itself whether daylight saving time applies.
  parts.tm_isdst = -1;
  if (parts.tm_mon > 11 || parts.tm_mday < 1 || parts.tm_mday > 31 || parts.tm_hour > 23 ||
      parts.tm_min > 59 || parts.tm_sec > 60)
    return std::nullopt;
  tzset();
  const std::time_t seconds = std::mktime(&parts);
  // mktime reports failure as -1, so the one second before the epoch is refused as well.
  if (seconds == std::time_t(-1)) return std::nullopt;
  return double(seconds);
}

}  // namespace broker
