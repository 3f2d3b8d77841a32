/*
 * Keeps one list of banks for the whole run, filled on first need from the options pairs and
 * extended by the add methods.
 */
#include "app/api/QVBank.h"

namespace {

std::vector<QVBank>& runBanks() {
  static std::vector<QVBank> banks;
  return banks;
}

}  // namespace

const std::vector<QVBank>& QVBank::banksWithArray(const std::vector<QStringList>& payment_types) {
  // An empty result is not remembered, so the next call tries again; once filled, later pairs are
  // ignored.
  if (runBanks().empty()) {
    for (const QStringList& pair : payment_types) {
      if (pair.isEmpty()) continue;
      addBankWithName(pair.at(0), pair.size() > 1 ? pair.at(1) : QString());
    }
  }
  return runBanks();
}

void QVBank::addBankWithName(const QString& name, const QString& id) {
  runBanks().push_back(QVBank{name, name, id});
}

void QVBank::addBankWithIcon(const QString& icon, const QString& name) {
  runBanks().push_back(QVBank{icon, name, QString()});
}

void QVBank::resetForTesting() {
  runBanks().clear();
}
