#pragma once

#include <string>

namespace broker {

// A PNG picture of a head and shoulders, `size` pixels square, on a background whose colour
// follows `seed`, so each user keeps one look.
std::string avatarPng(long long seed, int size = 120);

// A competition's banner: a cup on its stand before stripes in colours that follow `seed`,
// `width` × `height` pixels (the app shows it 375 wide and 139 high).
std::string competitionPng(long long seed, int width = 750, int height = 278);

}  // namespace broker
