// The timetable of the raid that opens the game: its steps, the camera, the companion and the crack in the sky.
#include "base/debug.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "game/companion/vuzi_entity.h"
#include "game/companion/vuzi_entity_info_component.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/drawing_order.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/lessons.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "resources/pool_mgr.h"
#include "resources/res_mgr.h"

namespace OpeningStory {
namespace {

using namespace NoviceGuideSystem;
using NoviceGuideSection::Defensive;
using ScreenGestureTool::kCameraDepth;
using ScreenGestureTool::MapCamera;

using namespace NoviceGuideMgr;
// The distance between the ids of successive lines, from which LetLinePass works out the next
// step.
constexpr int kStepGap = 10;

constexpr Vec3 CameraPosition_10000{1.5f, 36.33f, kCameraDepth};
constexpr Vec3 CameraPosition_10070{4.85f, 37.75f, kCameraDepth};
constexpr Vec3 CameraPosition_10090{-3, 36.33f, kCameraDepth};
constexpr Vec3 Vuzi_Position{-9.38f, 39.15f, 0};
constexpr Vec3 SpaceCrack_Position{14.25f, 42.9f, 0};
constexpr float Camera_Size_Start = 15;
constexpr float Camera_Size_End = 10;
constexpr float kLineSeconds = 2.5f;
constexpr float kPauseSeconds = 1;

Loan<MapObject> vuzi;
Handle<SkeletonAnimation> spaceCrackAnimation;
Tween cameraAnimation, glide;
std::vector<int> timerList;

// Records the timer so that End can cancel it. A timer started directly would outlive the story
// and act on a map that has been left.
void After(float seconds, Action action) {
  timerList.push_back(TimerMgr::StartOneTimerWithSecond(seconds, std::move(action), true));
}

void Glide(Vec3 view, float seconds) {
  // Two running glides would both move the camera, so the earlier one has to stop first.
  glide.Kill();
  glide = Tweens::Move(MapCamera()->GetNode(), view, seconds);
}

/// The sizes are those of a screen of 1334 x 750 or wider; a narrower one sees as far to the sides, and more above and
/// below, so that upright the raiders, the tower and the rescuers stay in view.
float Fitted(float size) {
  constexpr float kDesignAspect = static_cast<float>(Screen::kDesignWidth) / Screen::kDesignHeight;
  // An upright screen of 750 x 1334 gives 1.779 * 1.779, about 3.16, so a size of 10 becomes about
  // 31.6. At the design shape or wider the factor is 1.
  return size * std::max(1.f, kDesignAspect * Screen::Size().y / Screen::Size().x);
}

void Frame(float size) {
  MapCamera()->GetNode().SetPosition(CameraPosition_10000);
  MapCamera()->SetOrthographicSize(Fitted(size));
}

/// The lines before the alarm come and go by themselves.
void LetLinePass(int step) {
  After(kLineSeconds, [step] {
    // FinishTheGuide starts no other step, which leaves a pause before the next line. From 10010
    // on, a line takes 2.5 + 1 seconds; the chain stops after unlocking 10040.
    FinishTheGuide(step);
    After(kPauseSeconds, [next = step + kStepGap] {
      UnlockTheGuide(next);
      if (next != Defensive_10040) LetLinePass(next);
    });
  });
}

void PlaceCompanion() {
  vuzi = MapMgr::GetSelfVuzi();
  // The story goes on without a companion; later steps test for it again.
  if (!vuzi) return;
  vuzi->GetNode().SetPosition(Vuzi_Position);
  MapMgr::SetEntitySortingOrder(vuzi->LogicPoint(), *vuzi);
  vuzi->EntityTransform()->SetLocalScale({-1, 1, 1});
  vuzi->skeletonAnimation->Loop("idle_z");
}

void Begin() {
  // Clears what an earlier run left, such as timers and the crack, since returning to the map at
  // the first step begins the story anew.
  End();
  if (!DefenceDemonstration::SetUp()) {
    Debug::LogWarning("The defence map lacks what the opening story needs");
    // Skips the demonstration and goes straight to the last scripted step.
    return UnlockTheGuide(Defensive_10130);
  }
  PlaceCompanion();
  Frame(Camera_Size_Start);
  cameraAnimation = Tweens::Property(MapCamera(), &Camera::OrthographicSize, &Camera::SetOrthographicSize,
                                     Fitted(Camera_Size_End), 1.2f);
  // Forward leaves the first step, then the lines run by timer: 10020 comes 4.2 seconds after the
  // start, 10030 after 7.7 and 10040 after 11.2.
  After(0.7f, [] {
    Forward(Defensive);
    LetLinePass(Defensive_10010);
  });
}

void SendCompanionAway() {
  After(1, [] {
    if (!vuzi) return;
    vuzi->skeletonAnimation->Play("jump_z");
    vuzi->vuziInfoComponent->SetActive(false);
  });
  After(2.467f, [] {
    // Stands before the companion test so that the story advances even without one.
    Forward(Defensive);
    if (!vuzi) return;
    vuzi->SetActive(false);
    // Switched on again while the companion itself is hidden, so that it is there when End brings
    // the companion back.
    vuzi->vuziInfoComponent->SetActive(true);
  });
}

void OpenCrack() {
  const Handle<Node> crack = ResMgr::Load("NoviceGuide_SpaceCrack")->Clone(PoolMgr::PoolRoot());
  crack->SetPosition(SpaceCrack_Position);
  spaceCrackAnimation = crack->GetComponent<SkeletonAnimation>();
  spaceCrackAnimation->Play("appear");
}

void StartRaid() {
  Glide(CameraPosition_10070, 1.5f);
  After(1.2f, OpenCrack);
  // The later timers use the crack without a test: they rely on OpenCrack having run at 1.2
  // seconds, and on End cancelling them when it destroys the crack.
  After(1.7f, [] { spaceCrackAnimation->Loop("loop"); });
  // The raiders come 0.2 seconds apart: the first at 3 seconds, the third at 3.4.
  for (int i = 0; i < DefenceDemonstration::kEnemyCount; ++i) After(3 + 0.2f * i, DefenceDemonstration::BringEnemy);
  After(4, [] { Glide(CameraPosition_10000, 3); });
  After(4.7f, [] { spaceCrackAnimation->Play("disappear"); });
  After(5.1f, [] { spaceCrackAnimation->SetActive(false); });
}

void StartRescue() {
  Glide(CameraPosition_10090, 1.5f);
  // They set out shortly before the glide of 1.5 seconds ends.
  After(1.3f, DefenceDemonstration::BringReinforcements);
}

void SayFarewell() {
  DefenceDemonstration::WithdrawReinforcements();
  // Forward finishes the farewell step and starts its successor, which ends at 4 seconds; the last
  // step follows at 5.
  After(2, [] { Forward(Defensive); });
  After(4, [] { FinishTheGuide(Defensive_10120); });
  After(4 + kPauseSeconds, [] { UnlockTheGuide(Defensive_10130); });
}

}  // namespace

void Resume() {
  if (IsCompleted(Defensive)) return;
  if (IsLocked(Defensive)) UnlockTheSection(Defensive);
  // The first step replays the whole opening. A later one gets just its view and overlay, because
  // OnStepUnlocked is not called again and its timed scene does not restart.
  if (CurrentStep(Defensive) == Defensive_10000) return Begin();
  Frame(Camera_Size_End);
  ShowTheGuide(CurrentStep(Defensive));
}

// Starts the timed scene that belongs to a step; steps not named here have none.
void OnStepUnlocked(int step) {
  if (step == Defensive_10050) SendCompanionAway();
  if (step == Defensive_10070) StartRaid();
  if (step == Defensive_10090) StartRescue();
  if (step == Defensive_10110) SayFarewell();
}

// Also called when no story is running, for instance at logout, so each part copes with having
// nothing to undo.
void End() {
  if (const Loan<MapObject> companion = std::exchange(vuzi, nullptr)) {
    companion->SetActive(true);
    companion->vuziInfoComponent->SetActive(true);
    // Undoes the mirroring from PlaceCompanion.
    companion->EntityTransform()->SetLocalScale(1);
  }
  if (cameraAnimation) MapCamera()->SetOrthographicSize(Fitted(Camera_Size_Start));
  cameraAnimation.Kill();
  glide.Kill();
  if (spaceCrackAnimation) std::exchange(spaceCrackAnimation, nullptr)->GetNode().Destroy();
  DefenceDemonstration::End();
  for (const int timer : std::exchange(timerList, {})) TimerMgr::CloseIfOpen(timer);
}

}  // namespace OpeningStory
