// The first repair: one arrow leads from the base camp to the ruined tower, its menu and its repair button.
#include "base/strings.h"
#include "engine/canvas/button.h"
#include "engine/render/camera.h"
#include "framework/com_util/layers.h"
#include "game/app/game_mgr.h"
#include "game/collection/museum_model.h"
#include "game/defence/ruins.h"
#include "game/effects/tutorial_arrow.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/lessons.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "tables/table_data_mgr.h"

namespace {

using namespace NoviceGuideSystem;
using NoviceGuideSection::RepairTower;

enum Step { kGoToDefence = 13000, kTapRuin = 13010, kRepaired = 13030, kDiscovered = 13040, kAnnounced = 13050 };

constexpr int kTowerType = 4101;
constexpr Point kRuinCell{26, 22};
constexpr Vec3 kViewOfRuin{2.899f, 37.8f, ScreenGestureTool::kCameraDepth};
constexpr float kZoom = 9.25f;
/// How far from the middle of the view the ruin may stand, as a share of half the view's width.
constexpr float kMiddleShare = 0.5f;
constexpr float kGlideSeconds = 0.2f;
constexpr float kScaleOnMap = 2;
constexpr float kScaleOnCanvas = 70;
constexpr char kAnnouncement[] = "DefenItemUnlockUI";

Loan<TutorialArrow> repairTowerArrow;

void RepairTowerTutorialTip(Node& target, Vec3 position, float scale, std::string_view layer) {
  if (!repairTowerArrow) repairTowerArrow = PoolMgr_TutorialArrow.GetTutorialArrow();
  repairTowerArrow->GetNode().SetParent(target);
  repairTowerArrow->SetActive(true);
  repairTowerArrow->Init(position, layer);
  repairTowerArrow->GetNode().SetLocalScale(scale);
  repairTowerArrow->SetSkeletonLayerInit(ComUtil::SL_Guide, 0);
}

void PointAt(const Button& button) {
  Node& node = button.GetNode();
  const Rect area = button.GetRect().LocalRect();
  RepairTowerTutorialTip(node, Vec3(0), kScaleOnCanvas, ComUtil::L_UI);
  repairTowerArrow->GetNode().SetLocalPosition({area.Center().x, area.max.y, 0});
  // What opens over the button covers the repairTowerArrow too.
  const Handle<Canvas> canvas = node.GetComponentInParent<UIBase>()->UICanvas();
  repairTowerArrow->SetSkeletonLayerInit(canvas->SortingLayer(), canvas->SortingOrder() + 1);
}

void PointAtRuin() {
  const Loan<MapObject> ruin = MapMgr::GetRuinsEntity(NoviceGuideMgr::RepairTowerDefId(), kRuinCell.x, kRuinCell.y);
  // Without the ruin nothing could end the lesson, and the buttons would stay hidden.
  if (!ruin) return UnlockTheGuide(kRepaired);
  RepairTowerTutorialTip(ruin->GetNode(), ruin->LogicPosition(), kScaleOnMap, "Default");
}

/// The view that shows the ruin beside the keep, moved across on a narrow screen until the ruin stands in the middle
/// half of its width, its base and sign whole.
Vec3 ViewOfRuin() {
  Vec3 view = kViewOfRuin;
  const Loan<MapObject> ruin = MapMgr::GetRuinsEntity(NoviceGuideMgr::RepairTowerDefId(), kRuinCell.x, kRuinCell.y);
  if (!ruin) return view;
  const float reach = kMiddleShare * ScreenGestureTool::CameraOrthoHalfWidth();
  view.x = std::clamp(view.x, ruin->LogicPosition().x - reach, ruin->LogicPosition().x + reach);
  return view;
}

void CheckInBaseCamp() {
  if (!NoviceGuideMgr::CanRepairTowerTutorial()) return;
  if (IsLocked(RepairTower)) {
    UnlockTheSection(RepairTower);
    NoviceGuideMgr::PutLotteryHintAside();
    return UIMgr::HideAllUIKeepBottom();
  }
  const int step = CurrentStep(RepairTower);
  if ((step != kGoToDefence && step != kDiscovered && step != kAnnounced) || UIMgr::GetUI(kAnnouncement)) return;
  UIMgr::HideAllUIKeepBottom();
  UnlockTheGuide(kGoToDefence);
  if (const auto hud = BaseCampUICtrl::Instance()) PointAt(*hud->view->defensiveEntranceButton);
}

void CheckOnDefenceMap() {
  if (!IsRunning(RepairTower)) return;
  if (CurrentStep(RepairTower) >= kRepaired) return FinishTheSection(RepairTower);
  if (const auto hud = UIMgr::GetUI<DefensiveSceneUICtrl>()) hud->GuideHideUI();
  HideTheGuide(kGoToDefence);
  UnlockTheGuide(kTapRuin);
  ScreenGestureTool::MapCamera()->SetOrthographicSize(kZoom);
  // The arrow waits until the ruin is in view.
  ScreenGestureTool::MoveCamera(ViewOfRuin(), kGlideSeconds, PointAtRuin);
}

void OnGuideFinished() {
  const int step = CurrentStep(RepairTower);
  if (step != kRepaired && step != NoviceGuideSectionData::kOver) return;
  PoolMgr_TutorialArrow.RecycleOne(std::exchange(repairTowerArrow, nullptr));
  if (const auto hud = UIMgr::GetUI<DefensiveSceneUICtrl>()) hud->GuideShowUI();
}

void OnScreenHidden(UIBase& screen) {
  if (screen.Name() == kAnnouncement) NoviceGuideMgr::CheckRepairTowerTutorial();
}

}  // namespace

void RepairLesson::Listen() {
  Event_OnGuideFinished.Add(&OnGuideFinished);
  UIMgr::Event_UIHide.Add(&OnScreenHidden);
}

bool NoviceGuideMgr::CanRepairTowerTutorial() {
  if (IsCompleted(RepairTower)) return false;
  const auto granted = MuseumModel::GetMappingLevelByTypeForDefensive(kTowerType);
  return granted && granted->level > 0;
}

int NoviceGuideMgr::RepairTowerDefId() {
  const auto step = GetGuide(kGoToDefence);
  return step ? Strings::Parse<int>(Strings::Split(step->row->extraData, '_').back()).value_or(0) : 0;
}

void NoviceGuideMgr::CheckRepairTowerTutorial() {
  if (GameMgr::GetGameState() == GameState::MainScene) CheckInBaseCamp();
  if (GameMgr::GetGameState() == GameState::FightDefMap) CheckOnDefenceMap();
}

void NoviceGuideMgr::RepairTowerForClickRuin(Handle<Button> button) {
  HideTheGuide(kTapRuin);
  PointAt(*button);
}

void NoviceGuideMgr::RepairTowerForClickRepairRuinUI(Handle<Button> button) { PointAt(*button); }
