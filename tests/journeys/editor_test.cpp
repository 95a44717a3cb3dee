#include "base/json.h"
#include "editor/finger_editor_mgr.h"
#include "editor/grass_editor_tile.h"
#include "editor/operation_terrain_editor_ui.h"
#include "editor/start_editor.h"
#include "editor/terrain_editor.h"
#include "editor/terrain_editor_mgr.h"
#include "engine/application.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/world_label.h"
#include "framework/log_files.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/tiles/custom_atlas_set.h"
#include "game/map/tiles/custom_rule_tile.h"
#include "platform/folders.h"
#include "resources/res_mgr.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/seeds/map_sketch.h"

namespace {

constexpr int kSprout = 100101;
constexpr int kSapling = 100102;
constexpr int kSentryPost = 430101;
constexpr int kMonster = 520102;
constexpr int kSize = 14;
constexpr int kDefenceSize = 16;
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
  TempEditorFolders() = default;
  /// With a copy of the game's maps.
  explicit TempEditorFolders(bool shipped) {
    if (shipped) {
      std::filesystem::copy(Files::Path(VUZI_SOURCE_DIR) / "content/maps", maps_.Get(),
                            std::filesystem::copy_options::recursive);
    }
  }
  EditorSettings Settings() const { return {maps_.Get(), output_.Get()}; }
  Files::Path Maps() const { return maps_.Get(); }

 private:
  Files::TempFolder maps_, output_;
};

TerrainEditorMgr& Mgr() { return *TerrainEditorMgr::Instance; }
const MapGridGameData& CellOf(Point cell) { return Mgr().mapDataDic.at(cell); }

/// The middle of what a placed decoration shows.
Vec2 ScreenOf(const Node& placed) {
  const Rect bounds = placed.GetComponentInChildren<SpriteRenderer>()->WorldBounds();
  return Vec2(ScreenGestureTool::MapCamera()->WorldToScreenPoint(Vec3(bounds.Center(), 0)));
}

Vec2 EditorScreenOf(Point cell) {
  const TileMap& land = *Mgr().LayerOf(EditorGridEnum::地面)->tileMap;
  const Vec3 world = land.Coordinate2WorldPosition(cell.x + 0.5f, cell.y + 0.5f);
  return Vec2(ScreenGestureTool::MapCamera()->WorldToScreenPoint(world));
}

/// What the lock tile of a cell shows: its number, and whether its cloud stands in for the number.
struct LockShown {
  std::string number;
  bool cloud = false;
};
LockShown LockAt(Point cell) {
  const Handle<Node> drawn = Mgr().LayerOf(EditorGridEnum::锁定)->DrawnAt(cell.x, cell.y);
  if (!drawn) return {};
  return {drawn->GetComponentInChildren<WorldLabel>(Inactive::Include)->Text(),
          drawn->Find("icon")->ActiveSelf() && !drawn->Find("Canvas")->ActiveSelf()};
}

void Choose(Player& player, const std::string& dropdown, int option) {
  player.Tap(dropdown);
  player.Tap(dropdown + "/option" + std::to_string(option));
  player.Step(2);
}

/// Into an emptied field.
void Enter(Player& player, const std::string& field, const std::string& text) {
  player.Find(field)->GetComponent<InputField>()->SetText("");
  player.Tap(field);
  player.Type(text);
  player.PressKey(Key::Return);
}

void Search(Player& player, const std::string& text) {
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

/// Plays a script on a new base camp in folders of its own, the view two notches nearer.
void OnANewBaseCampNearer(const std::function<void(Player&)>& script) {
  const TempEditorFolders folders;
  EditorSettings::Set(folders.Settings());
  World editing{std::make_shared<Backend>()};
  editing.PlayWithoutGame([&](Player& player) {
    NewBaseCamp(player);
    player.TurnWheel(EditorScreenOf({7, 7}), 2);
    player.RunFor(500ms);
    script(player);
  });
}

/// Paints every layer with the mouse, with the refusals on the way, and saves.
void PaintAndSave(Player& player) {
  player.TurnWheel(EditorScreenOf({7, 7}), 2);
  player.RunFor(500ms);
  // Preview hides the palette and its button, which would otherwise hide the palette unseen.
  EXPECT_FALSE(player.CanTap("hideKDWrapContentButton"));
  player.Tap("IsEditorToggle");
  player.Tap("hideKDWrapContentButton");
  EXPECT_FALSE(player.CanTap("grassKDWrapContent"));
  player.Tap("hideKDWrapContentButton");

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
  // The popup hangs on the tower, and moves and zooms with the map.
  const Handle<Node> popup = player.Find("SentryTowerEditorUI");
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->IsInside(TerrainEditor::Instance->GetNode()));
  EXPECT_EQ(popup->LocalPosition(), Vec3(0, 4, 0));
  EXPECT_EQ(popup->LocalScale(), Vec3(0.03f));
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
  player.Tap(EditorScreenOf({0, 9}));
  ASSERT_EQ(Mgr().decorateList.size(), 2u);
  const Handle<Node> moved = Mgr().decorateList.front();
  const Vec3 placed = moved->Position();
  player.HoldKey(Key::F);  // F drags a decoration by whatever part of it is caught
  player.Drag(ScreenOf(*moved), EditorScreenOf({2, 12}));
  player.ReleaseKey(Key::F);
  EXPECT_NE(moved->Position(), placed);
  EXPECT_EQ(moved->Parent(), &Mgr().decorateTileMap->GetNode());
  player.Click(MouseButton::Right, ScreenOf(*Mgr().decorateList.back()));
  EXPECT_EQ(Mgr().decorateList.size(), 1u);
  Choose(player, "gridDropDown", kEntrances);
  player.Tap(EditorScreenOf({3, 11}));
  EXPECT_EQ(Mgr().entranceList.size(), 1u);
  player.Shot("editor_painted");

  player.Tap("saveButton");
  EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "保存成功");
}

