#pragma once

#include <string>

namespace broker {

// A PNG picture of a head and shoulders, `size` pixels square, on a background whose colour
// follows `seed`, so each user keeps one look.
std::string avatarPng(long long seed, int size = 120);

}  // namespace broker
