#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "platform/graphics/text_attributes.h"
#include "platform/ui/containers/collection_view_cell.h"
#include "platform/ui/containers/index_path.h"

namespace ui {
class Button;
class CollectionView;
class ImageView;
class Label;
}  // namespace ui

struct QVOrder;

// What a feed cell reports: the tap on the trader (avatar or name) and on "交易", each with
// the cell's index path.
class QVFindCellDelegate {
 public:
  virtual ~QVFindCellDelegate() = default;
  virtual void findCellDidClickHeadButton(const ui::IndexPath& path) = 0;
  virtual void findCellDidClickTransferButton(const ui::IndexPath& path) = 0;
};

// One order of the traders' feed on the discovery page, the full width and 170 points tall:
// the trader (avatar, name, top profit and win rate), the product with the average price glued
// to the side, the share of the position, the relative time and a "交易" button.
//
// The relative time is worked out off the main thread from the order's `last_updated`
// ("yyyy-MM-dd'T'HH:mm:ssZ"): "刚刚", "%zd分钟前", "%zd小时前", "昨天" (24 to 48 hours) or
// "%zd天前" by the whole days, hours and minutes since it; a stamp that is missing or cannot be
// read leaves the label empty. A text is applied only while the cell still shows the order it
// was made for, so a reused cell ends with its own order's time.
class QVFindCell : public ui::CollectionViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "findCell";
  static constexpr double kHeight = 170;

  explicit QVFindCell(const QString& reuseIdentifier = QString::fromLatin1(kReuseIdentifier));
  ~QVFindCell() override;

  // A cell of the collection view for the index path, told its delegate and index path.
  static std::shared_ptr<QVFindCell> cellWithCollectionView(
      ui::CollectionView& collectionView, const ui::IndexPath& path, const QString& reuseIdentifier,
      std::weak_ptr<QVFindCellDelegate> delegate);

  // Fills every view from the order; the time follows shortly.
  void setOrder(std::shared_ptr<QVOrder> order);
  const std::shared_ptr<QVOrder>& order() const { return order_; }
  const ui::IndexPath& currentIndexPath() const { return currentIndexPath_; }

  // The relative time of a server stamp at `now`: empty for a stamp that cannot be read.
  static QString timeTextOf(const QString& lastUpdated, const QDateTime& now);

  const std::shared_ptr<ui::ImageView>& headView() const { return headView_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& maxLucreLabel() const { return maxLucreLabel_; }
  const std::shared_ptr<ui::Label>& winrateLabel() const { return winrateLabel_; }
  const std::shared_ptr<ui::Label>& stockLabel() const { return stockLabel_; }
  const std::shared_ptr<ui::Label>& buyLabel() const { return buyLabel_; }
  const std::shared_ptr<ui::Label>& holdLabel() const { return holdLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::Button>& personButton() const { return personButton_; }
  const std::shared_ptr<ui::Button>& transBtn() const { return transBtn_; }

 protected:
  void initialize() override;

 private:
  void buildTrader();
  void buildOrder();
  void fillStatistics();
  void fillPrice();
  void startTimeText();
  void headButtonClicked();
  void transferButtonClicked();

  std::shared_ptr<QVOrder> order_;
  std::weak_ptr<QVFindCellDelegate> delegate_;
  ui::IndexPath currentIndexPath_{0, 0};

  std::shared_ptr<ui::ImageView> headView_;
  std::shared_ptr<ui::View> midDivider_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Button> personButton_;
  std::shared_ptr<ui::Label> maxLucreLabel_;
  std::shared_ptr<ui::Label> winrateLabel_;
  std::shared_ptr<ui::Label> stockLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Button> transBtn_;
  std::shared_ptr<ui::Label> buyLabel_;
  std::shared_ptr<ui::Label> holdLabel_;

  // The styles of the two-line statistics, made once per cell.
  gfx::TextAttributes redDict_;
  gfx::TextAttributes grayDict_;
  gfx::ParagraphStyle pgStyle_;
  gfx::ParagraphStyle nonePgstyle_;
};
