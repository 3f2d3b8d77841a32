#pragma once

#include <QtGlobal>

// The one unread count behind the bells: unread notices and messages, unread chat messages
// and received pushes. Kept in the user-defaults store under "QV_MessageCount", never below 0.
// Main thread only.
class MsgCalculate {
 public:
  static qint64 messageCount();
  // Adds `change` (0 or less gives 0), posts "MsgCalculateDidUpdate" with the application as
  // object on every call, and answers the count now stored.
  static qint64 updateMessageCount(qint64 change);
  // Stores 0 and answers it; posts nothing, so bells keep their badge until the next update.
  static qint64 cleanMessageCount();
};
