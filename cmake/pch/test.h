// Precompiled for test programs: the common set plus GoogleTest.
#pragma once

#include "common.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