/// Where two maps differ, for a failure's message.
std::string Difference(const MapDataCache& shown, const MapDataCache& file) {
  for (size_t i = 0; i < std::min(shown.dataList.size(), file.dataList.size()); ++i) {
    if (ToJson(shown.dataList[i]) != ToJson(file.dataList[i]))
      return ToJson(shown.dataList[i]) + " " + ToJson(file.dataList[i]);
  }
  return ToJson(MapDataCache{.decList = shown.decList, .stList = shown.stList, .entranceList = shown.entranceList}) +
         " " + ToJson(MapDataCache{.decList = file.decList, .stList = file.stList, .entranceList = file.entranceList});
}

/// A copy of the baked assets in which the templates and seeds of both maps are those that the editor saved last: the
/// templates as its copies beside the named levels hold them, the seeds beside the sketches.
Files::Path AssetsWithSavedCamp(const Files::TempFolder& folder, const EditorSettings& settings) {
  const Files::Path& maps = settings.mapFolder;
  const Files::Path copies = settings.outputRoot / "MapEditor";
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
  for (const auto& [saved, asset] : {std::pair{copies / "Base_Camp", "Map/Base_Camp.json"},
                                     std::pair{maps / "Base_Camp_server", "Seed/Base_Camp_server"},
                                     std::pair{copies / "Defensive_Camp", "Map/Defensive_Camp.json"},
                                     std::pair{maps / "Defensive_Camp_server", "Seed/Defensive_Camp_server"}}) {
    fs::remove(assets / asset);  // a link: writing through it would change the original
    Files::Copy(saved, assets / asset);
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

    // The defence map, whose seed keeps its buildings by kind.
    player.Tap("exitButton");
    Choose(player, "modeDropDown", 1);
    player.Tap("loadMapButton");
    Enter(player, "widthInputField", std::to_string(kDefenceSize));
    Enter(player, "hightInputField", std::to_string(kDefenceSize));
    player.Tap("enterSetButton");
    player.RunFor(1s);
    player.Tap("IsEditorToggle");
    Choose(player, "gridDropDown", kObjects);
    Search(player, std::to_string(kSentryPost));
    player.Tap(EditorScreenOf(kTower));
    EXPECT_EQ(CellOf(kTower).id, kSentryPost);
    player.Tap("saveButton");
    EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "保存成功");

    // The game's map is the sketch, which reads as the template of the last save's copy.
    const Files::Path sketch = folders.Maps() / "Base_Camp.map";
    const auto file = MapFiles::Read(sketch, Files::Read(sketch));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->width, kSize);
    const auto copy = MapFiles::Parse(Files::Read(folders.Settings().outputRoot / "MapEditor/Base_Camp"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->defensiveList.IsNull());
    EXPECT_TRUE(MapSketch::SameMap(*file, *copy));
  });

  const Files::TempFolder baked;
  const Files::Path assets = AssetsWithSavedCamp(baked, folders.Settings());
  const Files::Path shipped = Folders::Assets();
  Folders::SetAssets(assets);
  World game{std::make_shared<TestServer>(assets)};
  game.AddPlayer("phone", Account::PastTutorial());
  const SavedGame started = game.Me().Saved();
  EXPECT_EQ(started.game().camp().mapsize().width(), static_cast<uint32_t>(kSize));
  EXPECT_EQ(started.defensive().size().width(), static_cast<uint32_t>(kDefenceSize));
  EXPECT_EQ(started.defensive().only_id(), 10001u);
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

