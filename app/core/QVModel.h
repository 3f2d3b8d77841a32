#pragma once

#include <QString>
#include <boost/describe/class.hpp>
#include <optional>

// Base of every JSON result record: each JSON key fills the member of the same
// name.
struct QVModel {
  std::optional<QString> msg;

  virtual ~QVModel() = default;
};
BOOST_DESCRIBE_STRUCT(QVModel, (), (msg))

// The body of a failed request: {"error": text}.
struct QVError {
  std::optional<QString> error;
};
BOOST_DESCRIBE_STRUCT(QVError, (), (error))
