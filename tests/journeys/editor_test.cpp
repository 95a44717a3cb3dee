#include "editor/grass_editor_tile.h"
#include "editor/operation_terrain_editor_ui.h"
#include "editor/start_editor.h"
#include "editor/terrain_editor.h"
#include "editor/terrain_editor_mgr.h"
#include "engine/render/camera.h"
#include "game/map/input/screen_gesture_tool.h"
#include "platform/folders.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"

namespace {

constexpr int kSprout = 100101;
constexpr int kSentryPost = 430101;
constexpr int kMonster = 520102;
constexpr int kSize = 14;
constexpr Point kSprouted{6, 7};
constexpr Point kTower{8, 8};
constexpr Point kDead{4, 9};
constexpr Point kSealed{9, 4};
constexpr Point kNewLand{1, 6};
constexpr Point kBareSand{0, 0};

enum Layer { kSand, kLand, kObjects, kMask, kLocks, kDecorations, kEntrances };

/// The editor's two folders, which live as long as the test.
class TempEditorFolders {
 public:
  EditorSettings Settings() const { return {maps_.Get(), output_.Get()}; }
  Files::Path Maps() const { return maps_.Get(); }

 private:
  Files::TempFolder maps_, output_;
};

TerrainEditorMgr& Mgr() { return *TerrainEditorMgr::Instance; }
const MapGridGameData& CellOf(Point cell) { return Mgr().mapDataDic.at(cell); }

Vec2 EditorScreenOf(Point cell) {
  const TileMap& land = *Mgr().LayerOf(EditorGridEnum::地面)->tileMap;
  const Vec3 world = land.Coordinate2WorldPosition(cell.x + 0.5f, cell.y + 0.5f);
  return Vec2(ScreenGestureTool::MapCamera()->WorldToScreenPoint(world));
}

void Choose(Player& player, const std::string& dropdown, int option) {
  player.Tap(dropdown);
  player.Tap(dropdown + "/option" + std::to_string(option));
  player.Step(2);
}

void Enter(Player& player, const std::string& field, const std::string& text) {
  player.Tap(field);
  player.Type(text);
  player.PressKey(Key::Return);
}

void Search(Player& player, const std::string& text) {
  player.Find("searchInputField")->GetComponent<InputField>()->SetText("");
  Enter(player, "searchInputField", text);
  player.Tap("searchButton");
  player.Tap("GrassEditorTile_0");
}

void NewBaseCamp(Player& player) {
  StartEditor(EditorSettings::Current());
  player.Step(3);
  player.Tap("loadMapButton");
  Enter(player, "widthInputField", std::to_string(kSize));
  Enter(player, "hightInputField", std::to_string(kSize));
  player.Tap("enterSetButton");
  player.RunFor(1s);
}

/// Paints every layer with the mouse, with the refusals on the way, and saves.
void PaintAndSave(Player& player) {
  player.TurnWheel(EditorScreenOf({7, 7}), 10);
  player.RunFor(500ms);
  player.Tap("IsEditorToggle");

  Choose(player, "gridDropDown", kSand);
  player.Tap(EditorScreenOf(kBareSand));
  EXPECT_EQ(CellOf(kBareSand).sd, 1);

  Choose(player, "gridDropDown", kLand);
  player.Tap(EditorScreenOf(kNewLand));
  EXPECT_EQ(CellOf(kNewLand).ld, 1);
  player.Click(MouseButton::Right, EditorScreenOf({2, 2}));
  EXPECT_EQ(CellOf({2, 2}).ld, 0);

  Choose(player, "gridDropDown", kObjects);
  Search(player, std::to_string(kSprout));
  player.Tap(EditorScreenOf({0, 13}));  // no land there
  EXPECT_EQ(Mgr().mapDataDic.at({0, 13}).id, 0);
  EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "存在没有地块的格子 请先铺地");
  player.Tap(EditorScreenOf(kSprouted));
  EXPECT_EQ(CellOf(kSprouted).id, kSprout);
  Search(player, std::to_string(kSentryPost));
  player.Tap(EditorScreenOf(kTower));
  EXPECT_EQ(CellOf(kTower).id, kSentryPost);
  player.Tap(EditorScreenOf(kTower));  // on the tower again: its monster
  Enter(player, "inputField", std::to_string(kMonster));
  player.Shot("editor_tower_popup");
  player.Tap("changeButton");
  EXPECT_EQ(Mgr().SertryTowerDataDic.at(kTower).monsterId, kMonster);

