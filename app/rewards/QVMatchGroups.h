#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

struct QVTradingCompetition;
struct QVTradingCompetitions;

// One row of the competition list.
struct QVMatchItem {
  // Copies `id`, `title` and `state`; `time` is the period line of handleTimeWith.
  static std::shared_ptr<QVMatchItem> itemWithTradingCompetition(
      const QVTradingCompetition& competition);
  // "比赛时间: 10月20日至11月5日" from the "yyyy-MM-dd" dates (month and day without leading
  // zeros, no year); a date that cannot be read shows "--".
  static QString handleTimeWith(const QVTradingCompetition& competition);

  std::optional<qint64> id;
  QString title;
  QString time;
  std::optional<double> state;
};

// One section: "未开始", "进行中" or "已结束" and its rows.
struct QVMatchGroup {
  static std::shared_ptr<QVMatchGroup> groupWithTitle(
      const QString& title, std::vector<std::shared_ptr<QVMatchItem>> items);

  QString title;
  std::vector<std::shared_ptr<QVMatchItem>> items;
};

// The list's sections, in the order not started (state 0), running (1), ended (-1); a
// competition of any other state is left out, and so is a group without rows. Within a group
// the service's order stays.
struct QVMatchGroups {
  static std::shared_ptr<QVMatchGroups> groupsWithTradingCompetitions(
      const QVTradingCompetitions& competitions);

  std::vector<std::shared_ptr<QVMatchGroup>> groups;
};
