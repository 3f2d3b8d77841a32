#pragma once

#include "app/core/QVModel.h"

// The answer of the version check.
struct QVCheckVersion : QVModel {
  bool available = false;  // NO makes the caller force an update
  std::optional<QString> latest_version;
  std::optional<QString> title;
  std::optional<QString> content;
};
BOOST_DESCRIBE_STRUCT(QVCheckVersion, (QVModel), (available, latest_version, title, content))

// The hot-update descriptor: the digest of the remote main script.
struct QVUpdater : QVModel {
  std::optional<QString> md5;
};
BOOST_DESCRIBE_STRUCT(QVUpdater, (QVModel), (md5))
