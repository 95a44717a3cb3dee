#include "game/effects/unlock_terrain_arrow.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/map_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(UnLockTerrainArrow)
REGISTER_COMPONENT(TerrainArrowCollision)

namespace {

constexpr TextId kDragText{201000038};
constexpr float kStepSeconds = 2;
constexpr float kGlideRate = 3;
constexpr float kFollowRate = 20;
constexpr float kRayLength = 1000;
constexpr Vec3 kOverTarget{0, 2.2f, 0};
constexpr Vec3 kTextUnderArrow{0, 1.5f, 0};
/// How far inside the edges of the view the arrow runs, in halves of its height: clear of the columns of buttons at the
/// sides and of the bars above and below, so that neither the arrow nor its words hide behind them.
constexpr Vec2 kFrameInset{0.42f, 0.34f};
/// On a narrow view the sides come in by no more than this share of half its width, so that the arrow and its words
/// still find room between them.
constexpr float kMostSideInset = 0.5f;
constexpr float kFrameLength = 400;

/// On a window taller than wide the arrow, its words and the frame's insets shrink by the view's width against its
/// height, as the display's buttons do: as large as the map shows them, they reached past the middle of the view and
/// lay over the building that the camera had just brought there.
float Narrowing() {
  return std::min(1.f, ScreenGestureTool::CameraOrthoHalfWidth() / ScreenGestureTool::CameraOrthoHalfHeight());
}

bool MayShow() {
  return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap &&
         NoviceGuideSystem::IsCompleted(NoviceGuideSection::RepairTower);
}

Vec3 CameraPosition() { return Vec3(ScreenGestureTool::MapCameraPos(), 0); }

}  // namespace

void UnLockTerrainArrow::OnAwake() {
  MapMgr::OnMapLoadFinish.Add(this, &UnLockTerrainArrow::OnMapLoadFinish);
  NoviceGuideSystem::Event_OnGuideFinished.Add(this, &UnLockTerrainArrow::Event_OnGuideFinishedHandler);
}

void UnLockTerrainArrow::Init(Vec3 postion) {
  set = true;
  tagertPostion = {postion.x, postion.y, 0};
  spriteRenderer->SetLocalScale(2);
  TextExpansion::SetText(dragText, kDragText);
  ShowAtCamera(true);
  TimerMgr::StartOneTimerWithSecond(kStepSeconds, Guarded(this, [this] { arrowAnimation = false; }), true);
}

void UnLockTerrainArrow::Clear() {
  TimerMgr::CloseIfOpen(std::exchange(timer, 0));
  set = false;
  SetShown(false);
}

void UnLockTerrainArrow::PlayClickAnimation() {
  if (Tweens::IsTweening(spriteRenderer)) return;
  tweener = Tweens::LocalMoveY(spriteRenderer, -0.2f, 0.8f).SetLoops(Tween::kForever, LoopType::Yoyo);
}

bool UnLockTerrainArrow::CheckCanMoveCamer(Vec2 sendPostion, Vec2 direction, Vec2& rayPoint) {
  const RaycastHit2D hit = Physics2D::Raycast(sendPostion, direction, kRayLength, Layers::Mask({"ArrowLimit"}));
  rayPoint = hit ? hit.point : Vec2(0);
  return static_cast<bool>(hit);
}

void UnLockTerrainArrow::Event_OnGuideFinishedHandler(int section, int /*guide*/) {
  if (section != static_cast<int>(NoviceGuideSection::RepairTower)) return;
  set = true;
  ShowInSteps();
}

void UnLockTerrainArrow::OnMapLoadFinish() {
  TimerMgr::CloseIfOpen(std::exchange(timer, 0));
  if (GameMgr::GetGameState() == GameState::FightDefMap && set) return ShowInSteps();
  set = false;
  SetShown(false);
}

void UnLockTerrainArrow::ShowInSteps() {
  SetShown(false);
  TimerMgr::CloseIfOpen(timer);
  timer = TimerMgr::StartOneTimerWithSecond(kStepSeconds,
                                            Guarded(this,
                                                    [this] {
                                                      ShowAtCamera(true);
                                                      timer = TimerMgr::StartOneTimerWithSecond(
                                                          kStepSeconds, Guarded(this, [this] { ShowAtCamera(false); }),
                                                          true);
                                                    }),
                                            true);
}

