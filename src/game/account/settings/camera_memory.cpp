// Remembers where the player last looked on each map, and frames a map that has been loaded.

#include "base/strings.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/account/settings/setting_model.h"
#include "game/app/game_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_system.h"
#include "storage/cache_rows.h"
#include "tables/object_ids.h"

namespace {

struct View {
  float size;
  Vec3 position;
};

constexpr float kGlideSeconds = 0.5f;
constexpr float kBattleSize = 18;
const View kCampView{8.8f, {1, 13, ScreenGestureTool::kCameraDepth}};
const View kDefenceView{10, {1.3f, 36.3f, ScreenGestureTool::kCameraDepth}};

/// A visit starts with the view of the own base camp.
int KeyOf(GameState state, int mapIndex) {
  // The defence map has one row whatever the index; every state other than this and a chapter
  // shares the base camp's row.
  if (state == GameState::FightDefMap) return MapIndexOf::kDefenceMap;
  return state == GameState::ChapterScene ? mapIndex : MapIndexOf::kBaseCamp;
}

// Infinities and NaN count as unreadable, so that a damaged row cannot send them to the camera.
std::optional<float> ParseNumber(std::string_view text) {
  const std::optional<float> number = Strings::Parse<float>(text);
  return number && std::isfinite(*number) ? number : std::nullopt;
}

// Reads x_y_z: "1.5_13_-10" gives (1.5, 13, -10), while a wrong number of parts or one bad number
// gives nothing.
std::optional<Vec3> ParsePosition(std::string_view text) {
  const std::vector<std::string> parts = Strings::Split(text, '_');
  if (parts.size() != 3) return std::nullopt;
  const auto x = ParseNumber(parts[0]), y = ParseNumber(parts[1]), z = ParseNumber(parts[2]);
  return x && y && z ? std::optional(Vec3(*x, *y, *z)) : std::nullopt;
}

// The size jumps at once, and only the position glides.
void Show(const View& view) {
  ScreenGestureTool::ScaleCameraInstant(view.size);
  ScreenGestureTool::MoveCamera(view.position, kGlideSeconds);
}

/// The cells at which the headquarters are anchored.
std::vector<Point> HeadquartersCells() {
  std::vector<Point> cells;
  for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
    if (object->Data()->IsOfType(ObjectKind::kBaseCamp)) cells.push_back(object->StaticPos());
  }
  return cells;
}

void FrameBattle(Vec3 position) {
  // Without headquarters on the map, a battle leaves size and position as they are.
  if (HeadquartersCells().empty()) return;
  ScreenGestureTool::ScaleCamera(kBattleSize, kGlideSeconds);
  ScreenGestureTool::MoveCamera(position, kGlideSeconds);
}

/// False when the stored position cannot be read.
bool Restore(const SceneVideoCamera& view) {
  // An empty optional is not greater than 0, so an unreadable size is skipped. Size and position
  // are judged apart: a good size is applied even if the position then fails.
  if (const auto size = ParseNumber(view.cameraScale); size > 0) ScreenGestureTool::ScaleCameraInstant(*size);
  const std::optional<Vec3> position = ParsePosition(view.postion);
  if (position) ScreenGestureTool::MoveCamera(*position, kGlideSeconds);
  return position.has_value();
}

}  // namespace

// A battle is framed on the given position and never uses a stored view. Elsewhere the stored view
// comes first, then a default: the camp view at home, the defence view or the headquarters on the
// defence map, and the given position in all other states.
void SettingModel::MapInfoSetting(Vec3 position, float minSize, const Rect& viewRect, float maxSize, float runTime) {
  const GameState state = GameMgr::GetGameState();
  if (state == GameState::FightingScene) FrameBattle(position);
  ScreenGestureTool::Init(minSize, viewRect, maxSize);
  if (state == GameState::FightingScene) return;

  const Ref<SceneVideoCamera> remembered = SqliteMgr_SceneVideoCamera::Find(KeyOf(state, GameMgr::MapIndex()));
  if (remembered && Restore(*remembered)) return;
  if (state == GameState::MainScene) return Show(kCampView);
  if (state != GameState::FightDefMap) return ScreenGestureTool::MoveCamera(position, runTime);
  if (!remembered) return Show(kDefenceView);
  // Reached only when a row exists but its position cannot be read. A readable size is already in
  // place, so just the position is set.
  for (const Point cell : HeadquartersCells()) {
    const Vec3 anchor = MapMgr::GetWorldPosByPoint(cell);
    ScreenGestureTool::MoveCamera({anchor.x, anchor.y, ScreenGestureTool::kCameraDepth}, kGlideSeconds);
  }
}

// Has to run while the game state is still that of the map being left, since KeyOf combines that
// state with oldMapIndex.
void SettingModel::SaveMapCamera(int oldMapIndex, int) {
  const GameState state = GameMgr::GetGameState();
  // Visits are left out because KeyOf gives them the base camp's row, and saving would overwrite
  // the view of the player's own camp.
  const bool isKept =
      state == GameState::MainScene || state == GameState::ChapterScene ||
      (state == GameState::FightDefMap && NoviceGuideSystem::IsCompleted(NoviceGuideSection::Defensive));
  if (!isKept) return;
  const Handle<Camera> camera = ScreenGestureTool::MapCamera();
  SqliteMgr_SceneVideoCamera::SaveChapterCamera(KeyOf(state, oldMapIndex), camera->GetNode().Position(),
                                                camera->OrthographicSize());
}
