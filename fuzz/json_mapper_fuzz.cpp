// Feeds arbitrary bytes through the parser and the mapper into a small family of records that
// uses every member type the mapper supports, then writes the result back and maps it again.
// The same bytes go the text path too (mapBody: simdjson's on-demand parser, no document), which
// must give the document path's records: the same members, numbers alike to the last bit or two
// (the document path's parser may round a decimal a unit in the last place off, and a number
// written as text shows it).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/mapper.h"
#include "platform/json/to_json.h"

namespace {

struct FuzzBase {
  std::optional<QString> msg;
};
BOOST_DESCRIBE_STRUCT(FuzzBase, (), (msg))

struct FuzzLeaf : FuzzBase {
  std::optional<qint64> id;
  QString name;
  std::shared_ptr<FuzzLeaf> next;
};
BOOST_DESCRIBE_STRUCT(FuzzLeaf, (FuzzBase), (id, name, next))

struct FuzzRecord : FuzzBase {
  QString text;
  bool flag = false;
  int small = 0;
  qint64 big = 0;
  double real = 0;
  std::optional<QString> maybeText;
  std::optional<bool> maybeFlag;
  std::optional<int> maybeSmall;
  std::optional<qint64> maybeBig;
  std::optional<double> maybeReal;
  std::shared_ptr<FuzzLeaf> leaf;
  std::vector<std::shared_ptr<FuzzLeaf>> leaves;
  std::vector<QString> texts;
  QStringList list;
  std::vector<double> reals;
  std::vector<std::vector<int>> grid;
  std::optional<std::vector<qint64>> maybeBigs;
  boost::json::value raw;
  std::vector<boost::json::value> raws;
  std::shared_ptr<FuzzRecord> child;
};
BOOST_DESCRIBE_STRUCT(FuzzRecord, (FuzzBase),
                      (text, flag, small, big, real, maybeText, maybeFlag, maybeSmall, maybeBig,
                       maybeReal, leaf, leaves, texts, list, reals, grid, maybeBigs, raw, raws,
                       child))

// Whether two written records are alike: equal, but for doubles a rounding apart.
bool alike(const boost::json::value& a, const boost::json::value& b) {
  if (a.is_double() || b.is_double()) {
    if (!a.is_number() || !b.is_number()) return false;
    const double x = a.to_number<double>();
    const double y = b.to_number<double>();
    if (std::isnan(x) && std::isnan(y)) return true;  // both parsers read 0e899 as no number
    return x == y || std::fabs(x - y) <= 1e-15 * std::fmax(std::fabs(x), std::fabs(y));
  }
  if (a.kind() != b.kind()) return false;
  if (a.is_string() && a != b) {
    // A number written as text (a QString member given a number) carries the rounding too.
    const auto number = [](const boost::json::string& text, double& out) {
      char* end = nullptr;
      const std::string copy(text.data(), text.size());
      out = std::strtod(copy.c_str(), &end);
      return !copy.empty() && end == copy.c_str() + copy.size();
    };
    double x = 0;
    double y = 0;
    return number(a.get_string(), x) && number(b.get_string(), y) &&
           alike(boost::json::value(x), boost::json::value(y));
  }
  if (a.is_array()) {
    const auto& left = a.get_array();
    const auto& right = b.get_array();
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i)
      if (!alike(left[i], right[i])) return false;
    return true;
  }
  if (a.is_object()) {
    const auto& left = a.get_object();
    const auto& right = b.get_object();
    if (left.size() != right.size()) return false;
    for (const auto& item : left) {
      const auto* other = right.if_contains(item.key());
      if (!other || !alike(item.value(), *other)) return false;
    }
    return true;
  }
  return a == b;
}

template <class T>
void expectAlike(const std::shared_ptr<T>& text, const std::shared_ptr<T>& document) {
  if (bool(text) != bool(document)) __builtin_trap();
  if (text && !alike(jsonmap::toJson(*text), jsonmap::toJson(*document))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto body = jsonmap::parse(bytes);
  expectAlike(jsonmap::mapBody<FuzzRecord>(bytes), jsonmap::mapObject<FuzzRecord>(body.get()));
  expectAlike(jsonmap::mapBody<FuzzLeaf>(bytes), jsonmap::mapObject<FuzzLeaf>(body.get()));
  if (!body) return 0;
  if (const auto record = jsonmap::mapObject<FuzzRecord>(body.get())) {
    const boost::json::value written = jsonmap::toJson(*record);
    jsonmap::mapObject<FuzzRecord>(&written);
  }
  return 0;
}
