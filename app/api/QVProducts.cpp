/*
 * Splits a product list into open and closed groups by status, then joins them, open first, for
 * display.
 */
#include "app/api/QVProducts.h"

void QVProducts::setProducts(List list) {
  products = std::move(list);
  distinguishProducts(products);
}

void QVProducts::distinguishProducts(const List& list) {
  for (const auto& product : list) {
    // Null entries stay in `products` but join neither group, so s_products never receives them.
    if (!product) continue;
    (product->status ? openProducts : closeProducts).push_back(product);
  }
}

void QVProducts::sortProducts() {
  s_products.clear();
  s_products.insert(s_products.end(), openProducts.begin(), openProducts.end());
  s_products.insert(s_products.end(), closeProducts.begin(), closeProducts.end());
}

void QVProducts::didMapFromJson(const jsonmap::Source&) {
  distinguishProducts(products);
}
