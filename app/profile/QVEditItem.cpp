/*
 * Makes the row descriptions that the edit-profile table shows. Each factory has the shared helper
 * create an object of its own class with title and height, then adds the fields of that class. The
 * class matters as much as the data, since QVEditCell chooses what to show by casting the item.
 */
#include "app/profile/QVEditItem.h"

namespace {

// `Item` has to be the final class of the row: an object made as a base class would fail the
// cell's casts and lose its accessory. Fields not set here keep their defaults until the factory
// fills them.
template <class Item>
std::shared_ptr<Item> made(const QString& title, double cellHeight) {
  auto item = std::make_shared<Item>();
  item->title = title;
  item->cellHeight = cellHeight;
  return item;
}

}  // namespace

// The virtual destructor also makes the class polymorphic, which the dynamic casts on items depend
// on.
QVEditItem::~QVEditItem() = default;

// The factories are static and share one name, so the class named in the call decides what is
// made. A derived class's own overloads hide this one.
std::shared_ptr<QVEditItem> QVEditItem::itemWithTitle(const QString& title, double cellHeight) {
  return made<QVEditItem>(title, cellHeight);
}

std::shared_ptr<QVEditTitleItem> QVEditTitleItem::itemWithTitle(const QString& title,
                                                                double cellHeight,
                                                                const QString& subTitle) {
  auto item = made<QVEditTitleItem>(title, cellHeight);
  item->subTitle = subTitle;
  return item;
}

// The operation stays empty here; a caller that wants one assigns it to the returned item.
std::shared_ptr<QVEditArrowItem> QVEditArrowItem::itemWithTitle(const QString& title,
                                                                double cellHeight,
                                                                Destination destVcClass) {
  auto item = made<QVEditArrowItem>(title, cellHeight);
  item->destVcClass = std::move(destVcClass);
  return item;
}

std::shared_ptr<QVEditArrowLabelItem> QVEditArrowLabelItem::itemWithTitle(const QString& title,
                                                                          double cellHeight,
                                                                          Destination destVcClass,
                                                                          const QString& subTitle) {
  auto item = made<QVEditArrowLabelItem>(title, cellHeight);
  item->destVcClass = std::move(destVcClass);
  item->subTitle = subTitle;
  return item;
}

// Passing nullptr leaves destVcClass an empty function. Calling an empty std::function throws, so
// code must test it before use. The row still counts as an arrow item and shows the arrow.
std::shared_ptr<QVEditArrowLabelItem> QVEditArrowLabelItem::itemWithTitle(const QString& title,
                                                                          double cellHeight,
                                                                          const QString& subTitle) {
  return itemWithTitle(title, cellHeight, nullptr, subTitle);
}

// The address is stored as given. An empty one is allowed: the cell then clears the avatar.
std::shared_ptr<QVEditArrowImageItem> QVEditArrowImageItem::itemWithTitle(const QString& title,
                                                                          double cellHeight,
                                                                          Destination destVcClass,
                                                                          const QString& imageURL) {
  auto item = made<QVEditArrowImageItem>(title, cellHeight);
  item->destVcClass = std::move(destVcClass);
  item->imageURL = imageURL;
  return item;
}

// As with the label row, no destination is set, so a tap can only act through the operation.
std::shared_ptr<QVEditArrowImageItem> QVEditArrowImageItem::itemWithTitle(const QString& title,
                                                                          double cellHeight,
                                                                          const QString& imageURL) {
  return itemWithTitle(title, cellHeight, nullptr, imageURL);
}

// The number is kept unchanged, not reduced to 0 or 1; QVEditSexView interprets it when the cell
// is filled.
std::shared_ptr<QVEditArrowSexItem> QVEditArrowSexItem::itemWithTitle(const QString& title,
                                                                      double cellHeight,
                                                                      Destination destVcClass,
                                                                      unsigned sex) {
  auto item = made<QVEditArrowSexItem>(title, cellHeight);
  item->destVcClass = std::move(destVcClass);
  item->sex = sex;
  return item;
}

std::shared_ptr<QVEditArrowSexItem> QVEditArrowSexItem::itemWithTitle(const QString& title,
                                                                      double cellHeight,
                                                                      unsigned sex) {
  return itemWithTitle(title, cellHeight, nullptr, sex);
}

// The order of the names matters: tags are laid out in it, and in a narrow row the last ones are
// dropped first.
std::shared_ptr<QVEditArrowBreedItem> QVEditArrowBreedItem::itemWithTitle(
    const QString& title, double cellHeight, Destination destVcClass, const QStringList& breeds) {
  auto item = made<QVEditArrowBreedItem>(title, cellHeight);
  item->destVcClass = std::move(destVcClass);
  item->breeds = breeds;
  return item;
}
