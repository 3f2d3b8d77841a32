#pragma once

#include <set>

#include "platform/ui/containers/index_path.h"
#include "platform/ui/containers/table_view.h"

namespace ui {

// One batch of row and section changes. Deleted and reloaded index paths and sections count
// in the table before the batch, inserted ones in the table after it.
struct TableView::Update {
  std::set<IndexPath> deletedRows;
  std::set<IndexPath> insertedRows;
  std::set<IndexPath> reloadedRows;
  std::set<int> deletedSections;
  std::set<int> insertedSections;
  std::set<int> reloadedSections;

  void merge(const Update& other) {
    deletedRows.insert(other.deletedRows.begin(), other.deletedRows.end());
    insertedRows.insert(other.insertedRows.begin(), other.insertedRows.end());
    reloadedRows.insert(other.reloadedRows.begin(), other.reloadedRows.end());
    deletedSections.insert(other.deletedSections.begin(), other.deletedSections.end());
    insertedSections.insert(other.insertedSections.begin(), other.insertedSections.end());
    reloadedSections.insert(other.reloadedSections.begin(), other.reloadedSections.end());
  }
};

}  // namespace ui
