#include "game/effects/unlock_terrain_arrow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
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
/// Where the middle of the arrow's picture lies behind its point, and how far from it its words stand when they stand
/// beside it.
constexpr float kArrowMiddle = 2.4f;
constexpr float kWordsGap = 0.2f;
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

/// How far the frame's sides and its ends come in from the edges of the view.
Vec2 FrameInsets() {
  const float size = ScreenGestureTool::CameraOrthoHalfHeight();
  const float halfWidth = ScreenGestureTool::CameraOrthoHalfWidth();
  // The sides' inset is the share of the width that it is on a wide view, as the columns of buttons are.
  const float narrowing = Narrowing();
  return {std::min(kFrameInset.x * size * narrowing * narrowing, kMostSideInset * halfWidth),
          kFrameInset.y * size * narrowing};
}

/// The part of the view inside the frame, clear of the display's buttons and bars.
Rect InsideTheFrame() {
  const Vec2 half =
      Vec2(ScreenGestureTool::CameraOrthoHalfWidth(), ScreenGestureTool::CameraOrthoHalfHeight()) - FrameInsets();
  return Rect::Around(ScreenGestureTool::MapCameraPos(), 2.f * half);
}

/// What the words of the arrow keep clear of: the bodies of the buildings and ruins of the map, all that stands on two
/// cells across or more, as a tap takes them. "New land this way!" over a ruin reads as the ruin's name.
std::vector<Rect> BuildingsDrawn() {
  std::vector<Rect> drawn;
  for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
    if (object->GetNode().ActiveInHierarchy() && object->Data()->Area().x >= 2 && object->entityCollider)
      drawn.push_back(object->entityCollider->Bounds());
  }
  return drawn;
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
  const Vec3 underArrow = hideSpriteRenderer->Position() + kTextUnderArrow * narrowing;
  dragText->GetNode().SetPosition(underArrow);
  if (dragText->GetNode().ActiveSelf()) PlaceWords(underArrow);
}

void UnLockTerrainArrow::PlaceWords(Vec3 underArrow) {
  // The words stand under the arrow, unless that covers a building: then beside the arrow, in the nearest of the eight
  // ways around it where they cover none, inside the frame and off the middle. The way found last is kept while it
  // stays clear, so that the words do not hop between two places as the map moves.
  const Rect words = dragText->WorldBounds();
  const Vec2 offset = words.Center() - Vec2(underArrow);
  const std::vector<Rect> buildings = BuildingsDrawn();
  const auto coversNone = [&](const Rect& there) {
    return std::ranges::none_of(buildings, [&](const Rect& building) { return there.Overlaps(building); });
  };
  if (coversNone(words)) {
    wordsWay = 0;
    return;
  }
  // The middle of the arrow's picture, without its bob.
  const Vec2 back = glm::normalize(Vec2(hideSpriteRenderer->Position() - GetNode().Position()));
  const Vec2 middle = Vec2(GetNode().Position()) + back * kArrowMiddle * Narrowing();
  const Vec2 arrowSize = spriteRenderer->GetComponentInChildren<SpriteRenderer>()->WorldBounds().Size();
  const Rect inside = InsideTheFrame();
  const auto place = [&](int way) {
    const float angle = glm::radians(45.f * static_cast<float>(way - 1));
    const Vec2 along(std::cos(angle), std::sin(angle));
    // As far along that way as takes the words' box clear of the arrow's, across one side or the other.
    const Vec2 apart = (arrowSize + words.Size()) / 2.f + kWordsGap;
    const auto within = [](float room, float step) {
      return std::abs(step) < 1e-3f ? std::numeric_limits<float>::infinity() : room / std::abs(step);
    };
    return Rect::Around(middle + along * std::min(within(apart.x, along.x), within(apart.y, along.y)), words.Size());
  };
  const auto clear = [&](int way) {
    const Rect there = place(way);
    return there.Intersection(inside) == there && !there.Contains(ScreenGestureTool::MapCameraPos()) &&
           coversNone(there);
  };
  if (wordsWay == 0 || !clear(wordsWay)) {
    wordsWay = 0;
    float nearest = 0;
    for (int way = 1; way <= 8; ++way) {
      const float distance = glm::distance(place(way).Center(), words.Center());
      if (clear(way) && (wordsWay == 0 || distance < nearest)) std::tie(wordsWay, nearest) = std::pair(way, distance);
    }
  }
  if (wordsWay != 0) dragText->GetNode().SetPosition(Vec3(place(wordsWay).Center() - offset, underArrow.z));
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
  const Vec2 insets = FrameInsets();
  up->SetOffset({0, size});
  down->SetOffset({0, -size});
  left->SetOffset({halfWidth, 0});
  right->SetOffset({-halfWidth, 0});
  // Each side is as thick as twice its inset, so that its inner face, which the arrow's ray meets, lies that far in.
  up->SetSize({kFrameLength, 2 * insets.y});
  down->SetSize({kFrameLength, 2 * insets.y});
  left->SetSize({2 * insets.x, kFrameLength});
  right->SetSize({2 * insets.x, kFrameLength});
  for (const Handle<Node>& item : coludList) item->SetLocalPosition({item->LocalPosition().x, -size, 10});
}
