// The fixture for tests of a map's records and stores: the real tables and templates, and the server's clock running.
#pragma once

#include <gmock/gmock.h>

#include "framework/timer_mgr.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_grid_data.h"
#include "game/map/model/map_object_game_data.h"
#include "resources/res_mgr.h"
#include "support/engine_test.h"
#include "tables/table_data_mgr.h"

class MapDataTest : public EngineTest {
 protected:
  static constexpr int kSprout = 100101;
  static constexpr int kSpawner = 100105;        // every 240 to 360 s of online time
  static constexpr int kTappable = 100106;       // two taps, then 1800 s of the game's running time
  static constexpr int kClockTappable = 100207;  // two taps, then 3600 s on the clock
  static constexpr int kMushroom = 100404;       // three collections, then 300 s

  MapDataTest() {
    TableDataMgr::UnloadAllTableData();
    TimerMgr::ResetSeverTimestamp(1'800'000'000'000, 0);
  }
  ~MapDataTest() override {
    TableDataMgr::Event_OnLoadOneTableData.Remove(provider_);
    TableDataMgr::UnloadAllTableData();
  }

 private:
  int provider_ = TableDataMgr::Event_OnLoadOneTableData.Add(
      [](const std::string& name) { return ResMgr::LoadText(name).value_or(""); });
};
