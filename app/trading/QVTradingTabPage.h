#pragma once

// What the trading tab asks of the four pages it pages between: its own three lists and the
// fund-transaction list of the funds subsystem (made through the screen table). A page that
// does not implement it is shown as it is.
class QVTradingTabPage {
 public:
  virtual ~QVTradingTabPage() = default;
  // Starts the pull-down header's refreshing; its action runs on a later pass of the main loop.
  virtual void beginRefreshing() = 0;
  // Refreshes without the header's animation (while the guided tour runs).
  virtual void reloadData() { beginRefreshing(); }
};
