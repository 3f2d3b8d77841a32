/*
 * Turns part of the broker's store into one JSON object and back, and keeps that object in a file
 * on disk. Saving runs from savedState to JSON text, which replaceFile puts in place by renaming a
 * finished temporary file. Loading parses the file and hands it to restoreState, which changes the
 * store only once the whole object has been read; a file that fails either step is renamed aside.
 * StoreFile remembers the text it last read or wrote, so unchanged data costs no disk write. Load
 * before the first save, since a save replaces whatever file is there.
 */
#include "tools/broker/store_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <boost/json/value_from.hpp>
#include <boost/json/value_to.hpp>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "tools/broker/follow_graph.h"
#include "tools/broker/json_text.h"
#include "tools/broker/store.h"

namespace broker {

// A book is saved as its balance and its holdings.
void tag_invoke(const boost::json::value_from_tag&, boost::json::value& json,
                const PositionBook& book) {
  json = {{"balance", book.balance()}, {"holdings", boost::json::value_from(book.holdings())}};
}

boost::json::result<PositionBook> tag_invoke(const boost::json::try_value_to_tag<PositionBook>&,
                                             const boost::json::value& json) {
  const auto* object = json.if_object();
  // Exactly these two members are accepted: a third fails the size test even when both names are
  // present.
  if (!object || object->size() != 2 || !object->contains("balance") ||
      !object->contains("holdings"))
    return boost::json::make_error_code(boost::json::error::size_mismatch);
  auto balance = boost::json::try_value_to<double>(object->at("balance"));
  if (!balance) return balance.error();
  auto holdings = boost::json::try_value_to<std::vector<Holding>>(object->at("holdings"));
  if (!holdings) return holdings.error();
  return PositionBook(*balance, std::move(*holdings));
}

// A follow graph is saved as its follows, in order.
void tag_invoke(const boost::json::value_from_tag&, boost::json::value& json,
                const FollowGraph& graph) {
  json = boost::json::value_from(graph.all());
}

boost::json::result<FollowGraph> tag_invoke(const boost::json::try_value_to_tag<FollowGraph>&,
                                            const boost::json::value& json) {
  auto follows = boost::json::try_value_to<std::vector<FollowGraph::Follow>>(json);
  if (!follows) return follows.error();
  return FollowGraph(std::move(*follows));
}

namespace {

// Written into each saved state and compared on reading. A state with another number is refused,
// so raising this makes existing files count as damaged.
constexpr int kFormat = 1;

// Avatars are JPEG bytes; JSON text carries them as hexadecimal digits.
std::string toHex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  // Bytes are taken as unsigned so that the shift gives 0 to 15; a negative char would index
  // before the table. Byte 0xE0 gives 14 and 0, written as "e0".
  for (unsigned char byte : bytes) {
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 15]);
  }
  return text;
}

// Accepts just what toHex writes: an odd length, an upper-case digit or another character answers
// nothing. Empty text gives empty bytes, and "e0" gives 14 * 16 + 0 = 224.
std::optional<std::string> fromHex(const std::string& text) {
  if (text.size() % 2) return std::nullopt;
  auto value = [](char digit) -> int {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
  };
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = value(text[i]);
    const int low = value(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

// Reads member `key` of `state` into `target`; false, with the reason, when it cannot.
template <class T>
bool readMember(const boost::json::object& state, const char* key, T& target, std::string& why) {
  const auto* json = state.if_contains(key);
  if (!json) {
    why = std::string("\"") + key + "\" is missing";
    return false;
  }
  auto value = boost::json::try_value_to<T>(*json);
  if (!value) {
    why = std::string("\"") + key + "\" cannot be read (" + value.error().message() + ")";
    return false;
  }
  // Reached only after a successful conversion, so a failed read leaves `target` as it was.
  target = std::move(*value);
  return true;
}

// Describes the last failed call, so it has to run before another call can change errno.
std::string errnoText() {
  return std::strerror(errno);
}

// Writes `text` to a new file beside `path`, flushes it to disk and renames it over `path`.
bool replaceFile(const std::string& path, const std::string& text, std::string& why) {
  // mkstemp overwrites the X characters in place with a unique ending. Staying in the folder of
  // `path` keeps both names on one file system, which rename needs to swap the file in as one
  // step.
  std::string temporary = path + ".XXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) {
    why = "cannot create a file beside " + path + ": " + errnoText();
    return false;
  }
  bool written = true;
  for (std::size_t done = 0; written && done < text.size();) {
    // write may take fewer bytes than asked, so the loop goes on from `done`: with 10 bytes and a
    // first count of 4, the next call asks for 6. A call interrupted by a signal is repeated,
    // while a count of 0 is a failure, which keeps the loop from spinning.
    const ssize_t count = ::write(descriptor, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) done += static_cast<std::size_t>(count);
  }
  // The data has to reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  written = written && ::fsync(descriptor) == 0;
  // The reason is built before close, which may itself change errno.
  if (!written) why = "cannot write " + temporary + ": " + errnoText();
  ::close(descriptor);
  if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
    why = "cannot replace " + path + ": " + errnoText();
    written = false;
  }
  // Whichever step failed, the temporary file goes and `path` keeps its previous content.
  if (!written) std::remove(temporary.c_str());
  return written;
}

}  // namespace

