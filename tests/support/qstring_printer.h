#pragma once

#include <QString>
#include <ostream>

// How GoogleTest prints a text in a failure message: quoted, in UTF-8. It finds this by the
// argument's type, so every test that compares texts includes it once through its support.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
