#include "game/effects/unlock_terrain_arrow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>
#include <tuple>

#include "engine/canvas/graphic.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/hud/land/seal_tip.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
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
/// How far at a time the arrow slides along the frame, looking for a place where it covers no building.
constexpr float kSlideStep = 0.1f;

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

/// Where an object takes a tap, with what its picture, a sprite or a figure, raises above that.
Rect Raised(const MapObject& object) {
  Rect body = object.entityCollider->Bounds();
  for (const Handle<Renderer> picture :
       {Handle<Renderer>(object.spriteRenderer), Handle<Renderer>(object.skeletonAnimation)}) {
    if (!picture || !picture->Enabled() || !picture->GetNode().ActiveInHierarchy()) continue;
    // The picture's foot, with the clear margin around it, lies on the ground that the tap takes.
    Rect drawn = picture->WorldBounds();
    drawn.min.y = std::max(drawn.min.y, body.min.y);
    if (!drawn.Empty()) body = body.Union(drawn);
  }
  return body;
}

/// A box on the screen, on the map.
Rect OnTheMap(const Rect& onScreen) {
  const Camera& camera = *ScreenGestureTool::MapCamera();
  const Vec2 one(camera.ScreenToWorldPoint(onScreen.min)), other(camera.ScreenToWorldPoint(onScreen.max));
  return {glm::min(one, other), glm::max(one, other)};
}

/// What the arrow and its words keep clear of: the bodies of the buildings and ruins of the map, all that stands on two
/// cells across or more, as a tap takes them, the seal's tip, whose Unlock they hid where the tip stood clear of the
/// display beside them, and the object whose actions are open, as a new defence's Repair shows its site, with the
/// panel of those actions. The arrow or "New land this way!" over a ruin reads as the ruin's name. With `raised`, each
/// body goes up as high as its picture does: a ruin's sign stands over the stones that take its taps.
std::vector<Rect> BuildingsDrawn(bool raised = false) {
  std::vector<Rect> drawn;
  for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
    if (object->GetNode().ActiveInHierarchy() && object->Data()->Area().x >= 2 && object->entityCollider)
      drawn.push_back(raised ? Raised(*object) : object->entityCollider->Bounds());
  }
  for (const Rect& tip : SealTip::ShownRects()) drawn.push_back(OnTheMap(tip));
  const Handle<DefensiveSceneUICtrl> screen = DefensiveSceneUICtrl::Instance();
  if (!screen || !screen->view->semicircleComponentUI->GetNode().ActiveInHierarchy()) return drawn;
  const Loan<MapObject>& shown = screen->view->semicircleComponentUI->Subject();
  if (shown && shown->GetNode().ActiveInHierarchy() && shown->entityCollider)
    drawn.push_back(shown->entityCollider->Bounds());
  // The panel of those actions, which rises from the foot of the screen into the frame.
  for (const Handle<Graphic>& graphic :
       screen->view->semicircleComponentUI->GetNode().GetComponentsInChildren<Graphic>()) {
    if (graphic->GetNode().ActiveInHierarchy())
      drawn.push_back(OnTheMap(graphic->GetComponent<RectTransform>()->ScreenRect()));
  }
  return drawn;
}

bool CoversNone(const std::vector<Rect>& buildings, const Rect& there) {
  return std::ranges::none_of(buildings, [&](const Rect& building) { return there.Overlaps(building); });
}

/// The point of the rectangle's edge that lies `along` its outline from its lower left corner, going round it
/// anticlockwise.
Vec2 OnTheOutline(const Rect& frame, float along) {
  const Vec2 size = frame.Size();
  along = std::fmod(std::fmod(along, 2 * (size.x + size.y)) + 2 * (size.x + size.y), 2 * (size.x + size.y));
  if (along < size.x) return {frame.min.x + along, frame.min.y};
  if ((along -= size.x) < size.y) return {frame.max.x, frame.min.y + along};
  if ((along -= size.y) < size.x) return {frame.max.x - along, frame.max.y};
  return {frame.min.x, frame.max.y - (along - size.x)};
}

/// How far along the outline, as `OnTheOutline` counts, lies the point of the edge nearest to `point`.
float AlongTheOutline(const Rect& frame, Vec2 point) {
  const Vec2 size = frame.Size();
  const Vec2 p = glm::clamp(point, frame.min, frame.max);
  const float toBottom = p.y - frame.min.y, toRight = frame.max.x - p.x, toTop = frame.max.y - p.y,
              toLeft = p.x - frame.min.x;
  const float nearest = std::min({toBottom, toRight, toTop, toLeft});
  if (nearest == toBottom) return p.x - frame.min.x;
  if (nearest == toRight) return size.x + p.y - frame.min.y;
  if (nearest == toTop) return size.x + size.y + frame.max.x - p.x;
  return 2 * size.x + size.y + frame.max.y - p.y;
}

