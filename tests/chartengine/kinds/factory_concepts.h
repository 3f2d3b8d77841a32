#pragma once

#include <QString>

namespace chartengine {
namespace circular_test {

// Whether a class offers the factory of a plain point, or of a data set from a label alone.
template <class T>
concept OffersXYConstructor = requires {
  T::createWithX(1.0, 2.0);
};
template <class T>
concept OffersLabelConstructor = requires {
  T::createWithLabel(QString());
};

}  // namespace circular_test
}  // namespace chartengine
