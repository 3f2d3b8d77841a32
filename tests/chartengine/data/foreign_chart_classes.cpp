// Stands for another chart library linked into the same program: its internal classes have
// some of the chart module's class names, in the global namespace, with their own vtables,
// constructors and members.

#include "foreign_chart_classes.h"

class ChartData {
 public:
  ChartData();
  virtual ~ChartData();
  virtual void notifyDataChanged();
  int changes = 0;
};

class ChartDataSet {
 public:
  explicit ChartDataSet(ChartData& data);
  virtual ~ChartDataSet();
  virtual long long entryCount() const;
  ChartData& data;
};

ChartData::ChartData() = default;
ChartData::~ChartData() = default;
void ChartData::notifyDataChanged() {
  ++changes;
}

ChartDataSet::ChartDataSet(ChartData& data) : data(data) {}
ChartDataSet::~ChartDataSet() = default;
long long ChartDataSet::entryCount() const {
  return -1;
}

int foreignChartDataChangesAfterOneNotification() {
  ChartData data;
  data.notifyDataChanged();
  return data.changes;
}

long long foreignChartDataSetEntryCount() {
  ChartData data;
  const ChartDataSet set(data);
  return set.entryCount();
}
