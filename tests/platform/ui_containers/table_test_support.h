/*
 * Backs a table with lists of strings held in memory and logs the user's selections, deletions and
 * moves as short texts such as "select 0.3" (section, then row). A test fills the sections, drives
 * the screen and compares the log, the counters and the visible texts with what it expects.
 * Deletions and moves also change the strings, so the model and the table stay in step.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/label.h"

namespace containerstest {

// Rows are texts in sections; records what the table asks for and what the user did.
class TextRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  std::vector<QStringList> sections;
  QStringList headerTitles;
  bool editable = false;
  bool movable = false;
  bool deleteOnCommit = true;
  // Counts all requests for a cell, while cellsMade grows only when no cell could be reused; the
  // difference is the number of reuses.
  int cellRequests = 0;
  int cellsMade = 0;
  QStringList events;

  int numberOfSectionsInTableView(ui::TableView&) override {
    return static_cast<int>(sections.size());
  }
  int numberOfRowsInSection(ui::TableView&, int section) override {
    return static_cast<int>(sections[section].size());
  }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override {
    ++cellRequests;
    auto cell = table.dequeueReusableCellWithIdentifier(QStringLiteral("row"));
    if (!cell) {
      ++cellsMade;
      cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default,
                                                 QStringLiteral("row"));
    }
    // A reused cell still carries the text of its former row, so the text is set on both paths.
    cell->textLabel()->setText(sections[path.section][path.row]);
    return cell;
  }
  QString titleForHeaderInSection(ui::TableView&, int section) override {
    return section < headerTitles.size() ? headerTitles[section] : QString();
  }
  bool commitsEditingStyle() const override { return editable; }
  bool movesRows() const override { return movable; }
  void commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle,
                          const ui::IndexPath& path) override {
    events << QStringLiteral("delete %1.%2").arg(path.section).arg(path.row);
    if (!deleteOnCommit) return;
    // The string goes before the table is told, since the table checks the announced rows against
    // the new row count and reloads if they disagree.
    sections[path.section].removeAt(path.row);
    table.deleteRowsAtIndexPaths({path}, ui::TableViewRowAnimation::Fade);
  }
  void moveRowAtIndexPath(ui::TableView&, const ui::IndexPath& from,
                          const ui::IndexPath& to) override {
    events << QStringLiteral("move %1.%2 to %3.%4")
                  .arg(from.section)
                  .arg(from.row)
                  .arg(to.section)
                  .arg(to.row);
    // The target row counts positions after the removal: moving 0.1 to 0.3 takes Row 1 out of Row
    // 0 … Row 5, then inserts it at 3, between Row 3 and Row 4.
    const QString moved = sections[from.section].takeAt(from.row);
    sections[to.section].insert(to.row, moved);
  }
  void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    events << QStringLiteral("select %1.%2").arg(path.section).arg(path.row);
  }
  void didDeselectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    events << QStringLiteral("deselect %1.%2").arg(path.section).arg(path.row);
  }

  static QStringList numbered(const QString& prefix, int count) {
    QStringList rows;
    for (int i = 0; i < count; ++i)
      rows << QStringLiteral("%1 %2").arg(prefix).arg(i);
    return rows;
  }
};

// The texts of the visible rows, top to bottom.
inline QStringList visibleTexts(ui::TableView& table) {
  QStringList texts;
  for (const auto& cell : table.visibleCells())
    texts << cell->textLabel()->text();
  return texts;
}

}  // namespace containerstest
