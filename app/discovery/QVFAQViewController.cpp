/*
 * Builds a list of documents with pictures from the fixed FAQ table. viewDidLoad fills three lists
 * in step, one entry each per document, and adds a table pinned to the page's edges; cells and
 * taps then look up all three by row. Each row's cell is built once in full and returned unchanged
 * afterwards, which holds only while the lists stay as viewDidLoad left them.
 */
#include "app/discovery/QVFAQViewController.h"

#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVTool.h"
#include "app/discovery/QVDocumentRows.h"
#include "app/discovery/QVWebDocuments.h"
#include "platform/graphics/image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

void QVFAQViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  // The loop appends to all three lists, so their indexes match and a second run would double the
  // rows.
  for (const QVWebDocuments::Document& document : QVWebDocuments::faqDocuments()) {
    titleArr_.push_back(QString::fromUtf8(document.title));
    urlArr_.push_back(QVWebDocuments::documentUrl(QString::fromLatin1(document.path)).toString());
    imagesArray_.push_back(QString::fromLatin1(document.picture));
  }
  const QColor grey = QVTool::colorWithHexString(QStringLiteral("#f5f5f5"));
  view()->setBackgroundColor(grey);

  setAutomaticallyAdjustsScrollViewInsets(false);
  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setTableFooterView(ui::View::create<ui::View>());
  table->setBackgroundColor(grey);
  const auto self = std::static_pointer_cast<QVFAQViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  view()->addSubview(table);
  table->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  // Only a weak pointer is kept; the page's view owns the table as its subview.
  tableView_ = table;
}

void QVFAQViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("常见问题"));
  if (const auto navigation = navigationController())
    navigation->setNavigationBarHidden(false, true);
}

int QVFAQViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(titleArr_.size());
}

std::shared_ptr<ui::TableViewCell> QVFAQViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  // The row is part of the identifier, for example QVMineVC1 for row 1, so a dequeued cell was
  // built for this same row and already has its picture, title and lines. With one shared
  // identifier the early return would show another row's content.
  const QString identifier = QStringLiteral("QVMineVC%1").arg(path.row);
  if (auto made = tableView.dequeueReusableCellWithIdentifier(identifier)) return made;
  auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  // A row outside the lists gets a cell with only its arrow, before any list is indexed.
  if (path.row < 0 || path.row >= titleArr_.size()) return cell;

  auto picture = ui::View::create<ui::ImageView>(gfx::Image::named(imagesArray_[path.row]));
  cell->contentView()->addSubview(picture);
  picture->makeConstraints([](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(28, 28));
    make.left().equalTo(20);
    make.centerY().equalTo(0);
  });

  auto title = ui::View::create<ui::Label>();
  title->setBackgroundColor(Qt::transparent);
  title->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  // This call takes the label, its text and the font size together; no other line here gives the
  // label a text or a font. The size it returns is then fixed by constraint.
  const QSizeF size = QVTool::formatFontSize(*title, titleArr_[path.row], 15);
  cell->contentView()->addSubview(title);
  title->makeConstraints([size](ui::ConstraintMaker& make) {
    make.size().equalTo(size);
    // The picture ends at 20 + 28 = 48, so 58 leaves a gap of 10 before the title.
    make.left().equalTo(58);
    make.centerY().equalTo(0);
  });

  // Row 2 is the last of the three documents: its line is darker and runs from the screen's edge,
  // while the others start at 52. Row 0 also gets a line on top, so the block is closed above and
  // below. A fourth document would need this number changed.
  const bool last = path.row == 2;
  QVDocumentRows::addBottomLine(*cell, last ? 0 : 52,
                                last ? QStringLiteral("#cccccc") : QStringLiteral("#dddddd"));
  if (path.row == 0) QVDocumentRows::addTopLine(*cell, QStringLiteral("#cccccc"));
  return cell;
}

double QVFAQViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

void QVFAQViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                  const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= titleArr_.size()) return;
  QVDocumentRows::openDocument(*this, titleArr_[path.row], urlArr_[path.row]);
}
