// The timetable of the raid that opens the game: its steps, the camera, the companion and the crack in the sky.
#include "base/debug.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "game/companion/vuzi_entity.h"
#include "game/companion/vuzi_entity_info_component.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/drawing_order.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/lessons.h"
#include "game/tutorial/novice_guide_system.h"
#include "resources/pool_mgr.h"
#include "resources/res_mgr.h"

namespace OpeningStory {
namespace {

using namespace NoviceGuideSystem;
using GuideSection::kDefensive;
using ScreenGestureTool::kCameraDepth;
using ScreenGestureTool::MapCamera;

enum Step {
  kOpening = 10000,
  kGreeting = 10010,
  kAlarm = 10040,
  kCompanionLeaves = 10050,
  kRaid = 10070,
  kRescue = 10090,
  kWithdrawal = 10110,
  kFarewell = 10120,
  kWayHome = 10130,
};
constexpr int kStepGap = 10;

constexpr Vec3 kViewOfKeep{1.5f, 36.33f, kCameraDepth};
constexpr Vec3 kViewOfCrack{4.85f, 37.75f, kCameraDepth};
constexpr Vec3 kViewOfRescue{-3, 36.33f, kCameraDepth};
constexpr Vec3 kCompanionPosition{-9.38f, 39.15f, 0};
constexpr Vec3 kCrackPosition{14.25f, 42.9f, 0};
constexpr float kFarZoom = 15;
constexpr float kNearZoom = 10;
constexpr float kLineSeconds = 2.5f;
constexpr float kPauseSeconds = 1;

Loan<MapObject> vuzi;
Handle<SkeletonAnimation> spaceCrack;
Tween zoom, glide;
std::vector<int> timerList;

void After(float seconds, Action action) {
  timerList.push_back(TimerMgr::StartOneTimerWithSecond(seconds, std::move(action), true));
}

void Glide(Vec3 view, float seconds) {
  glide.Kill();
  glide = Tweens::Move(MapCamera()->GetNode(), view, seconds);
}

void Frame(float size) {
  MapCamera()->GetNode().SetPosition(kViewOfKeep);
  MapCamera()->SetOrthographicSize(size);
}

/// The lines before the alarm come and go by themselves.
void LetLinePass(int step) {
  After(kLineSeconds, [step] {
    FinishTheGuide(step);
    After(kPauseSeconds, [next = step + kStepGap] {
      UnlockTheGuide(next);
      if (next != kAlarm) LetLinePass(next);
    });
  });
}

void PlaceCompanion() {
  vuzi = MapMgr::GetSelfVuzi();
  if (!vuzi) return;
  vuzi->GetNode().SetPosition(kCompanionPosition);
  MapMgr::SetEntitySortingOrder(vuzi->LogicPoint(), *vuzi);
  vuzi->EntityTransform()->SetLocalScale({-1, 1, 1});
  vuzi->skeletonAnimation->Loop("idle_z");
}

void Begin() {
  End();
  if (!DefenceDemonstration::SetUp()) {
    Debug::LogWarning("The defence map lacks what the opening story needs");
    return UnlockTheGuide(kWayHome);
  }
  PlaceCompanion();
  Frame(kFarZoom);
  zoom = Tweens::Property(MapCamera(), &Camera::OrthographicSize, &Camera::SetOrthographicSize, kNearZoom, 1.2f);
  After(0.7f, [] {
    Forward(kDefensive);
    LetLinePass(kGreeting);
  });
}

void SendCompanionAway() {
  After(1, [] {
    if (!vuzi) return;
    vuzi->skeletonAnimation->Play("jump_z");
    vuzi->vuziInfoComponent->SetActive(false);
  });
  After(2.467f, [] {
    Forward(kDefensive);
    if (!vuzi) return;
    vuzi->SetActive(false);
    vuzi->vuziInfoComponent->SetActive(true);
  });
}

void OpenCrack() {
  const Handle<Node> crack = ResMgr::Load("NoviceGuide_SpaceCrack")->Clone(PoolMgr::PoolRoot());
  crack->SetPosition(kCrackPosition);
  spaceCrack = crack->GetComponent<SkeletonAnimation>();
  spaceCrack->Play("appear");
}

void StartRaid() {
  Glide(kViewOfCrack, 1.5f);
  After(1.2f, OpenCrack);
  After(1.7f, [] { spaceCrack->Loop("loop"); });
  for (int i = 0; i < DefenceDemonstration::kEnemyCount; ++i) After(3 + 0.2f * i, DefenceDemonstration::BringEnemy);
  After(4, [] { Glide(kViewOfKeep, 3); });
  After(4.7f, [] { spaceCrack->Play("disappear"); });
  After(5.1f, [] { spaceCrack->SetActive(false); });
}

void StartRescue() {
  Glide(kViewOfRescue, 1.5f);
  After(1.3f, DefenceDemonstration::BringReinforcements);
}

void SayFarewell() {
  DefenceDemonstration::WithdrawReinforcements();
  After(2, [] { Forward(kDefensive); });
  After(4, [] { FinishTheGuide(kFarewell); });
  After(4 + kPauseSeconds, [] { UnlockTheGuide(kWayHome); });
}

}  // namespace

void Resume() {
  if (IsCompleted(kDefensive)) return;
  if (IsLocked(kDefensive)) UnlockTheSection(kDefensive);
  if (CurrentStep(kDefensive) == kOpening) return Begin();
  Frame(kNearZoom);
  ShowTheGuide(CurrentStep(kDefensive));
}

void OnStepUnlocked(int step) {
  if (step == kCompanionLeaves) SendCompanionAway();
  if (step == kRaid) StartRaid();
  if (step == kRescue) StartRescue();
  if (step == kWithdrawal) SayFarewell();
}

void End() {
  if (const Loan<MapObject> companion = std::exchange(vuzi, nullptr)) {
    companion->SetActive(true);
    companion->vuziInfoComponent->SetActive(true);
    companion->EntityTransform()->SetLocalScale(1);
  }
  if (zoom) MapCamera()->SetOrthographicSize(kFarZoom);
  zoom.Kill();
  glide.Kill();
  if (spaceCrack) std::exchange(spaceCrack, nullptr)->GetNode().Destroy();
  DefenceDemonstration::End();
  for (const int timer : std::exchange(timerList, {})) TimerMgr::CloseIfOpen(timer);
}

}  // namespace OpeningStory