/// How many places the words may take beside the arrow: in each of the eight ways around it, the first to the right,
/// slid across that way by up to half the arrow in steps, either side.
constexpr int kWordsSlides = 8;
constexpr int kPlacesBeside = 8 * (2 * kWordsSlides + 1);

/// The words' box beside the arrow's picture, whose middle and size are given, at one of the places counted from 1: as
/// far along its way as takes it clear of the picture's box, across one side or the other, then slid across that way.
Rect WordsBeside(Vec2 middle, Vec2 arrowSize, Vec2 wordsSize, int place) {
  const int way = (place - 1) / (2 * kWordsSlides + 1) + 1;
  const int slide = (place - 1) % (2 * kWordsSlides + 1) - kWordsSlides;
  const float angle = glm::radians(45.f * static_cast<float>(way - 1));
  const Vec2 along(std::cos(angle), std::sin(angle));
  const Vec2 apart = (arrowSize + wordsSize) / 2.f + kWordsGap;
  const auto within = [](float room, float step) {
    return std::abs(step) < 1e-3f ? std::numeric_limits<float>::infinity() : room / std::abs(step);
  };
  const Vec2 across =
      Vec2(-along.y, along.x) * (arrowSize / 2.f) * static_cast<float>(slide) / static_cast<float>(kWordsSlides);
  return Rect::Around(middle + along * std::min(within(apart.x, along.x), within(apart.y, along.y)) + across,
                      wordsSize);
}

