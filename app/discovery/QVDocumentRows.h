#pragma once

#include <QString>

namespace ui {
class TableViewCell;
class ViewController;
}  // namespace ui

// What the two document lists share: their rows' hairlines and the opening of a document.
namespace QVDocumentRows {

// A line 0.5 high at y 47.5 (the bottom of a 48-point row), from `left` to the screen's
// right edge.
void addBottomLine(ui::TableViewCell& cell, double left, const QString& color);
// A line 0.5 high across the screen's width at the row's top.
void addTopLine(ui::TableViewCell& cell, const QString& color);

// Pushes the detail page, titled `title`, on `address`.
void openDocument(ui::ViewController& list, const QString& title, const QString& address);

}  // namespace QVDocumentRows
