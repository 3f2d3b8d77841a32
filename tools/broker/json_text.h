#pragma once

#include <boost/json/fwd.hpp>
#include <string>

namespace broker {

// JSON as a web service writes it: numbers in their shortest decimal form ("38303.4", "0.5",
// "2"; an exponent only where that is shorter, as for 1e+21), never the parser library's own
// exponent form ("3.83034E4"). A number that is not finite is written as null.
std::string jsonText(const boost::json::value& value);

}  // namespace broker