  Choose(player, "gridDropDown", kMask);
  player.Tap(EditorScreenOf(kDead));
  EXPECT_EQ(CellOf(kDead).rot, 1);
  Choose(player, "gridDropDown", kLocks);
  player.Tap(EditorScreenOf(kSealed));
  EXPECT_EQ(CellOf(kSealed).lk, 1);

  Choose(player, "gridDropDown", kDecorations);
  player.Tap(EditorScreenOf({1, 12}));
  EXPECT_EQ(Mgr().decorateList.size(), 1u);
  Choose(player, "gridDropDown", kEntrances);
  player.Tap(EditorScreenOf({3, 11}));
  EXPECT_EQ(Mgr().entranceList.size(), 1u);
  player.Shot("editor_painted");

  player.Tap("saveButton");
  EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "保存成功");
}

/// A copy of the baked assets in which the base camp's template and seed are those that the editor saved.
Files::Path AssetsWithSavedCamp(const Files::TempFolder& folder, const Files::Path& maps) {
  namespace fs = std::filesystem;
  const fs::path assets = folder / "assets";
  for (const auto& entry : fs::recursive_directory_iterator(Folders::Assets())) {
    const fs::path relative = entry.path().lexically_relative(Folders::Assets());
    if (entry.is_directory()) {
      fs::create_directories(assets / relative);
    } else {
      fs::create_hard_link(entry.path(), assets / relative);
    }
  }
  for (const auto& [saved, asset] :
       {std::pair{"Base_Camp.txt", "Map/Base_Camp.json"}, std::pair{"Base_Camp_server", "Seed/Base_Camp_server"}}) {
    fs::remove(assets / asset);  // a link: writing through it would change the original
    Files::Copy(maps / saved, assets / asset);
  }
  return assets;
}

}  // namespace

TEST(Editor, AMapPaintedWithTheMouseIsSavedReopenedAndPlayed) {
  const TempEditorFolders folders;
  EditorSettings::Set(folders.Settings());
  MapDataCache saved;
  World editing{std::make_shared<Backend>()};
  editing.PlayWithoutGame([&](Player& player) {
    NewBaseCamp(player);
    player.Shot("editor_new_map");
    PaintAndSave(player);

    player.Tap("exitButton");
    player.Tap("loadMapButton");
    player.RunFor(500ms);
    EXPECT_EQ(CellOf(kSprouted).id, kSprout);
    EXPECT_EQ(CellOf(kDead).rot, 1);
    EXPECT_EQ(CellOf(kSealed).lk, 1);
    EXPECT_EQ(Mgr().decorateList.size(), 1u);
    EXPECT_EQ(Mgr().entranceList.size(), 1u);
    EXPECT_EQ(Mgr().SertryTowerDataDic.at(kTower).monsterId, kMonster);
    player.Shot("editor_reopened");
  });
  const auto file = MapFiles::Parse(Files::Read(folders.Maps() / "Base_Camp.txt"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->width, kSize);
  EXPECT_TRUE(file->defensiveList.IsNull());

  const Files::TempFolder baked;
  const Files::Path assets = AssetsWithSavedCamp(baked, folders.Maps());
  const Files::Path shipped = Folders::Assets();
  Folders::SetAssets(assets);
  World game{std::make_shared<TestServer>(assets)};
  game.AddPlayer("phone", Account::PastTutorial());
  game.Play([](Player& player) {
    EXPECT_EQ(IdAt(kSprouted), kSprout);
    EXPECT_EQ(IdAt(kTower), kSentryPost);
    player.Shot("editor_map_in_game");
    TapCell(player, kSprouted);
    player.RunFor(1s);
  });
  EXPECT_EQ(game.Me().Saved().game().camp().griddata().grid().at(kSprouted.x * 1000 + kSprouted.y).entity().id(),
            kSprout);
  Folders::SetAssets(shipped);
}