TEST(Editor, RegionsAreCopiedAndCutAndSealsRenumberedStepByStep) {
  OnANewBaseCampNearer([](Player& player) {
    // The second atlas of the merge look re-skins the land.
    player.Tap("IsEditorToggle");
    Choose(player, "atlasDropDown", 1);
    const Handle<Node> land = Mgr().LayerOf(EditorGridEnum::地面)->DrawnAt(6, 6);
    ASSERT_TRUE(land);
    const Ref<Sprite>& top = land->GetComponent<CustomRuleTile>()->TilingRules().front()->GetRenderer().GetSprite();
    EXPECT_EQ(ResMgr::LoadAtlas("TerrainEditor2")->Find(top->name), top);
    player.Shot("editor_autumn");
    const float zoomed = ScreenGestureTool::MapCamera()->OrthographicSize();
    EXPECT_LT(zoomed, 22);
    Choose(player, "gridDropDown", kObjects);
    Search(player, std::to_string(kSprout));
    player.Tap(EditorScreenOf({4, 4}));
    ASSERT_EQ(CellOf({4, 4}).id, kSprout);

    // Copy (3, 3) to (5, 5); while H is held a stroke that ends on (9, 9) pastes it there.
    player.Tap("IsCopySetToggle");
    player.Drag(EditorScreenOf({3, 3}), EditorScreenOf({5, 5}));
    player.HoldKey(Key::H);
    player.Drag(EditorScreenOf({8, 8}), EditorScreenOf({9, 9}));
    EXPECT_EQ(CellOf({8, 8}).id, kSprout);
    EXPECT_EQ(CellOf({4, 4}).id, kSprout);
    player.Drag(EditorScreenOf({8, 8}), EditorScreenOf({9, 9}));
    EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "无法进行复制操作(存在物体)");
    player.ReleaseKey(Key::H);

    // Cut (7, 7) to (9, 9) onto a place that overlaps it: the paste still carries what the source held.
    player.Tap("IsCutSetToggle");
    player.Drag(EditorScreenOf({7, 7}), EditorScreenOf({9, 9}));
    player.HoldKey(Key::H);
    player.Drag(EditorScreenOf({10, 10}), EditorScreenOf({11, 11}));
    player.ReleaseKey(Key::H);
    EXPECT_EQ(CellOf({10, 10}).id, kSprout);
    EXPECT_EQ(CellOf({8, 8}).id, 0);
    EXPECT_EQ(CellOf({7, 7}).ld, 0);
    EXPECT_EQ(CellOf({9, 9}).ld, 1);
    player.Shot("editor_cut");

    // Land under an object stays.
    player.Tap("IsCutSetToggle");
    Choose(player, "gridDropDown", kLand);
    player.Click(MouseButton::Right, EditorScreenOf({10, 10}));
    EXPECT_EQ(CellOf({10, 10}).ld, 1);
    EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "格子已经被物体占用了 不能删除：[10,10]");

    // Two seal areas; the helper has a gap of the first filled from the second.
    Choose(player, "gridDropDown", kLocks);
    Choose(player, "levelDropDown", 0);
    for (const Point cell : {Point{3, 10}, Point{4, 10}}) player.Tap(EditorScreenOf(cell));
    Choose(player, "levelDropDown", 1);
    for (const Point cell : {Point{5, 10}, Point{6, 10}}) player.Tap(EditorScreenOf(cell));
    player.Tap("seallockEditHelperToggle");
    EXPECT_EQ(player.Find("editProgressTipText")->GetComponent<Label>()->Text(),
              "现在，请进行删除或添加操作，操作完成后，点击“继续”");
    player.Click(MouseButton::Right, EditorScreenOf({3, 10}));
    EXPECT_EQ(CellOf({3, 10}).lk, 0);
    EXPECT_EQ(player.Find("waitingHandleText")->GetComponent<Label>()->Text(), "剩余待处理单元格\n1 : [3,10]被删除\n");
    player.Tap("continueEditSeallockButton");
    EXPECT_EQ(player.Find("editProgressTipText")->GetComponent<Label>()->Text(), "现在，从2中选择1个地块来补到1中");
    player.Tap(EditorScreenOf({6, 10}));  // not of area 2 any more? it is: this one fills the gap
    EXPECT_EQ(CellOf({3, 10}).lk, 2);
    EXPECT_EQ(CellOf({6, 10}).lk, 0);
    EXPECT_EQ(player.Find("editProgressTipText")->GetComponent<Label>()->Text(), "现在，从3中选择1个地块来补到2中");
    player.Shot("editor_seal_helper");
    player.Tap("seallockEditHelperToggle");

    // G, or the middle button, moves the camera and paints nothing.
    const Vec3 before = ScreenGestureTool::MapCamera()->GetNode().Position();
    player.HoldKey(Key::G);
    player.Drag(EditorScreenOf({7, 3}), EditorScreenOf({7, 6}));
    player.ReleaseKey(Key::G);
    EXPECT_EQ(CellOf({7, 3}).lk, 0);
    const Vec3 panned = ScreenGestureTool::MapCamera()->GetNode().Position();
    EXPECT_NE(panned, before);
    player.Drag(MouseButton::Middle, EditorScreenOf({7, 4}), EditorScreenOf({5, 4}));
    EXPECT_NE(ScreenGestureTool::MapCamera()->GetNode().Position(), panned);
    EXPECT_EQ(CellOf({7, 4}).lk, 0);
  });
}

