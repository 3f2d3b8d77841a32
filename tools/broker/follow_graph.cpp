/*
 * Answers each question by scanning one list of edges from front to back, so no index has to be
 * kept in step with it. New follows go to the end and removals close the gap, which leaves the
 * other edges in order.
 */
#include "tools/broker/follow_graph.h"

#include <algorithm>
#include <utility>

namespace broker {

// Takes the list as given: duplicates and self-follows are turned away only in follow().
FollowGraph::FollowGraph(std::vector<Follow> follows) : follows_(std::move(follows)) {}

bool FollowGraph::follows(long long follower, long long followee) const {
  return std::any_of(follows_.begin(), follows_.end(), [&](const Follow& each) {
    return each.follower == follower && each.followee == followee;
  });
}

std::vector<long long> FollowGraph::followeesOf(long long user) const {
  std::vector<long long> ids;
  for (const Follow& each : follows_) {
    if (each.follower == user) ids.push_back(each.followee);
  }
  return ids;
}

std::vector<long long> FollowGraph::followersOf(long long user) const {
  std::vector<long long> ids;
  for (const Follow& each : follows_) {
    if (each.followee == user) ids.push_back(each.follower);
  }
  return ids;
}

bool FollowGraph::follow(long long follower, long long followee) {
  if (follower == followee || follows(follower, followee)) return false;
  follows_.push_back(Follow{follower, followee});
  return true;
}

// Removes every matching edge, and tells from the change in size whether there was one.
bool FollowGraph::unfollow(long long follower, long long followee) {
  const auto before = follows_.size();
  std::erase_if(follows_, [&](const Follow& each) {
    return each.follower == follower && each.followee == followee;
  });
  return follows_.size() != before;
}

}  // namespace broker
