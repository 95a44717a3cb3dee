// Precompiled for the tests.

#include "schema_pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