TEST(Editor, TheSealHelperMovesNoObjectOntoAnother) {
  OnANewBaseCampNearer([](Player& player) {
    // Area 1 on (3, 10) and (4, 10) with a sprout, area 2 on (5, 10) and (6, 10) with a sapling.
    player.Tap("IsEditorToggle");
    Choose(player, "gridDropDown", kObjects);
    Search(player, std::to_string(kSprout));
    player.Tap(EditorScreenOf({3, 10}));
    Search(player, std::to_string(kSapling));
    player.Tap(EditorScreenOf({6, 10}));
    Choose(player, "gridDropDown", kLocks);
    Choose(player, "levelDropDown", 0);
    for (const Point cell : {Point{3, 10}, Point{4, 10}}) player.Tap(EditorScreenOf(cell));
    Choose(player, "levelDropDown", 1);
    for (const Point cell : {Point{5, 10}, Point{6, 10}}) player.Tap(EditorScreenOf(cell));
    player.Tap("seallockEditHelperToggle");
    player.Click(MouseButton::Right, EditorScreenOf({3, 10}));
    player.Tap("continueEditSeallockButton");

    // The sapling would move onto the sprout: the click is refused, and nothing moves.
    player.Tap(EditorScreenOf({6, 10}));
    EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "格子已经被占用了：[3,10]");
    EXPECT_EQ(CellOf({3, 10}).id, kSprout);
    EXPECT_EQ(CellOf({3, 10}).lk, 0);
    EXPECT_EQ(CellOf({6, 10}).id, kSapling);
    EXPECT_EQ(CellOf({6, 10}).lk, 2);
    // A cell of area 2 that holds nothing fills the gap, and the sprout stays in it.
    player.Tap(EditorScreenOf({5, 10}));
    EXPECT_EQ(CellOf({3, 10}).lk, 2);
    EXPECT_EQ(CellOf({3, 10}).id, kSprout);
    EXPECT_EQ(CellOf({5, 10}).lk, 0);
    player.Shot("editor_seal_helper_keeps_objects");
  });
}

TEST(Editor, TheWheelZoomsAboutTheMiddleOfTheViewAndAnIdleEditorDrawsFewFrames) {
  const TempEditorFolders folders;
  EditorSettings::Set(folders.Settings());
  World editing{std::make_shared<Backend>()};
  editing.PlayWithoutGame([&](Player& player) {
    NewBaseCamp(player);
    const Camera& camera = *ScreenGestureTool::MapCamera();
    const Vec3 middle = camera.GetNode().Position();
    EXPECT_EQ(camera.OrthographicSize(), 22);
    // Seventeen notches, one a frame as a wheel gives them, bring the map four times as near.
    for (int notch = 0; notch < 17; ++notch) player.TurnWheel(EditorScreenOf({2, 2}), 1);
    player.RunFor(500ms);
    EXPECT_LT(camera.OrthographicSize(), 22 / 4.f);
    EXPECT_EQ(camera.GetNode().Position(), middle);
    player.Shot("editor_zoomed");

    // A second after the last use the editor draws few frames, and after ten seconds fewer still, until the next use;
    // a tip that moves counts as a use.
    EXPECT_EQ(Application::TargetFrameRate(), FingerEditorMgr::kBusyFrameRate);
    player.RunFor(1500ms);
    EXPECT_EQ(Application::TargetFrameRate(), FingerEditorMgr::kIdleFrameRate);
    player.Tap("saveButton");
    player.RunFor(1500ms);
    EXPECT_EQ(Application::TargetFrameRate(), FingerEditorMgr::kBusyFrameRate);
    player.RunFor(2s);
    EXPECT_EQ(Application::TargetFrameRate(), FingerEditorMgr::kIdleFrameRate);
    player.RunFor(9s);
    EXPECT_EQ(Application::TargetFrameRate(), FingerEditorMgr::kRestingFrameRate);
    player.TurnWheel(EditorScreenOf({2, 2}), -1);
    EXPECT_EQ(Application::TargetFrameRate(), FingerEditorMgr::kBusyFrameRate);
  });
}

