#pragma once

// What the stand-in for another chart library answers, from its own classes named
// ChartData and ChartDataSet in the global namespace.
int foreignChartDataChangesAfterOneNotification();  // 1
long long foreignChartDataSetEntryCount();          // -1
