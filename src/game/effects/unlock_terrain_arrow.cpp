#include "game/effects/unlock_terrain_arrow.h"

#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "game/app/game_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/map_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(UnLockTerrainArrow)

namespace {

constexpr TextId kDragText{201000038};
constexpr float kWaitSeconds = 2;
constexpr float kGlideSeconds = 2;
constexpr float kGlideRate = 3;
constexpr float kFollowRate = 20;
constexpr Vec2 kOverTarget{0, 2.2f};

bool MayShow() {
  return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap &&
         NoviceGuideSystem::IsCompleted(GuideSection::kRepairTower);
}

}  // namespace

void UnLockTerrainArrow::OnAwake() {
  Tweens::LocalMoveY(spriteRenderer, -0.2f, 0.8f).SetLoops(Tween::kForever, LoopType::Yoyo);
}

void UnLockTerrainArrow::Init(Vec3 postion) {
  armed_ = true;
  tagertPostion_ = postion;
  TextExpansion::SetText(dragText, kDragText);
  Approach(0);
}

void UnLockTerrainArrow::Approach(float delay) {
  shownFor_ = -delay;
  GetNode().SetPosition(Vec3(ScreenGestureTool::MapCameraPos(), 0));
}

void UnLockTerrainArrow::OnLateUpdate() {
  if (!MayShow()) Approach(kWaitSeconds);
  shownFor_ += Time::Delta();
  const bool shown = armed_ && MayShow() && shownFor_ >= 0;
  spriteRenderer->SetActive(shown);
  dragText->SetActive(shown);
  if (shown) Aim(ScreenGestureTool::MapCameraPos());
}

void UnLockTerrainArrow::Aim(Vec2 camera) {
  Node& arrow = GetNode();
  const Vec2 way = tagertPostion_ - camera;
  const Vec2 halfView = ScreenGestureTool::MapCamera()->WorldRect().Size() / 2.f;
  const float halfViewsAway = std::max(std::abs(way.x) / halfView.x, std::abs(way.y) / halfView.y);
  if (halfViewsAway < 1) {
    arrow.SetPosition(Vec3(tagertPostion_ + kOverTarget, 0));
    arrow.SetRotation({0, 0, 180});
    dragText->SetActive(false);
    return;
  }
  const Vec3 edge(camera + way / halfViewsAway, 0);
  arrow.SetPosition(
      Lerp(arrow.Position(), edge, Time::Delta() * (shownFor_ < kGlideSeconds ? kGlideRate : kFollowRate)));
  arrow.SetRotation({0, 0, glm::degrees(std::atan2(-way.x, way.y))});
  dragText->GetNode().SetRotation(Vec3(0));
  dragText->GetNode().SetPosition(hideSpriteRenderer->Position());
}

UnLockTerrainArrowPool::UnLockTerrainArrowPool()
    : ViewPool("UnLockTerrainArrow", PoolMgr::PoolRoot,
               {.beforeOne = &UnLockTerrainArrow::Clear, .beforeAll = &UnLockTerrainArrow::Clear}) {}

Loan<UnLockTerrainArrow> UnLockTerrainArrowPool::GetUnLockTerrainArrow(Vec3 postion) {
  const Loan<UnLockTerrainArrow> arrow = Get();
  arrow->Init(postion);
  return arrow;
}