TEST(Editor, ACopyOntoItsOwnRectangleReadsEachSourceAsItIsWritten) {
  OnANewBaseCampNearer([](Player& player) {
    // A row of sand, then land: (1, 5) holds sand of a skin that the palette lacks.
    Mgr().mapDataDic.at({1, 5}).sd = 2;
    ASSERT_EQ(CellOf({2, 5}).ld, 1);
    ASSERT_EQ(CellOf({3, 5}).ld, 1);

    // Copy (1, 5) to (3, 5) one cell on, onto (2, 5) to (4, 5).
    player.Tap("IsCopySetToggle");
    player.Drag(EditorScreenOf({1, 5}), EditorScreenOf({3, 5}));
    player.HoldKey(Key::H);
    player.Drag(EditorScreenOf({3, 5}), EditorScreenOf({4, 5}));
    player.ReleaseKey(Key::H);
    player.Shot("editor_copy_onto_itself");
    // (2, 5) took the bare cell's land, and each later cell the land that the cell before it had just taken.
    for (const Point cell : {Point{2, 5}, Point{3, 5}, Point{4, 5}}) EXPECT_EQ(CellOf(cell).ld, 0) << cell.ToString();
    EXPECT_EQ(CellOf({2, 5}).sd, 0) << "only sand of the first skin is copied";
    EXPECT_EQ(CellOf({3, 5}).sd, 0);
  });
}

TEST(Editor, ACutKeepsEachCellAsItsClearingLeftIt) {
  OnANewBaseCampNearer([](Player& player) {
    // A sentry post on four cells of the third land.
    player.Tap("IsEditorToggle");
    Choose(player, "gridDropDown", kLand);
    player.Tap("GrassEditorTile_2");
    for (const Point cell : {Point{4, 4}, Point{4, 5}, Point{5, 4}, Point{5, 5}}) player.Tap(EditorScreenOf(cell));
    Choose(player, "gridDropDown", kObjects);
    Search(player, std::to_string(kSentryPost));
    player.Tap(EditorScreenOf({4, 4}));
    ASSERT_EQ(CellOf({4, 4}).id, kSentryPost);
    ASSERT_EQ(CellOf({5, 5}).hue, 2);

    // Cut (4, 4) to (5, 5) onto (8, 8) to (9, 9).
    player.Tap("IsCutSetToggle");
    player.Drag(EditorScreenOf({4, 4}), EditorScreenOf({5, 5}));
    player.HoldKey(Key::H);
    player.Drag(EditorScreenOf({8, 8}), EditorScreenOf({9, 9}));
    player.ReleaseKey(Key::H);
    player.Shot("editor_cut_post");
    EXPECT_EQ(CellOf({8, 8}).id, kSentryPost);
    EXPECT_EQ(CellOf({8, 8}).hue, 2) << "the post's own cell was kept before it was cleared";
    // Clearing the post laid plain land under it before its other cells were kept.
    for (const Point cell : {Point{8, 9}, Point{9, 8}, Point{9, 9}}) {
      EXPECT_EQ(CellOf(cell).ld, 1) << cell.ToString();
      EXPECT_EQ(CellOf(cell).hue, 0) << cell.ToString();
    }
    EXPECT_EQ(CellOf({4, 4}).id, 0);
    EXPECT_EQ(CellOf({5, 5}).ld, 0);
  });
}

TEST(Editor, TheDefenceLookHasItsOwnAtlasesAndTheLevelNameIsChecked) {
  const TempEditorFolders folders;
  EditorSettings::Set(folders.Settings());
  World editing{std::make_shared<Backend>()};
  editing.PlayWithoutGame([&](Player& player) {
    StartEditor(EditorSettings::Current());
    player.Step(3);
    Choose(player, "modeDropDown", 3);
    EXPECT_EQ(CustomAtlasSet::Instance->atlasFormationList, std::vector<std::string>{"DefensiveEditor1"});
    EXPECT_EQ(Mgr().basicMapTilePath, "Templates/Tiles/MapEditorTile/Defensive/");
    player.Tap("loadMapButton");
    EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "关卡不能为空");
    Enter(player, "inputFieldLevel", "../x");
    player.Tap("loadMapButton");
    EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "关卡名不能含有路径分隔符或..");
    EXPECT_FALSE(player.CanTap("enterSetButton"));

    // A sketch broken by hand opens nothing, and the tip and the log say where it breaks.
    struct Broken {
      std::string sketch, fault;
    };
    const Broken broken[] = {
        {"size 10", "Defensive_Camp.map:1: 'size' needs more values"},
        {"size 3 1\ngrid 0 0\n.q\n", "Defensive_Camp.map:3: 'q' at (0, 0) is not in the legend"},
        {"size 2 1\ngrid 0 0\n. . .\n", "Defensive_Camp.map:3: (2, 0) is outside the map's size"},
        {"size 2 1\nobject s 100101\ngrid 0 0\n~s\n",
         "Defensive_Camp.map:4: object 100101 stands in the sea at (0, 0)"},
    };
    Choose(player, "modeDropDown", 1);
    for (const Broken& file : broken) {
      Files::Write(EditorSettings::Current().mapFolder / "Defensive_Camp.map", file.sketch);
      player.Tap("loadMapButton");
      EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "地图文件无法读取：" + file.fault);
      EXPECT_TRUE(player.CanTap("loadMapButton"));
    }
    const std::vector<Files::Path> logs = Files::List(Debug::LogFolder(), "*.log");
    ASSERT_EQ(logs.size(), 1u);
    const std::string log = Files::Read(logs.front());
    EXPECT_THAT(log, testing::HasSubstr("物件模板数量"));
    EXPECT_THAT(log, testing::HasSubstr("SealLockTile/Tile_SealLock_1"));
    for (const Broken& file : broken) EXPECT_THAT(log, testing::HasSubstr(file.fault));
  });
}

