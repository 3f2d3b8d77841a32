#include "platform/json/recent_texts.h"

#include <memory>
#include <mutex>
#include <vector>

namespace jsonmap::detail {
namespace {

// The kept copies: never freed, as records anywhere may hold them; reachable from here.
class LastingTexts {
 public:
  // A text over a kept copy of `text`, or `text` itself once kLastingCapacity is spent.
  QString keep(const QString& text) {
    const std::size_t bytes = std::size_t(text.size()) * sizeof(QChar);
    std::lock_guard lock(mutex_);
    if (bytes == 0 || kept_ + bytes > RecentTexts::kLastingCapacity) return text;
    kept_ += bytes;
    copies_.push_back(std::make_unique<QChar[]>(std::size_t(text.size())));
    QChar* copy = copies_.back().get();
    std::memcpy(copy, text.constData(), bytes);
    return QString::fromRawData(copy, text.size());
  }

 private:
  std::mutex mutex_;
  std::size_t kept_ = 0;
  std::vector<std::unique_ptr<QChar[]>> copies_;
};

LastingTexts& lastingTexts() {
  static LastingTexts* const texts = new LastingTexts;  // outlives every record
  return *texts;
}

}  // namespace

ShortText::ShortText(std::string_view text) : size_(text.size()) {
  char bytes[kMaxSize] = {};
  unsigned char mask[kMaxSize] = {};
  std::memcpy(bytes, text.data(), text.size());
  std::memset(mask, 0xff, text.size());
  std::memcpy(words_, bytes, kMaxSize);
  std::memcpy(masks_, mask, kMaxSize);
}

void RecentTexts::remember(std::string_view token, const QString& text) {
  if (token.size() > ShortText::kMaxSize) return;
  Entry& entry = entries_[next_];
  next_ = (next_ + 1) % std::size(entries_);
  entry = Entry{ShortText(token), text, false};
}

void RecentTexts::makeLasting(Entry& entry) {
  entry.text = lastingTexts().keep(entry.text);
  entry.lasting = true;
}

}  // namespace jsonmap::detail
