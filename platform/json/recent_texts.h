#pragma once

// Short texts of a body compared and shared without being read again (text_mapper.cpp).

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace jsonmap::detail {

// Up to 32 bytes of the body, compared with the bytes at a place in it in four words without a
// branch: the body is read from a buffer with room past its end (kBodyPadding), so 32 bytes can be
// loaded from anywhere in it, and the bytes past the text are masked off.
class ShortText {
 public:
  static constexpr std::size_t kMaxSize = 32;

  ShortText() = default;
  explicit ShortText(std::string_view text);  // at most kMaxSize bytes

  std::size_t size() const { return size_; }

  // Whether the body's bytes from `at` begin with the text.
  bool isAt(const char* at) const {
    std::uint64_t loaded[4];
    std::memcpy(loaded, at, kMaxSize);
    return (((loaded[0] & masks_[0]) ^ words_[0]) | ((loaded[1] & masks_[1]) ^ words_[1]) |
            ((loaded[2] & masks_[2]) ^ words_[2]) | ((loaded[3] & masks_[3]) ^ words_[3])) == 0;
  }

 private:
  std::uint64_t words_[4] = {};
  std::uint64_t masks_[4] = {};
  std::size_t size_ = 0;
};

// The texts one member of a record type was given lately, each with its string as written: the
// records of a list repeat a few short texts (a side, a status, a currency), and a text written
// as before is shared with the earlier record rather than decoded and allocated again. A member
// whose texts seldom repeat (names, times) is not looked up, but tried again now and then.
//
// A text that repeats is shared from a copy kept for as long as the program runs: a QString over
// bytes it does not own (QString::fromRawData) is copied without the atomic count that sharing
// otherwise costs every record. The kept copies are bounded (kLastingCapacity); past that, texts
// are shared by counting as QString does.
class RecentTexts {
 public:
  static constexpr std::size_t kLastingCapacity = std::size_t(1) << 20;  // bytes, in all

  // Whether the next text is worth looking up.
  bool worthLooking() {
    if (++reads_ == kTrialsEvery) reads_ = repeats_ = 0;
    return reads_ <= kTrial || repeats_ * 4 >= reads_;
  }

  // The text of the string written as `token` (quotes included, in the body), when it came
  // lately.
  const QString* find(std::string_view token) {
    for (Entry& entry : entries_) {
      if (entry.token.size() == token.size() && entry.token.isAt(token.data())) {
        ++repeats_;
        if (!entry.lasting) makeLasting(entry);
        return &entry.text;
      }
    }
    return nullptr;
  }

  void remember(std::string_view token, const QString& text);

 private:
  static constexpr int kTrial = 32;
  static constexpr int kTrialsEvery = 1024;

  struct Entry {
    ShortText token;  // none yet: no token is empty
    QString text;
    bool lasting = false;  // `text` is over a kept copy, or no more copies are kept
  };
  static void makeLasting(Entry& entry);

  Entry entries_[8];
  std::size_t next_ = 0;
  int reads_ = 0;
  int repeats_ = 0;
};

}  // namespace jsonmap::detail