TEST(Editor, ALevelOpensByNameOrNumberAndARectangleOfLandIsPaintedAndResized) {
  const TempEditorFolders folders;
  EditorSettings::Set(folders.Settings());
  World editing{std::make_shared<Backend>()};
  editing.PlayWithoutGame([&](Player& player) {
    StartEditor(EditorSettings::Current());
    player.Step(3);
    Choose(player, "modeDropDown", 2);
    Enter(player, "inputFieldLevel", "abc");
    player.Tap("loadMapButton");
    Enter(player, "widthInputField", "10");
    Enter(player, "hightInputField", "10");
    player.Tap("enterSetButton");
    player.RunFor(1s);
    EXPECT_EQ(TerrainEditor::Instance->editorName, "abc");

    // A rectangle of land from the drag's first cell to its last.
    player.Tap("IsEditorToggle");
    Choose(player, "gridDropDown", kLand);
    Choose(player, "fillModeDropDown", 1);
    player.Click(MouseButton::Right, EditorScreenOf({5, 5}));  // a box erases nothing until the stroke ends
    EXPECT_EQ(CellOf({5, 5}).ld, 1);
    player.Drag(MouseButton::Right, EditorScreenOf({3, 3}), EditorScreenOf({4, 6}));
    for (const Point cell : {Point{3, 3}, Point{4, 6}, Point{3, 5}}) EXPECT_EQ(CellOf(cell).ld, 0) << cell.ToString();
    EXPECT_EQ(CellOf({5, 5}).ld, 1);
    Choose(player, "gridDropDown", kObjects);
    Enter(player, "searchInputField", "");
    player.Tap("searchButton");
    EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "输入了空字符串");

    player.Tap("saveButton");
    EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "保存成功");
    EXPECT_TRUE(Files::Exists(folders.Settings().outputRoot / "MapEditor/abc.txt"));
    EXPECT_TRUE(Files::Exists(folders.Settings().outputRoot / "TemporaryMapData/Normol_abc"));
    EXPECT_TRUE(Files::Exists(folders.Settings().outputRoot / "MapEditor/Normol_abc_server"));

    // A size panel that is closed leaves the next new map a new map.
    player.Tap("setButton");
    player.Tap("closeButton");
    player.Tap("setButton");
    Enter(player, "widthInputField", "12");
    Enter(player, "hightInputField", "8");
    player.Tap("enterSetButton");
    EXPECT_EQ(Mgr().editorWidth, 12);
    EXPECT_EQ(Mgr().mapDataDic.size(), 96u);
    EXPECT_EQ(CellOf({3, 3}).ld, 0);
    EXPECT_EQ(CellOf({11, 7}).ld, 0);

    // A number after a name opens, and would save, the numbered level.
    player.Tap("exitButton");
    Enter(player, "inputFieldLevel", "7");
    player.Tap("loadMapButton");
    EXPECT_EQ(TerrainEditor::Instance->editorName, "");
    EXPECT_EQ(TerrainEditor::Instance->editorLevel, 7);
    EXPECT_TRUE(player.CanTap("enterSetButton"));
    player.Tap("closeButton");
    Enter(player, "inputFieldLevel", "abc");
    player.Tap("loadMapButton");
    EXPECT_EQ(Mgr().editorWidth, 10);
    EXPECT_EQ(CellOf({4, 6}).ld, 0);
    player.Shot("editor_named_level");
  });
}

