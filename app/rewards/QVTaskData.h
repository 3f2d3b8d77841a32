#pragma once

#include <QString>
#include <memory>
#include <vector>

struct QVUserBonusTasks;

// One row of the bonus-task table; the class marks whether the task is done.
class QVTaskBaseItem {
 public:
  virtual ~QVTaskBaseItem() = default;

  template <class Item>
  static std::shared_ptr<Item> itemWithName(const QString& name, double amount,
                                            const QString& symbol) {
    auto item = std::make_shared<Item>();
    item->name = name;
    item->amount = amount;
    item->symbol = symbol;
    return item;
  }

  QString name;
  double amount = 0;  // the bonus in dollars
  QString symbol;     // the task's kind: what it opens
};

class QVTaskUnfinishedItem : public QVTaskBaseItem {};
class QVTaskFinishedItem : public QVTaskBaseItem {};

// One section: its title and rows.
struct QVTaskGroup {
  static std::shared_ptr<QVTaskGroup> groupWithTitle(
      const QString& title, std::vector<std::shared_ptr<QVTaskBaseItem>> items);

  QString title;
  std::vector<std::shared_ptr<QVTaskBaseItem>> items;
};

// The table's sections: "未完成" (the tasks not done) and then "已完成" (the done ones), each
// only when it holds a task; within a group the service's order stays.
struct QVTaskData {
  static std::shared_ptr<QVTaskData> dataWithResult(const QVUserBonusTasks& result);

  std::vector<std::shared_ptr<QVTaskGroup>> groups;
};
