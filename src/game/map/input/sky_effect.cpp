#include "game/map/input/sky_effect.h"

#include "base/format.h"
#include "base/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "game/app/game_mgr.h"
#include "game/effects/vfx_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "resources/res_mgr.h"
#include "ui/ui_sprite_atlas_mgr.h"

namespace SkyEffect {
namespace {

constexpr int kSpritesPerLayer = 3;
/// The mean side, in cells, of a map that shows every cloud.
constexpr float kFullSkySide = 30;
/// Clouds come back in this far outside the range.
constexpr float kEntryMargin = 0.25f;

struct CloudLayer {
  std::string_view name;  ///< Of the template, and the stem of its sprites.
  int count;
  float drift;       ///< Up and to the right, in each frame.
  float panShare;    ///< Of the camera's movement.
  float exitMargin;  ///< How far past the range a cloud goes.
  std::vector<Handle<Node>> clouds = {};
};

// The near clouds, and the far ones.
constexpr int CLOUD1_COUNT = 20;
constexpr int CLOUD2_COUNT = 10;
constexpr float CLOUD1_MOVE_DELTA = 0.03f;
constexpr float CLOUD2_MOVE_DELTA = 0.01f;
/// A cloud moves by minus this share of a pan, and so with it.
constexpr float CLOUD1_DRAG_COEFF = -0.5f;
constexpr float CLOUD2_DRAG_COEFF = -0.8f;

CloudLayer layers[] = {{"Cloud1", CLOUD1_COUNT, CLOUD1_MOVE_DELTA, -CLOUD1_DRAG_COEFF, kEntryMargin},
                       {"Cloud2", CLOUD2_COUNT, CLOUD2_MOVE_DELTA, -CLOUD2_DRAG_COEFF, 0}};
std::vector<Loan<Node>> cloudSmokeList;
/// The camera's range when the clouds were scattered.
Rect sky{};

Vec2 RandomPointIn(const Rect& rect) {
  return {Random::Range(rect.min.x, rect.max.x), Random::Range(rect.min.y, rect.max.y)};
}

void Place(const CloudLayer& layer, Node& cloud, Vec2 position) {
  const std::string sprite = Format("{0}-{1}", layer.name, Random::Range(1, kSpritesPerLayer + 1));
  cloud.GetComponent<SpriteRenderer>()->SetSprite(UiSpriteAtlasMgr::LoadSprite(sprite, "DefensiveEditor1"));
  cloud.SetLocalPosition(Vec3(position, 0));
}

/// Somewhere on the lower or the left edge.
Vec2 EntryPoint() {
  Vec2 point = RandomPointIn(sky);
  const int axis = Random::Range(0, 2);
  point[axis] = sky.min[axis];
  return point - kEntryMargin;
}

void FollowCamera(Vec3 move) {
  for (const CloudLayer& layer : layers) {
    for (const Handle<Node>& cloud : layer.clouds) {
      if (cloud) cloud->SetLocalPosition(cloud->LocalPosition() + move * layer.panShare);
    }
  }
}

void CreateSmoke(int width, int height) {
  const int side = width / 2;
  for (const Point place : {Point{-side, height / 2}, {-side, height}, {side, height}, {side, height / 2}}) {
    const Loan<Node> smoke = VFXMgr::PlayCloudSmokeEffect();
    if (!smoke) continue;
    smoke->SetParent(MapMgr::fightDefMapLoad->poolTransParent);
    smoke->SetLocalPosition(place.ToVec3());
    cloudSmokeList.push_back(smoke);
  }
}

}  // namespace

void Init() {
  ScreenGestureTool::Event_CameraMove.Add(&FollowCamera);
  for (CloudLayer& layer : layers) {
    std::erase(layer.clouds, nullptr);
    while (std::ssize(layer.clouds) < layer.count) {
      layer.clouds.push_back(ResMgr::Load(layer.name)->Clone(MapMgr::fightDefMapLoad->poolTransParent));
    }
  }
}

void CreateCloudAndMove() {
  sky = ScreenGestureTool::ViewRange();
  const int width = MapMgr::fightDefMapLoad->Width();
  const int height = MapMgr::fightDefMapLoad->Height();
  const float fullness = static_cast<float>((width + height) / 2) / kFullSkySide;
  for (const CloudLayer& layer : layers) {
    int toShow = RoundToInt(fullness * layer.count);
    for (const Handle<Node>& cloud : layer.clouds) {
      cloud->SetActive(toShow-- > 0);
      Place(layer, *cloud, RandomPointIn(sky));
    }
  }
  std::erase(cloudSmokeList, nullptr);
  if (cloudSmokeList.empty()) CreateSmoke(width, height);
}

void Drift() {
  if (Time::Scale() == 0) return;
  const bool isShown = GameMgr::GetGameState() == GameState::FightDefMap;
  for (const Loan<Node>& smoke : cloudSmokeList) {
    if (smoke) smoke->SetActive(isShown);
  }
  if (!isShown) return;

  for (const CloudLayer& layer : layers) {
    const Vec2 exit = sky.max + layer.exitMargin;
    for (const Handle<Node>& cloud : layer.clouds) {
      const Vec3 position = cloud->LocalPosition() + Vec3(layer.drift, layer.drift, 0);
      cloud->SetLocalPosition(position);
      if (position.x >= exit.x || position.y >= exit.y) Place(layer, *cloud, EntryPoint());
    }
  }
}

}  // namespace SkyEffect