TEST(Editor, TheGamesOwnCampAndChapterOpenAsTheyAreAndAPaintedCellIsSavedInTheChaptersSketch) {
  const TempEditorFolders folders(true);
  EditorSettings::Set(folders.Settings());
  const Files::Path chapter = folders.Maps() / "chapters/Chapter_1.map";
  const std::string shipped = Files::Read(chapter);
  constexpr Point kHealthy{3, 3};
  World editing{std::make_shared<Backend>()};
  editing.PlayWithoutGame([&](Player& player) {
    StartEditor(EditorSettings::Current());
    player.Step(3);
    player.Tap("loadMapButton");
    player.RunFor(1s);
    EXPECT_FALSE(player.CanTap("enterSetButton"));  // no size to ask for: the map is there
    // Every layer as the game has it: drawn, then read back from what the editor shows.
    EXPECT_TRUE(
        MapSketch::SameMap(Mgr().CurrentTemplate(), MapSketch::Read(Files::Read(folders.Maps() / "Base_Camp.map"))));
    EXPECT_FALSE(Mgr().decorateList.empty());
    EXPECT_FALSE(Mgr().entranceList.empty());
    // The seals show as clouds while the panel observes, and as their numbers while it edits.
    const auto sealed = std::ranges::find_if(Mgr().mapDataDic, [](const auto& entry) { return entry.second.lk != 0; });
    ASSERT_NE(sealed, Mgr().mapDataDic.end());
    const std::string seal = std::to_string(sealed->second.lk);
    EXPECT_EQ(LockAt(sealed->first).number, seal);
    EXPECT_TRUE(LockAt(sealed->first).cloud);
    player.Shot("editor_base_camp");
    player.Tap("IsEditorToggle");
    EXPECT_EQ(LockAt(sealed->first).number, seal);
    EXPECT_FALSE(LockAt(sealed->first).cloud);
    player.Tap("PreviewSetToggle");

    player.Tap("exitButton");
    Choose(player, "modeDropDown", 2);
    Enter(player, "inputFieldLevel", "1");
    player.Tap("loadMapButton");
    player.RunFor(1s);
    const MapDataCache level = MapSketch::Read(shipped);
    EXPECT_TRUE(MapSketch::SameMap(Mgr().CurrentTemplate(), level)) << Difference(Mgr().CurrentTemplate(), level);
    EXPECT_EQ(CellOf(kHealthy).rot, 0);
    player.Shot("editor_chapter");

    player.Tap("IsEditorToggle");
    Choose(player, "gridDropDown", kMask);
    player.Tap(EditorScreenOf(kHealthy));
    EXPECT_EQ(CellOf(kHealthy).rot, 1);
    player.Tap("saveButton");
    EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "保存成功");
    player.Shot("editor_chapter_painted");

    const std::string saved = Files::Read(chapter);
    const MapDataCache map = MapSketch::Read(saved);
    EXPECT_EQ(map.dataList[kHealthy.x * map.height + kHealthy.y].rot, 1);
    EXPECT_TRUE(MapSketch::SameMap(map, Mgr().CurrentTemplate()));
    EXPECT_EQ(saved.substr(0, saved.find('\n')), shipped.substr(0, shipped.find('\n')));
    player.Tap("saveButton");
    EXPECT_EQ(Files::Read(chapter), saved);  // the same sea marks: nothing to review
  });
  EXPECT_FALSE(Files::Exists(folders.Maps() / "NormolChapter"));
}

TEST(Editor, EveryOtherMapOfTheGameOpensWithAllItsLayersAndSavesUnchanged) {
  const TempEditorFolders folders(true);
  EditorSettings::Set(folders.Settings());
  struct Opened {
    int mode;
    std::string level;
    std::string file;
  };
  std::vector<Opened> maps{{1, "", "Defensive_Camp.map"}, {2, "guide_map", "guide_map.map"}};
  for (int chapter = 2; chapter <= 8; ++chapter) {
    maps.push_back({2, std::to_string(chapter), "chapters/Chapter_" + std::to_string(chapter) + ".map"});
  }
  for (int fight = 1001; fight <= 1010; ++fight) {
    maps.push_back({3, std::to_string(fight), "fights/" + std::to_string(fight) + ".map"});
  }
  World editing{std::make_shared<Backend>()};
  editing.PlayWithoutGame([&](Player& player) {
    StartEditor(EditorSettings::Current());
    player.Step(3);
    for (const Opened& opened : maps) {
      SCOPED_TRACE(opened.file);
      const Files::Path file = folders.Maps() / opened.file;
      const std::string shipped = Files::Read(file);
      if (player.CanTap("exitButton")) player.Tap("exitButton");
      Choose(player, "modeDropDown", opened.mode);
      if (!opened.level.empty()) Enter(player, "inputFieldLevel", opened.level);
      player.Tap("loadMapButton");
      player.RunFor(1s);
      MapDataCache map = MapSketch::Read(shipped);
      EXPECT_TRUE(MapSketch::SameMap(Mgr().CurrentTemplate(), map)) << Difference(Mgr().CurrentTemplate(), map);
      EXPECT_EQ(Mgr().decorateList.size(), map.decList.size());
      EXPECT_EQ(Mgr().entranceList.size(), map.entranceList.size());
      if (opened.mode == 1) player.Shot("editor_defence_map");
      player.Tap("saveButton");
      EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "保存成功");
      // A save rolls the shore's sea marks anew; every other layer is written back as it was.
      MapDataCache saved = MapSketch::Read(Files::Read(file));
      EXPECT_TRUE(MapSketch::SameMap(saved, Mgr().CurrentTemplate()));
      for (MapDataCache* each : {&saved, &map}) {
        for (MapGridGameData& cell : each->dataList) cell.se = 0;
      }
      EXPECT_TRUE(MapSketch::SameMap(saved, map)) << Difference(saved, map);
    }
  });
}

