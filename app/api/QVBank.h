#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One receiving bank of the withdrawal form's picker. The banks form one list for the whole
// run, built from the first withdrawal options that offer any: a run whose first options
// offered none builds it from the next ones (an empty list would otherwise block withdrawals
// until the app starts again); once it holds banks it never changes but by addBank….
// Main thread only.
struct QVBank {
  QString icon;          // the name of the bank's picture; the bank's name
  QString name;          // element 0 of its options pair
  QString payment_type;  // element 1 of its options pair, as decimal text

  // The run's bank list, built from `payment_types` ([name, code] pairs; a pair missing its
  // code adds a bank without one) while it is empty.
  static const std::vector<QVBank>& banksWithArray(const std::vector<QStringList>& payment_types);
  // Appends a bank whose icon and name are `name`.
  static void addBankWithName(const QString& name, const QString& id);
  static void addBankWithIcon(const QString& icon, const QString& name);

  // Forgets the list.
  static void resetForTesting();
};