// Each member written here must also be read by restoreState and counted in its kMembers, or the
// next load refuses the file.
boost::json::value savedState(const Store& store) {
  boost::json::object avatars;
  for (const auto& [file, bytes] : store.uploadedAvatars)
    avatars[file] = toHex(bytes);
  return boost::json::object{
      {"format", kFormat},
      {"user", boost::json::value_from(store.user)},
      {"token", store.token},
      {"account", boost::json::value_from(store.account)},
      {"members", boost::json::value_from(store.members)},
      {"records", boost::json::value_from(store.records)},
      {"socialAccounts", boost::json::value_from(store.socialAccounts)},
      {"uploadedAvatars", std::move(avatars)},
  };
}

bool restoreState(const boost::json::value& json, Store& store, std::string& why) {
  const auto* state = json.if_object();
  if (!state) {
    why = "it holds no JSON object";
    return false;
  }
  int format = 0;
  if (!readMember(*state, "format", format, why)) return false;
  if (format != kFormat) {
    why = "it is of format " + std::to_string(format) + ", not " + std::to_string(kFormat);
    return false;
  }
  DemoUser user;
  std::string token;
  DemoAccount account;
  std::vector<DemoMember> members;
  DemoRecords records;
  std::vector<std::pair<std::string, std::string>> socialAccounts;
  std::map<std::string, std::string> hexAvatars;
  // The chain stops at the first failure, so `why` names the first member that cannot be read.
  if (!readMember(*state, "user", user, why) || !readMember(*state, "token", token, why) ||
      !readMember(*state, "account", account, why) ||
      !readMember(*state, "members", members, why) ||
      !readMember(*state, "records", records, why) ||
      !readMember(*state, "socialAccounts", socialAccounts, why) ||
      !readMember(*state, "uploadedAvatars", hexAvatars, why))
    return false;
  // "format" and the seven members read above. All eight are known to be present here, so a
  // different size means extra ones.
  constexpr std::size_t kMembers = 8;
  if (state->size() != kMembers) {
    why = "it holds members this broker does not know";
    return false;
  }
  std::map<std::string, std::string> avatars;
  for (const auto& [file, hex] : hexAvatars) {
    auto bytes = fromHex(hex);
    if (!bytes) {
      why = "the avatar \"" + file + "\" is not hexadecimal";
      return false;
    }
    avatars[file] = std::move(*bytes);
  }
  // No check follows this point, so the store takes over the new state as a whole.
  store.user = std::move(user);
  store.token = std::move(token);
  store.account = std::move(account);
  store.members = std::move(members);
  store.records = std::move(records);
  store.socialAccounts = std::move(socialAccounts);
  store.uploadedAvatars = std::move(avatars);
  return true;
}

StoreFile::StoreFile(std::string path) : path_(std::move(path)) {}

StoreFile::Loaded StoreFile::load(Store& store) {
  std::ifstream file(path_, std::ios::binary);
  if (!file) return {Outcome::Missing, {}};
  std::stringstream text;
  text << file.rdbuf();
  file.close();

  std::string why;
  boost::system::error_code error;
  const boost::json::value state = boost::json::parse(text.str(), error);
  if (error) {
    why = "it is not whole JSON (" + error.message() + ")";
  } else if (restoreState(state, store, why)) {
    // The file's exact text, not a fresh serialization: the same data in other spacing differs
    // from what save produces and is rewritten once.
    written_ = text.str();
    return {Outcome::Restored, {}};
  }

  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  const std::string aside = path_ + ".damaged-" + std::to_string(seconds);
  std::string kept = "kept as " + aside;
  // Copied because path_ may be cleared below while the message still needs the name.
  const std::string damaged = path_;
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    // Left where it is; a save would replace it, so this run saves nothing.
    kept = "left in place (" + errnoText() + ") and this run saves nothing";
    // The empty path makes save answer false at its first check.
    path_.clear();
  }
  return {Outcome::Damaged, "the broker's data file " + damaged + " cannot be read: " + why +
                                "; it is " + kept + ", and the demo starts with fresh data"};
}

bool StoreFile::save(const Store& store, std::string& why) {
  if (path_.empty()) {
    why = "no data file";
    return false;
  }
  const std::string text = jsonText(savedState(store));
  // When nothing was restored, written_ is still empty and matches no saved state, so the first
  // save does write.
  if (text == written_) return true;
  std::error_code error;
  const auto folder = std::filesystem::path(path_).parent_path();
  // A bare file name has no parent folder to create. A folder that already exists is no error.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) {
    why = "cannot create the folder " + folder.string() + ": " + error.message();
    return false;
  }
  if (!replaceFile(path_, text, why)) return false;
  // Set only after the file was replaced, so a failed save is tried again next time even if the
  // store has not changed since.
  written_ = text;
  return true;
}

}  // namespace broker