void UnLockTerrainArrow::ShowAtCamera(bool slowly) {
  GetNode().SetPosition(CameraPosition());
  PlayClickAnimation();
  arrowAnimation = slowly;
  SetShown(true);
}

void UnLockTerrainArrow::SetShown(bool shown) {
  spriteRenderer->SetActive(shown);
  dragText->SetActive(shown);
}

void UnLockTerrainArrow::OnLateUpdate() {
  if (!MayShow()) {
    set = false;
    return SetShown(false);
  }
  if (!set) return;
  dragText->GetNode().SetRotation(Vec3(0));
  spriteRenderer->SetActive(true);

  Node& arrow = GetNode();
  const float narrowing = Narrowing();
  arrow.SetLocalScale(narrowing);
  const Vec3 camera = CameraPosition();
  const Vec2 direction = glm::normalize(Vec2(tagertPostion - camera));
  Vec2 hit{0};
  if (CheckCanMoveCamer(camera, direction, hit)) {
    const float rate = Clamp01(Time::Delta() * (arrowAnimation ? kGlideRate : kFollowRate));
    arrow.SetPosition(Lerp(arrow.Position(), Vec3(hit, 0), rate));
  }
  if (glm::distance(Vec2(camera), hit) > glm::distance(Vec2(camera), Vec2(tagertPostion))) {
    arrow.SetLocalRotation(Vec3(0));
    spriteRenderer->SetLocalRotation({0, 0, 180});
    arrow.SetPosition(tagertPostion + kOverTarget * narrowing);
    dragText->SetActive(false);
  } else {
    dragText->SetActive(true);
    spriteRenderer->SetLocalRotation(Vec3(0));
    const Vec2 way = Vec2(tagertPostion - arrow.Position());
    arrow.SetRotation({0, 0, glm::degrees(std::atan2(-way.x, way.y))});
  }
  dragText->GetNode().SetPosition(hideSpriteRenderer->Position() + kTextUnderArrow * narrowing);
}

UnLockTerrainArrowPool::UnLockTerrainArrowPool()
    : ViewPool("UnLockTerrainArrow", PoolMgr::PoolRoot,
               {.beforeOne = &UnLockTerrainArrow::Clear, .beforeAll = &UnLockTerrainArrow::Clear}) {}

Loan<UnLockTerrainArrow> UnLockTerrainArrowPool::GetUnLockTerrainArrow(Vec3 postion) {
  const Loan<UnLockTerrainArrow> arrow = Get();
  arrow->Init(postion);
  return arrow;
}

void TerrainArrowCollision::OnLateUpdate() {
  const bool onDefenceMap = GameMgr::GetGameState() == GameState::FightDefMap;
  for (const Handle<BoxCollider2D>& side : {up, down, left, right}) side->SetEnabled(onDefenceMap);
  if (!onDefenceMap) return;
  // The frame goes with the camera, as the map scrolls under it.
  GetNode().SetPosition(CameraPosition());
  // The frame is the view as the screen shows it, whatever its shape, so that on a tall screen the arrow stays on it.
  const float size = ScreenGestureTool::CameraOrthoHalfHeight();
  const float halfWidth = ScreenGestureTool::CameraOrthoHalfWidth();
  // The sides' inset is the share of the width that it is on a wide view, as the columns of buttons are.
  const float narrowing = Narrowing();
  const float sideInset = std::min(kFrameInset.x * size * narrowing * narrowing, kMostSideInset * halfWidth);
  const float endInset = kFrameInset.y * size * narrowing;
  up->SetOffset({0, size});
  down->SetOffset({0, -size});
  left->SetOffset({halfWidth, 0});
  right->SetOffset({-halfWidth, 0});
  // Each side is as thick as twice its inset, so that its inner face, which the arrow's ray meets, lies that far in.
  up->SetSize({kFrameLength, 2 * endInset});
  down->SetSize({kFrameLength, 2 * endInset});
  left->SetSize({2 * sideInset, kFrameLength});
  right->SetSize({2 * sideInset, kFrameLength});
  for (const Handle<Node>& item : coludList) item->SetLocalPosition({item->LocalPosition().x, -size, 10});
}
