#pragma once

#include "platform/ui/containers/collection_view.h"

// The discovery page's list: the platform's collection view under a class of the page's own.
class QVFindCollectionView : public ui::CollectionView {
 public:
  using ui::CollectionView::CollectionView;
};
