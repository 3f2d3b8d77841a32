/*
 * Sorts the service's bonus tasks into the table's sections in a single pass, turning each
 * non-null task into an item whose class records whether it is done.
 */
#include "app/rewards/QVTaskData.h"

#include "app/api/QVUserBonusTasks.h"

std::shared_ptr<QVTaskGroup> QVTaskGroup::groupWithTitle(
    const QString& title, std::vector<std::shared_ptr<QVTaskBaseItem>> items) {
  auto group = std::make_shared<QVTaskGroup>();
  group->title = title;
  group->items = std::move(items);
  return group;
}

std::shared_ptr<QVTaskData> QVTaskData::dataWithResult(const QVUserBonusTasks& result) {
  std::vector<std::shared_ptr<QVTaskBaseItem>> unfinished;
  std::vector<std::shared_ptr<QVTaskBaseItem>> finished;
  for (const auto& task : result.tasks) {
    if (!task) continue;
    // Missing fields become an empty name or symbol and an amount of 0, so the task still gets its
    // row.
    const QString name = task->name.value_or(QString());
    const double amount = task->amount.value_or(0);
    const QString symbol = task->symbol.value_or(QString());
    if (task->status)
      finished.push_back(QVTaskBaseItem::itemWithName<QVTaskFinishedItem>(name, amount, symbol));
    else
      unfinished.push_back(
          QVTaskBaseItem::itemWithName<QVTaskUnfinishedItem>(name, amount, symbol));
  }
  auto data = std::make_shared<QVTaskData>();
  // An empty group is left out, so section 0 holds the finished tasks when none is open. With no
  // usable task the result has no groups but is not null.
  if (!unfinished.empty())
    data->groups.push_back(
        QVTaskGroup::groupWithTitle(QStringLiteral("未完成"), std::move(unfinished)));
  if (!finished.empty())
    data->groups.push_back(
        QVTaskGroup::groupWithTitle(QStringLiteral("已完成"), std::move(finished)));
  return data;
}
