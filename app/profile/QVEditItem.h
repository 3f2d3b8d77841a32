#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace ui {
class ViewController;
}
struct QVUserModel;

// One row of the edit-profile table: the item's class says what the row shows and whether it
// can be tapped. A QVEditTitleItem is read-only; every QVEditArrowItem shows the arrow and is
// tappable (the screen pushes its destination when set and runs its operation when set).
class QVEditItem {
 public:
  virtual ~QVEditItem();

  static std::shared_ptr<QVEditItem> itemWithTitle(const QString& title, double cellHeight);

  QString title;
  double cellHeight = 0;
};

// A read-only row showing a value at the right.
class QVEditTitleItem : public QVEditItem {
 public:
  static std::shared_ptr<QVEditTitleItem> itemWithTitle(const QString& title, double cellHeight,
                                                        const QString& subTitle);

  QString subTitle;
};

// A tappable row with the arrow.
class QVEditArrowItem : public QVEditItem {
 public:
  // Makes the screen the row opens, given the user record it edits.
  using Destination =
      std::function<std::shared_ptr<ui::ViewController>(const std::shared_ptr<QVUserModel>&)>;

  static std::shared_ptr<QVEditArrowItem> itemWithTitle(const QString& title, double cellHeight,
                                                        Destination destVcClass);

  Destination destVcClass;
  std::function<void()> operation;
};

// The arrow with a value beside it.
class QVEditArrowLabelItem : public QVEditArrowItem {
 public:
  static std::shared_ptr<QVEditArrowLabelItem> itemWithTitle(const QString& title,
                                                             double cellHeight,
                                                             Destination destVcClass,
                                                             const QString& subTitle);
  static std::shared_ptr<QVEditArrowLabelItem> itemWithTitle(const QString& title,
                                                             double cellHeight,
                                                             const QString& subTitle);

  QString subTitle;
};

// The arrow with the round avatar from an address.
class QVEditArrowImageItem : public QVEditArrowItem {
 public:
  static std::shared_ptr<QVEditArrowImageItem> itemWithTitle(const QString& title,
                                                             double cellHeight,
                                                             Destination destVcClass,
                                                             const QString& imageURL);
  static std::shared_ptr<QVEditArrowImageItem> itemWithTitle(const QString& title,
                                                             double cellHeight,
                                                             const QString& imageURL);

  QString imageURL;
};

// The arrow with the gender display: 0 male, any other value female.
class QVEditArrowSexItem : public QVEditArrowItem {
 public:
  static std::shared_ptr<QVEditArrowSexItem> itemWithTitle(const QString& title, double cellHeight,
                                                           Destination destVcClass, unsigned sex);
  static std::shared_ptr<QVEditArrowSexItem> itemWithTitle(const QString& title, double cellHeight,
                                                           unsigned sex);

  unsigned sex = 0;
};

// The arrow with the variety names as tags.
class QVEditArrowBreedItem : public QVEditArrowItem {
 public:
  static std::shared_ptr<QVEditArrowBreedItem> itemWithTitle(const QString& title,
                                                             double cellHeight,
                                                             Destination destVcClass,
                                                             const QStringList& breeds);

  QStringList breeds;
};
