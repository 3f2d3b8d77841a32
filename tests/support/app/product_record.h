#pragma once

#include <boost/json.hpp>

namespace apptest {

// A product as the broker's lists give it, with the fields a quote or ranking row shows.
inline boost::json::object product(long long id, const char* name, bool open, double price = 1.5,
                                   double change = 0.5) {
  return boost::json::object{{"id", id},
                             {"name", name},
                             {"symbol", name},
                             {"status", open},
                             {"precision", 2},
                             {"current_price", price},
                             {"change_in_percent", change}};
}

}  // namespace apptest
