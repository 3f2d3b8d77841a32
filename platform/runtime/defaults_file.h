#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>

// The file format of the user-defaults store: a JSON object {"version": 1, "values": {...}}
// whose values each carry their type, so that what is read back is what was stored:
// {"string": "a"}, {"bool": true}, {"integer": 3}, {"double": 3.0} ("nan", "inf" and "-inf" as
// texts), {"list": [<value>, ...]} and {"map": {"k": <value>, ...}}.
namespace rt::defaultsfile {

using Values = std::map<QString, QVariant>;

// The value in the store's own types (QString, bool, qint64, double, QVariantList, QVariantMap)
// or nothing for a type the store cannot keep.
std::optional<QVariant> normalized(const QVariant& value);

QByteArray encode(const Values& values);
// Nothing, with `problem` filled in, when the text is not such a file. An entry whose value
// cannot be read is left out and described in `skipped` (its key and what is wrong, never the
// value); the other entries are kept.
std::optional<Values> decode(const QByteArray& text, QString* problem,
                             QStringList* skipped = nullptr);

}  // namespace rt::defaultsfile
