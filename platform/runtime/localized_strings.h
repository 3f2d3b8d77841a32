#pragma once

#include <QString>

namespace rt {

// The program's text for `key` from the strings table "Localizable.json" in the resources
// folder (one JSON object of key → text), else the key itself. A missing or unreadable table
// is logged once and every key answers itself. The table is read once per resources folder.
// Safe from any thread.
QString localizedString(const QString& key);

}  // namespace rt
