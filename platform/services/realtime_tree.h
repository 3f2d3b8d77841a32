#pragma once

// Node paths and node values of the realtime database. A path is a list of keys written
// "a/b/c"; a node's value is JSON. A node whose value is null, or an object without members,
// does not exist: writing one deletes the node, and parents left empty disappear with it.

#include <QString>
#include <QStringList>
#include <boost/json/fwd.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/text_mapper.h"

class QByteArray;

namespace svc::realtime {

// Paths deeper than this are not followed (events naming one are refused).
inline constexpr int kMaxPathDepth = 64;

// The keys of `path`; empty segments (leading, trailing or doubled slashes) are dropped.
QStringList splitPath(const QString& path);
// `path` written with single slashes and without a leading or trailing one; "" is the root.
QString normalizedPath(const QString& path);
QString joinPath(const QString& parent, const QString& child);
// The last key of `path`; "" for the root.
QString lastKey(const QString& path);

// `node` with `data` written at `keys` below it (none: the node itself). Empty objects and
// nulls delete the nodes they are written to.
boost::json::value putValue(boost::json::value node, const QStringList& keys,
                            boost::json::value data);

// The node's value after a "put" event's data ({"path": "/sub/path", "data": value}) is
// written into `node` (null: the node's value is unknown). Null when the data is malformed:
// not JSON, not an object, no text "path", no "data", or a path deeper than kMaxPathDepth.
std::shared_ptr<const boost::json::value> applyPut(const boost::json::value* node,
                                                   const QByteArray& eventData);

struct NodeValue;

// The node's value after a put event, as applyPut gives it, with the event read by the mapper's
// text parser (platform/json/text_mapper.h) where it can read it as parse() would. An object that
// replaces the whole node and holds no absent nodes stays the event's text (realtime_node.h);
// everything else is written into a document. Nothing when the event is malformed. With
// `childReader` (ChildRecordReading), such a value's children that are objects are read as records
// as the event is checked, and kept with it (NodeText::takeChildRecords).
std::optional<NodeValue> applyPutEvent(const NodeValue& node, const QByteArray& eventData,
                                       jsonmap::detail::TextRecordFn childReader = nullptr);

// Events shorter than this are read the document way: a small node is mostly read whole
// (valueInExportFormat()), and checking its text first would only add to parsing it then.
inline constexpr qsizetype kTextEventMinimum = 8 * 1024;

// The node's value after a put event as the client writes it: applyPut for an event shorter than
// kTextEventMinimum, applyPutEvent for a longer one. Nothing when the event is malformed.
std::optional<NodeValue> applyStreamedPut(const NodeValue& node, const QByteArray& eventData,
                                          jsonmap::detail::TextRecordFn childReader = nullptr);

// Where each of `keys` goes in key order (below): the positions of `keys`, sorted.
std::vector<std::size_t> childOrder(const std::vector<QString>& keys);
// The same for keys in UTF-8, as JSON text writes a key without escapes.
std::vector<std::size_t> childOrder(const std::vector<std::string_view>& keys);

// The children of a node, in key order: keys that are whole numbers first, by their number,
// then the other keys in text (UTF-16) order. The elements of an array are children named by
// their index. Scalars and null have no children.
std::vector<std::pair<QString, const boost::json::value*>> orderedChildren(
    const boost::json::value& node);

}  // namespace svc::realtime
