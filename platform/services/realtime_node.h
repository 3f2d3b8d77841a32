#pragma once

// A node's value as the realtime client keeps it: a JSON document, or the JSON text of an object
// that an event carried whole. A text value was read by the event's check as parse() reads it and
// holds no absent nodes (realtime_tree.h), so whatever is built from it later is what the document
// would have given: its children are found in the text, its document is built the first time
// someone asks for it, and records can be mapped straight from the text (realtime_records.h).
// Values never change and are safe to share between threads.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <boost/json/fwd.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/json/text_mapper.h"

namespace svc::realtime {

class NodeText;

// How the children of a node that events replace whole were last read as records (mapChildren):
// the check of the node's next value read from an event's text reads them so as it goes
// (applyPutEvent), and the records are taken from the value (NodeText::takeChildRecords). Shared
// by the node's holder and its snapshots; null until a child is read as a record.
struct ChildRecordReading {
  std::atomic<jsonmap::detail::TextRecordFn> read = nullptr;
};

struct NodeValue {
  std::shared_ptr<const boost::json::value> document;
  std::shared_ptr<const NodeText> text;  // set instead of `document`

  // Neither: the node's value is unknown.
  bool known() const { return document || text; }
  // The document, built from the text when the value is text.
  std::shared_ptr<const boost::json::value> toDocument() const;
};

class NodeText {
 public:
  struct Child {
    QByteArrayView keyText;  // a member's key as written between its quotes (parent's buffer)
    std::shared_ptr<const NodeText> value;
    std::size_t written;   // its place among the members or elements, in the order written
    bool element = false;  // an array's element, whose key is its index

    // The member's key, or the element's index as text.
    QString key() const;
  };

  // The value written in `buffer` from `begin` up to `end`, which the caller checked (above).
  NodeText(QByteArray buffer, qsizetype begin, qsizetype end);
  // An object, with its members as the check found them in `buffer` (text_mapper.h), in the
  // order written: its children need no scan of their own. With `readObject`, the members whose
  // values are objects hold the records it made of them during the check.
  NodeText(QByteArray buffer, qsizetype begin, qsizetype end,
           std::vector<jsonmap::detail::TextMember> members,
           jsonmap::detail::TextRecordFn readObject = nullptr);

  QByteArrayView text() const;
  // The text in a buffer of its own with room past its end for the mapper to read it in place.
  QByteArray paddedText() const;
  std::shared_ptr<const boost::json::value> document() const;

  // The members of an object in key order (realtime_tree.h), the elements of an array by index,
  // nothing for a scalar. Null when the text alone cannot tell them (a key written with escapes,
  // a key given twice): the document can.
  const std::vector<Child>* children() const;

  // The records `read` made of the children during the check, in the order of children(), null
  // for a child that is not an object. Each is handed out once: nothing on a later call, and
  // nothing when the check made none with `read` or children() is null.
  std::optional<std::vector<std::shared_ptr<void>>> takeChildRecords(
      jsonmap::detail::TextRecordFn read) const;

 private:
  QByteArray buffer_;  // shared with the event and the node's other pieces
  qsizetype begin_;
  qsizetype end_;
  std::optional<std::vector<jsonmap::detail::TextMember>> members_;
  mutable std::once_flag documentBuilt_;
  mutable std::shared_ptr<const boost::json::value> document_;
  mutable std::once_flag childrenFound_;
  mutable std::optional<std::vector<Child>> children_;
  jsonmap::detail::TextRecordFn childRecordsBy_ = nullptr;
  mutable std::vector<std::shared_ptr<void>> childRecords_;  // by member, as written
  mutable std::atomic<bool> childRecordsTaken_ = false;
};

}  // namespace svc::realtime
