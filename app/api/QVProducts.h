#pragma once

#include <memory>
#include <vector>

#include "app/api/QVProduct.h"
#include "app/core/QVModel.h"

namespace jsonmap {
class Source;
}

// The result of every product list request, split into open and closed markets.
struct QVProducts : QVModel {
  using List = std::vector<std::shared_ptr<QVProduct>>;

  List products;       // as the service sent it
  List openProducts;   // status true
  List closeProducts;  // status false
  List s_products;     // display order, built by sortProducts

  // Stores the list and appends its products to the two groups (which are not emptied first).
  void setProducts(List list);
  void distinguishProducts(const List& list);
  // Open products, then closed ones, each group in the order it was filled.
  void sortProducts();

  // A mapped list arrives already split.
  void didMapFromJson(const jsonmap::Source& source);
};
BOOST_DESCRIBE_STRUCT(QVProducts, (QVModel), (products))
