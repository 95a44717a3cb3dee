// The fixture for tests of the engine and of single widgets, which run in the test's own process.
#pragma once

#include <gtest/gtest.h>

#include "support/player.h"
#include "support/temp_data_folder.h"

/// An open application with an empty scene and an empty data folder. The test has every step of `Player` at hand:
///
///     TEST_F(ButtonTest, Clicks) {
///       ...
///       Tap("okButton");
///       RunFor(300ms);
///       Shot("button_pressed");
///     }
class EngineTest : public testing::Test, private TempDataFolder, public Player {};
