#pragma once

#include <vector>

namespace broker {

struct DemoProduct;

// The demo's products over the six markets (demo_products.cpp): 27 forex pairs, 8
// commodities, 6 indices (the first three the stocks page's head), 27 US stocks, 5 A shares and
// 5 Hong Kong stocks, with closed markets among each.
std::vector<DemoProduct> demoProducts();

}  // namespace broker