TEST(Editor, AMapThatCannotBeDrawnWritesNoSeedEither) {
  const TempEditorFolders folders(true);
  EditorSettings::Set(folders.Settings());
  const Files::Path chapter = folders.Maps() / "chapters/Chapter_1.map";
  const std::string shipped = Files::Read(chapter);
  World editing{std::make_shared<Backend>()};
  editing.PlayWithoutGame([&](Player& player) {
    StartEditor(EditorSettings::Current());
    player.Step(3);
    Choose(player, "modeDropDown", 2);
    Enter(player, "inputFieldLevel", "1");
    player.Tap("loadMapButton");
    player.RunFor(1s);
    // An object in the sea, or a seal on land that was then erased: no sketch can hold them, and the tip says where.
    auto sea = std::ranges::find_if(Mgr().mapDataDic, [](const auto& entry) { return entry.second.ld == 0; });
    ASSERT_NE(sea, Mgr().mapDataDic.end());
    const std::string where = Format("({0}, {1})", sea->first.x, sea->first.y);
    sea->second.id = kSprout;
    player.Tap("saveButton");
    EXPECT_EQ(TerrainEditor::Instance->tipText->Text(),
              "保存失败：Chapter_1.map: object 100101 stands in the sea at " + where);
    sea->second.id = 0;
    sea->second.lk = 1;
    player.Tap("saveButton");
    EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "保存失败：Chapter_1.map: area 1 covers the sea at " + where);
  });
  EXPECT_EQ(Files::Read(chapter), shipped);
  EXPECT_FALSE(Files::Exists(folders.Maps() / "chapters/Chapter_1_server"));
  EXPECT_FALSE(Files::Exists(EditorSettings::Current().outputRoot / "TemporaryMapData/Normol_1_server"));
  EXPECT_FALSE(Files::Exists(EditorSettings::Current().outputRoot / "MapEditor/Normol_1_server"));
}

TEST(Editor, ASaveThatOneFolderRefusesWritesNoFileAtAll) {
  const TempEditorFolders folders(true);
  EditorSettings::Set(folders.Settings());
  const Files::Path chapter = folders.Maps() / "chapters/Chapter_1.map";
  const Files::Path output = folders.Settings().outputRoot;
  // A save that the end of its process cut short once all its files were written is finished at the next start.
  const std::string shipped = "# saved\n" + Files::Read(chapter);
  Files::Write(folders.Maps() / "chapters/.Chapter_1.map.saving", shipped);
  Files::Write(output / ".saving", "moving\n" + ToJson(std::vector{chapter.string()}) + "\n[]\n");
  World editing{std::make_shared<Backend>()};
  editing.PlayWithoutGame([&](Player& player) {
    StartEditor(EditorSettings::Current());
    player.Step(3);
    ASSERT_EQ(Files::Read(chapter), shipped);
    EXPECT_FALSE(Files::Exists(output / ".saving"));
    Choose(player, "modeDropDown", 2);
    Enter(player, "inputFieldLevel", "1");
    player.Tap("loadMapButton");
    player.RunFor(1s);
    player.Tap("IsEditorToggle");
    Choose(player, "gridDropDown", kMask);
    player.Tap(EditorScreenOf({3, 3}));
    ASSERT_EQ(CellOf({3, 3}).rot, 1);

    // The second output folder is a file: the save writes into neither folder, nor beside the game's map.
    Files::DeleteFolder(output / "MapEditor");
    Files::Write(output / "MapEditor", "");
    player.Tap("saveButton");
    EXPECT_THAT(TerrainEditor::Instance->tipText->Text(), testing::StartsWith("保存失败：Chapter_1.map: "));
    EXPECT_THAT(TerrainEditor::Instance->tipText->Text(), testing::HasSubstr("MapEditor"));
    player.Shot("editor_save_refused");
    EXPECT_EQ(Files::Read(chapter), shipped);
    EXPECT_FALSE(Files::Exists(folders.Maps() / "chapters/Chapter_1_server"));
    EXPECT_TRUE(std::filesystem::is_empty(output / "TemporaryMapData"));

    // Once the folder is back, the same save writes them all.
    Files::Delete(output / "MapEditor");
    player.Tap("saveButton");
    EXPECT_EQ(TerrainEditor::Instance->tipText->Text(), "保存成功");
    EXPECT_NE(Files::Read(chapter), shipped);
    for (const Files::Path file : {output / "MapEditor/Normol_1", output / "TemporaryMapData/Normol_1_server",
                                   folders.Maps() / "chapters/Chapter_1_server"}) {
      EXPECT_TRUE(Files::Exists(file)) << file;
    }
  });
}
