// Feeds arbitrary bytes through the parser and the mapper into a small family of records that
// uses every member type the mapper supports, then writes the result back and maps it again.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto body = jsonmap::parse(bytes);
  if (!body) return 0;
  jsonmap::mapObject<FuzzLeaf>(body.get());
  if (const auto record = jsonmap::mapObject<FuzzRecord>(body.get())) {
    const boost::json::value written = jsonmap::toJson(*record);
    jsonmap::mapObject<FuzzRecord>(&written);
  }
  return 0;
}
