#pragma once

#include "app/market/QVMarketListViewController.h"

// The six quote lists: the stocks page hosts A shares, Hong Kong, US and indices (in that
// order); the market tab hosts forex and commodities.
class QVMarketStockAViewController : public QVMarketListViewController {
 public:
  QVMarketStockAViewController();
};

class QVMarketStockHKViewController : public QVMarketListViewController {
 public:
  QVMarketStockHKViewController();
};

class QVMarketStockUSAViewController : public QVMarketListViewController {
 public:
  QVMarketStockUSAViewController();
};

class QVMarketStockIndexViewController : public QVMarketListViewController {
 public:
  QVMarketStockIndexViewController();
};

class QVMarketForeignViewController : public QVMarketListViewController {
 public:
  QVMarketForeignViewController();
};

class QVMarketGoodsViewController : public QVMarketListViewController {
 public:
  QVMarketGoodsViewController();
};
