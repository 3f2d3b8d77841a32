#include "app/base/QVTableViewController.h"

QVTableViewController::QVTableViewController(ui::TableViewStyle style) : style_(style) {}

std::shared_ptr<ui::TableView> QVTableViewController::tableView() {
  view();
  return tableView_.lock();
}

void QVTableViewController::loadView() {
  auto table = ui::View::create<ui::TableView>(QRectF(), style_);
  const auto self = std::static_pointer_cast<QVTableViewController>(shared_from_this());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView_ = table;
  setView(std::move(table));
}

int QVTableViewController::numberOfSectionsInTableView(ui::TableView&) {
  return 0;
}

int QVTableViewController::numberOfRowsInSection(ui::TableView&, int) {
  return 0;
}

std::shared_ptr<ui::TableViewCell> QVTableViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&) {
  return nullptr;
}
