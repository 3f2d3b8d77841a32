#pragma once

#include <boost/describe/class.hpp>
#include <vector>

namespace broker {

// Who follows whom, among the accounts and the traders: one edge per follow, kept in the order
// the follows were made, so a user's followees and fans list in that order.
class FollowGraph {
 public:
  struct Follow {
    long long follower = 0;
    long long followee = 0;
  };

  FollowGraph() = default;
  explicit FollowGraph(std::vector<Follow> follows);

  bool follows(long long follower, long long followee) const;
  // The ids `user` follows, and the ids following `user`.
  std::vector<long long> followeesOf(long long user) const;
  std::vector<long long> followersOf(long long user) const;

  // False when the follow is already there, or is of oneself.
  bool follow(long long follower, long long followee);
  // False when there was no such follow.
  bool unfollow(long long follower, long long followee);

  // Every follow, in the order they were made.
  const std::vector<Follow>& all() const { return follows_; }

 private:
  std::vector<Follow> follows_;
};

BOOST_DESCRIBE_STRUCT(FollowGraph::Follow, (), (follower, followee))

}  // namespace broker