/// Whether the words may stand beside the arrow there: inside the frame, off the middle, over no building.
bool WordsMayStand(const Rect& there, const std::vector<Rect>& buildings) {
  return there.Intersection(InsideTheFrame()) == there && !there.Contains(ScreenGestureTool::MapCameraPos()) &&
         CoversNone(buildings, there);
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
    arrow.SetPosition(Lerp(arrow.Position(), Vec3(ClearPlaceOnTheFrame(hit), 0), rate));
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

Vec2 UnLockTerrainArrow::ClearPlaceOnTheFrame(Vec2 hit) {
  // The arrow's picture as it stands upright, from its point; its bob moves it and its words by up to this much more.
  constexpr float kBob = 0.2f;
  Node& arrow = GetNode();
  const Vec3 turned = arrow.Rotation(), flipped = spriteRenderer->LocalRotation();
  arrow.SetRotation(Vec3(0));
  spriteRenderer->SetLocalRotation(Vec3(0));
  const Rect picture = spriteRenderer->GetComponentInChildren<SpriteRenderer>()->WorldBounds();
  const Vec2 from = Vec2(arrow.Position());
  const Vec2 back = glm::normalize(Vec2(hideSpriteRenderer->Position()) - from);
  const Vec2 behind = Vec2(hideSpriteRenderer->Position()) - from;
  arrow.SetRotation(turned);
  spriteRenderer->SetLocalRotation(flipped);
  const Vec2 bob(kBob * Narrowing());
  const Rect upright{picture.min - from - bob, picture.max - from + bob};
  // The words behind it, where they stand unless they cover a building there.
  const Rect words = dragText->WorldBounds();
  const Vec2 wordsFromTheirPlace = words.Center() - Vec2(dragText->GetNode().Position());
  // Where it and its words would stand at a point of the frame, turned to the new land from there.
  const auto placedAt = [&](Vec2 point) {
    const Vec2 way = Vec2(tagertPostion) - point;
    const float angle = std::atan2(-way.x, way.y);
    const float cos = std::cos(angle), sin = std::sin(angle);
    const auto turn = [&](Vec2 v) { return Vec2(v.x * cos - v.y * sin, v.x * sin + v.y * cos); };
    Vec2 low(std::numeric_limits<float>::infinity()), high(-std::numeric_limits<float>::infinity());
    for (const Vec2 corner :
         {upright.min, upright.max, Vec2(upright.min.x, upright.max.y), Vec2(upright.max.x, upright.min.y)}) {
      low = glm::min(low, point + turn(corner));
      high = glm::max(high, point + turn(corner));
    }
    const Vec2 wordsPlace = point + turn(behind) + Vec2(kTextUnderArrow) * Narrowing();
    return std::tuple(Rect{low, high}, Rect::Around(wordsPlace + wordsFromTheirPlace, words.Size() + 2.f * bob),
                      point + turn(back) * kArrowMiddle * Narrowing());
  };
  const std::vector<Rect> bodies = BuildingsDrawn(), raised = BuildingsDrawn(true);
  const Rect frame = InsideTheFrame();
  const Rect view =
      Rect::Around(ScreenGestureTool::MapCameraPos(),
                   2.f * Vec2(ScreenGestureTool::CameraOrthoHalfWidth(), ScreenGestureTool::CameraOrthoHalfHeight()));
  // Better where its words find room too, behind it or beside it; else where it alone is clear.
  const auto clearAt = [&](Vec2 point, bool withWords, const std::vector<Rect>& buildings) {
    const auto [there, wordsThere, middle] = placedAt(point);
    if (there.Intersection(view) != there || !CoversNone(buildings, there)) return false;
    if (!withWords || CoversNone(buildings, wordsThere)) return true;
    return std::ranges::any_of(std::views::iota(1, kPlacesBeside + 1), [&](int place) {
      return WordsMayStand(WordsBeside(middle, there.Size(), wordsThere.Size(), place), buildings);
    });
  };
  // Along the frame either way, a step at a time, as little as takes it clear; not past half of the frame, which
  // would turn it away from where the new land lies.
  const float step = kSlideStep * Narrowing();
  const float start = AlongTheOutline(frame, hit);
  const float farthest = (frame.Width() + frame.Height()) / 2;
  // Where only it finds room, clear of the buildings up to the tops of their pictures: clear of their bodies alone, it
  // stood on the roof of a tower.
  for (const auto& [withWords, buildings] : {std::pair(true, &bodies), std::pair(false, &raised)}) {
    if (clearAt(hit, withWords, *buildings)) return hit;
    for (float slide = step; slide <= farthest; slide += step) {
      for (const float along : {start + slide, start - slide}) {
        const Vec2 point = OnTheOutline(frame, along);
        if (clearAt(point, withWords, *buildings)) return point;
      }
    }
  }
  // Where no place is clear, the one where it and its words cover the least of them up to the tops of their pictures,
  // the nearest of those, on the same quarter of the frame, which still points the way: by the ray alone, upright, the
  // arrow stood on the sign of the laboratory's ruin.
  const auto covered = [&](Vec2 point) {
    const auto [there, wordsThere, middle] = placedAt(point);
    if (there.Intersection(view) != there || wordsThere.Intersection(frame) != wordsThere)
      return std::numeric_limits<float>::infinity();
    float area = 0;
    for (const Rect& building : raised) {
      for (const Rect& drawn : {there, wordsThere}) {
        if (const Rect both = drawn.Intersection(building); !both.Empty()) area += both.Width() * both.Height();
      }
    }
    return area;
  };
  Vec2 best = hit;
  float least = covered(hit);
  for (float slide = step; slide <= farthest / 2; slide += step) {
    for (const float along : {start + slide, start - slide}) {
      const Vec2 point = OnTheOutline(frame, along);
      if (const float area = covered(point); area < least) std::tie(best, least) = std::pair(point, area);
    }
  }
  return best;
}

void UnLockTerrainArrow::PlaceWords(Vec3 underArrow) {
  // The words stand under the arrow, unless that covers a building: then beside the arrow, in the nearest of the places
  // around it where they cover none, inside the frame and off the middle. The way found last is kept while it
  // stays clear, so that the words do not hop between two places as the map moves.
  const Rect words = dragText->WorldBounds();
  const Vec2 offset = words.Center() - Vec2(underArrow);
  const std::vector<Rect> buildings = BuildingsDrawn();
  const auto coversNone = [&](const Rect& there) { return CoversNone(buildings, there); };
  if (coversNone(words)) {
    wordsWay = 0;
    return;
  }
  // The middle of the arrow's picture, without its bob.
  const Vec2 back = glm::normalize(Vec2(hideSpriteRenderer->Position() - GetNode().Position()));
  const Vec2 middle = Vec2(GetNode().Position()) + back * kArrowMiddle * Narrowing();
  const Vec2 arrowSize = spriteRenderer->GetComponentInChildren<SpriteRenderer>()->WorldBounds().Size();
  const auto place = [&](int way) { return WordsBeside(middle, arrowSize, words.Size(), way); };
  const auto clear = [&](int way) { return WordsMayStand(place(way), buildings); };
  if (wordsWay == 0 || !clear(wordsWay)) {
    wordsWay = 0;
    float nearest = 0;
    for (int way = 1; way <= kPlacesBeside; ++way) {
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
