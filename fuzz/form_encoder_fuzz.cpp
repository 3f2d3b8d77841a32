// Builds a parameter tree from the input and form-encodes it; the text must never hold a
// character outside the query-safe set, and nothing may crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QVariant>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/net/form_encoding.h"
#include "platform/net/multipart.h"

namespace {

// Bounds the nesting: the root map has depth 0 and its values depth 1, and a value made at depth 6
// can no longer be a map or list.
constexpr int kMaxDepth = 6;

QString makeText(FuzzedDataProvider& data) {
  if (data.ConsumeBool()) {
    return QString::fromUtf8(QByteArray::fromStdString(data.ConsumeRandomLengthString(24)));
  }
  // Raw UTF-16 units, lone surrogates included.
  std::vector<char16_t> units;
  const int count = data.ConsumeIntegralInRange<int>(0, 8);
  for (int i = 0; i < count; ++i)
    units.push_back(data.ConsumeIntegral<char16_t>());
  return QString::fromUtf16(units.data(), qsizetype(units.size()));
}

// Declared ahead because makeMap and makeValue call each other.
QVariant makeValue(FuzzedDataProvider& data, int depth);

QVariantMap makeMap(FuzzedDataProvider& data, int depth) {
  QVariantMap map;
  const int count = data.ConsumeIntegralInRange<int>(0, 6);
  // Stops once the input is used up, whatever count was drawn. Repeated keys overwrite each other,
  // so the map can hold fewer entries than the loop made.
  for (int i = 0; i < count && data.remaining_bytes() > 0; ++i) {
    map.insert(makeText(data), makeValue(data, depth + 1));
  }
  return map;
}

QVariant makeValue(FuzzedDataProvider& data, int depth) {
  // Cases 0 to 5 are leaves; 6 and 7 recurse and are offered only below the depth limit.
  switch (data.ConsumeIntegralInRange<int>(0, depth >= kMaxDepth ? 5 : 7)) {
    case 0:
      return makeText(data);
    case 1:
      return QVariant::fromValue(data.ConsumeIntegral<qint64>());
    case 2: {
      // Any bit pattern: NaN, infinities and subnormals too.
      const auto bits = data.ConsumeIntegral<std::uint64_t>();
      double value = 0;
      static_assert(sizeof value == sizeof bits);
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    case 3:
      return data.ConsumeBool();
    case 4:
      // An invalid QVariant stands for a parameter without a value.
      return QVariant();
    case 5:
      return data.ConsumeFloatingPoint<float>();
    case 6:
      return makeMap(data, depth);
    default: {
      QVariantList list;
      const int count = data.ConsumeIntegralInRange<int>(0, 4);
      for (int i = 0; i < count && data.remaining_bytes() > 0; ++i) {
        list.append(makeValue(data, depth + 1));
      }
      return list;
    }
  }
}

// Accepts the separators = and & and the percent sign of escapes besides the unescaped characters.
// A space, a plus sign or a non-ASCII byte fails the check.
bool isEncodedByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         QByteArrayView("-._~/?%=&").contains(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const net::Params params = makeMap(data, 0);
  const QByteArray encoded = net::formEncode(params);
  for (const char c : encoded) {
    // The trap turns a stray character into a crash, which the fuzzer reports along with the
    // input.
    if (!isEncodedByte(c)) __builtin_trap();
  }
  // The file part takes its content and texts from whatever input the parameter tree left, so
  // these may be empty.
  net::FilePart file{QByteArray::fromStdString(data.ConsumeRandomLengthString(64)), makeText(data),
                     makeText(data), makeText(data)};
  // The multipart result is discarded: this call is only exercised for crashes, with the same
  // parameters as the encoder.
  net::Error error;
  (void)net::buildMultipartBody(&params, file, "fuzz-boundary", &error);
  return 0;
}
