/*
 * Draws each digit evenly from std::random_device, with no seed or state kept between calls; a
 * length of zero or less gives no digits.
 */
#include "tools/broker/random_token.h"

#include <random>

namespace broker {

std::string randomHex(int length) {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string text;
  for (int i = 0; i < length; ++i)
    text.push_back("0123456789abcdef"[digit(device)]);
  return text;
}

std::string randomRealtimeToken() {
  return "wd-" + randomHex(24);
}

}  // namespace broker
