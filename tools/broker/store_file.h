#pragma once

#include <boost/json/fwd.hpp>
#include <string>

namespace broker {

class Store;

// What of the store outlives the broker, as one JSON object: the accounts that sign in (users,
// API tokens, realtime tokens, balances, holdings), the records (orders, watchlist, alerts,
// messages, notices, search history, profile, ...), the social accounts and the uploaded
// avatars. Products, live prices and the version answer belong to the demo and start anew.
boost::json::value savedState(const Store& store);
// Puts a saved state into `store`. A state that lacks a member, holds one of the wrong kind or
// one too many changes nothing and answers false with the reason in `why`.
bool restoreState(const boost::json::value& state, Store& store, std::string& why);

// The broker's data file. Written whole on every change: a temporary file beside it, flushed
// to disk, then renamed over it, so a broker killed mid-write leaves the previous file or the
// new one, never a part. Not thread-safe: the server calls it under its lock.
class StoreFile {
 public:
  enum class Outcome {
    Restored,  // the store now holds the file's data
    Missing,   // no file yet: the store keeps the demo data
    Damaged,   // a file that is not a whole saved state: moved aside, the store keeps the demo
  };
  struct Loaded {
    Outcome outcome = Outcome::Missing;
    std::string message;  // for a damaged file: what was wrong, with its path and where it went
  };

  explicit StoreFile(std::string path);

  const std::string& path() const { return path_; }

  // Reads the file into `store`. A damaged file is never written over: it is renamed to
  // "<path>.damaged-<seconds since the epoch>" and kept there.
  Loaded load(Store& store);
  // Writes the store's saved state unless the file already holds exactly that. Creates the
  // folder when needed. Answers false, with the reason in `why`, when the file could not be
  // written; the previous file then stays as it was.
  bool save(const Store& store, std::string& why);

 private:
  std::string path_;
  std::string written_;  // the text the file holds, as last read or written
};

}  // namespace broker
