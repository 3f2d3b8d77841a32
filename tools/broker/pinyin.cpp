/*
 * Turns names into Latin letters by decoding UTF-8 one code point at a time and looking up the
 * Chinese ones in a fixed table. One shared loop does the walking and copies everything else
 * through byte for byte; the two public functions differ only in how much of each reading they
 * append. Nothing is kept between calls.
 */
#include "tools/broker/pinyin.h"

#include <algorithm>
#include <iterator>

namespace broker {
namespace {

struct Reading {
  // The search key: the table must stay in ascending order of it, because readingOf() finds
  // entries by binary search and would miss those out of place.
  char32_t character;
  const char* pinyin;
};

// The readings of the characters in the demo's product names, by code point (行 as in 银行).
constexpr Reading kReadings[] = {
    {0x4E1C, "dong"},  {0x4E2D, "zhong"}, {0x4E30, "feng"},  {0x4E50, "le"},   {0x4E94, "wu"},
    {0x4E9A, "ya"},    {0x4EAC, "jing"},  {0x4EBA, "ren"},   {0x4F1F, "wei"},  {0x4F26, "lun"},
    {0x4F53, "ti"},    {0x4FDD, "bao"},   {0x5143, "yuan"},  {0x514B, "ke"},   {0x5170, "lan"},
    {0x5176, "qi"},    {0x52A0, "jia"},   {0x52B3, "lao"},   {0x534A, "ban"},  {0x5357, "nan"},
    {0x539F, "yuan"},  {0x53CB, "you"},   {0x53E3, "kou"},   {0x53EF, "ke"},   {0x53F0, "tai"},
    {0x5546, "shang"}, {0x56E2, "tuan"},  {0x56FD, "guo"},   {0x571F, "tu"},   {0x57C3, "ai"},
    {0x58EB, "shi"},   {0x591A, "duo"},   {0x5927, "da"},    {0x5929, "tian"}, {0x5948, "nai"},
    {0x5A01, "wei"},   {0x5B5A, "fu"},    {0x5B89, "an"},    {0x5BFC, "dao"},  {0x5C14, "er"},
    {0x5C3C, "ni"},    {0x5CB8, "an"},    {0x5DDE, "zhou"},  {0x5DF4, "ba"},   {0x5E01, "bi"},
    {0x5E03, "bu"},    {0x5E73, "ping"},  {0x5EA6, "du"},    {0x5F53, "dang"}, {0x5FAE, "wei"},
    {0x5FB7, "de"},    {0x6052, "heng"},  {0x62C9, "la"},    {0x62DB, "zhao"}, {0x62FC, "pin"},
    {0x6307, "zhi"},   {0x63A7, "kong"},  {0x6469, "mo"},    {0x6570, "shu"},  {0x65AF, "si"},
    {0x65B0, "xin"},   {0x65E5, "ri"},    {0x661F, "xing"},  {0x666E, "pu"},   {0x6765, "lai"},
    {0x679C, "guo"},   {0x6807, "biao"},  {0x6839, "gen"},   {0x68EE, "sen"},  {0x6B27, "ou"},
    {0x6B4C, "ge"},    {0x6C11, "min"},   {0x6C14, "qi"},    {0x6C47, "hui"},  {0x6C83, "wo"},
    {0x6CB9, "you"},   {0x6CE2, "bo"},    {0x6DB2, "ye"},    {0x6E2F, "gang"}, {0x6FB3, "ao"},
    {0x7136, "ran"},   {0x7279, "te"},    {0x739B, "ma"},    {0x73B0, "xian"}, {0x743C, "qiong"},
    {0x745E, "rui"},   {0x751F, "sheng"}, {0x7528, "yong"},  {0x7535, "dian"}, {0x767D, "bai"},
    {0x767E, "bai"},   {0x79BB, "li"},    {0x7CAE, "liang"}, {0x7EB3, "na"},   {0x7EBD, "niu"},
    {0x7ECF, "jing"},  {0x7EF4, "wei"},   {0x7F8E, "mei"},   {0x8010, "nai"},  {0x8033, "er"},
    {0x80A1, "gu"},    {0x817E, "teng"},  {0x82F1, "ying"},  {0x82F9, "ping"}, {0x8305, "mao"},
    {0x8428, "sa"},    {0x851A, "wei"},   {0x884C, "hang"},  {0x8BAF, "xun"},  {0x8C37, "gu"},
    {0x8D27, "huo"},   {0x8D35, "gui"},   {0x8D85, "chao"},  {0x8F6F, "ruan"}, {0x8FBE, "da"},
    {0x8FEA, "di"},    {0x900A, "xun"},   {0x901A, "tong"},  {0x9053, "dao"},  {0x90A6, "bang"},
    {0x90CE, "lang"},  {0x91CC, "li"},    {0x91D1, "jin"},   {0x94AF, "ba"},   {0x94C2, "bo"},
    {0x94DC, "tong"},  {0x94F6, "yin"},   {0x9551, "bang"},  {0x963F, "a"},    {0x9669, "xian"},
    {0x975E, "fei"},   {0x97F3, "yin"},   {0x98DE, "fei"},   {0x9A6C, "ma"},   {0x9EA6, "mai"},
    {0x9EC4, "huang"},
};

// The next code point of `text` from `at`, which moves past it; U+FFFD for a broken sequence.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
  // Bytes go through unsigned char, since a plain char may be signed and the shifts and
  // comparisons below would then go wrong for bytes from 0x80 up.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The lead byte's high bits give the sequence length: 110 means 2 bytes, 1110 means 3, 11110
  // means 4. A continuation byte (10) or any other pattern gives 0.
  const int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
  if (length == 0 || at + length > text.size()) {
    // Moving on by a single byte, here and below, lets decoding pick up again at the next valid
    // lead byte and guarantees that the caller's loop ends.
    ++at;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload bits, 0x0F for length 3. For 黄, bytes E9 BB 84, that
  // leaves 9; adding 0x3B and then 0x04, six bits each, gives 0x27B and then 0x9EC4.
  char32_t point = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    point = (point << 6) | (byte(at + i) & 0x3F);
  }
  at += length;
  return point;
}

// Points outside this range, U+FFFD among them, count as other characters, so transliterate()
// copies them unchanged.
bool isChinese(char32_t point) {
  return point >= 0x3400 && point <= 0x9FFF;
}

// Null for a character the table lacks; lower_bound stops at the first entry not below `point`, so
// the match still has to be checked.
const char* readingOf(char32_t point) {
  const auto* end = std::end(kReadings);
  const auto* found = std::lower_bound(
      std::begin(kReadings), end, point,
      [](const Reading& reading, char32_t wanted) { return reading.character < wanted; });
  return found != end && found->character == point ? found->pinyin : nullptr;
}

// `append` decides what part of a reading goes into the result. Other text is copied from its
// source bytes rather than re-encoded, so even a broken byte comes out as it went in.
template <class Append>
std::string transliterate(std::string_view name, Append append) {
  std::string result;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t start = at;
    const char32_t point = nextCodePoint(name, at);
    if (!isChinese(point)) {
      result.append(name.substr(start, at - start));
    } else if (const char* reading = readingOf(point)) {
      append(result, reading);
    }
  }
  return result;
}

}  // namespace

std::string fullPinyin(std::string_view name) {
  return transliterate(name, [](std::string& result, const char* reading) { result += reading; });
}

// One byte is a whole letter here because the readings are plain ASCII, and none of them is empty.
std::string pinyinInitials(std::string_view name) {
  return transliterate(name,
                       [](std::string& result, const char* reading) { result += reading[0]; });
}

}  // namespace broker
