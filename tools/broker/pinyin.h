#pragma once

#include <string>
#include <string_view>

namespace broker {

// The pinyin of a product name, as the search field's placeholder promises ("全拼/首字母"):
// every Chinese character of the demo's product names becomes its reading in lower-case Latin
// letters without tones (黄金 → "huangjin"), or its first letter for the initials (黄金 → "hj").
// Other characters stay as they are; a Chinese character without a reading in the table is
// left out.
std::string fullPinyin(std::string_view name);
std::string pinyinInitials(std::string_view name);

}  // namespace broker
