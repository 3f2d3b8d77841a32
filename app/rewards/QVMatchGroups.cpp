/*
 * Turns the service's competitions into titled sections of display rows.
 * groupsWithTradingCompetitions() sorts them into three fixed buckets by state, converts the
 * matching ones into items and wraps the filled buckets as groups. Dates become short text during
 * the conversion, so the rows need no formatting later.
 */
#include "app/rewards/QVMatchGroups.h"

#include <QDate>
#include <array>

#include "app/api/QVTradingCompetition.h"

namespace {

// A missing date and one that does not parse both end as an invalid QDate, so they share the "--"
// path: "2015-13-01" fails on its month, while "2015-03-07" gives "3月7日".
QString dayText(const std::optional<QString>& date) {
  const QDate day = date ? QDate::fromString(*date, QStringLiteral("yyyy-MM-dd")) : QDate();
  if (!day.isValid()) return QStringLiteral("--");
  return QStringLiteral("%1月%2日").arg(day.month()).arg(day.day());
}

}  // namespace

QString QVMatchItem::handleTimeWith(const QVTradingCompetition& competition) {
  return QStringLiteral("比赛时间: %1至%2")
      .arg(dayText(competition.begin_dt), dayText(competition.end_dt));
}

std::shared_ptr<QVMatchItem> QVMatchItem::itemWithTradingCompetition(
    const QVTradingCompetition& competition) {
  auto item = std::make_shared<QVMatchItem>();
  item->id = competition.id;
  item->title = competition.title.value_or(QString());
  item->time = handleTimeWith(competition);
  item->state = competition.state;
  return item;
}

std::shared_ptr<QVMatchGroup> QVMatchGroup::groupWithTitle(
    const QString& title, std::vector<std::shared_ptr<QVMatchItem>> items) {
  auto group = std::make_shared<QVMatchGroup>();
  group->title = title;
  group->items = std::move(items);
  return group;
}

std::shared_ptr<QVMatchGroups> QVMatchGroups::groupsWithTradingCompetitions(
    const QVTradingCompetitions& competitions) {
  struct Bucket {
    double state;
    QString title;
    std::vector<std::shared_ptr<QVMatchItem>> items;
  };
  // The array's order is the order of the sections on the screen.
  std::array<Bucket, 3> buckets{{{0, QStringLiteral("未开始"), {}},
                                 {1, QStringLiteral("进行中"), {}},
                                 {-1, QStringLiteral("已结束"), {}}}};
  for (const auto& competition : competitions.trading_competitions) {
    if (!competition || !competition->state) continue;
    for (Bucket& bucket : buckets) {
      // The state is a double compared exactly, so 1 falls into the second bucket while 0.5 or 2
      // matches none and the competition is dropped.
      if (*competition->state == bucket.state) {
        bucket.items.push_back(QVMatchItem::itemWithTradingCompetition(*competition));
        break;
      }
    }
  }
  auto groups = std::make_shared<QVMatchGroups>();
  // The rows are moved out of the buckets, which are not read again after this loop.
  for (Bucket& bucket : buckets) {
    if (!bucket.items.empty())
      groups->groups.push_back(QVMatchGroup::groupWithTitle(bucket.title, std::move(bucket.items)));
  }
  return groups;
}
