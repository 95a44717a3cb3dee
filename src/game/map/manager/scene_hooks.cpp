// The hooks of each kind of map: its camera, its screens, and the features that run on it.
#include "battle/fight_camera.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "framework/timer_mgr.h"
#include "game/account/qv_native_bridge.h"
#include "game/account/settings/setting_model.h"
#include "game/activities/novice_benefits_model.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/chapters/attack_ui_ctrl.h"
#include "game/chapters/chapter_model.h"
#include "game/common/com_util/fighting_scene.h"
#include "game/companion/vuzi_entity.h"
#include "game/companion/vuzi_model.h"
#include "game/creatures/collecting.h"
#include "game/creatures/sleeping.h"
#include "game/defence/defence_seal_locks.h"
#include "game/defence/defence_terrain.h"
#include "game/defence/obstacles.h"
#include "game/hud/land/fight_seallock_tip_component.h"
#include "game/hud/land/seallock_tip_component.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/hud/screens/visit_others_ui_ctrl.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/input/sky_effect.h"
#include "game/map/land/seal_locks.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/load_hooks.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/map/view/map_object.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/be_attacked_show_model.h"
#include "game/tutorial/novice_guide_system.h"
#include "game/weather/water_bw.h"
#include "game/weather/water_ripple_mgr.h"
#include "tables/object_ids.h"
#include "tables/rows/chapters.h"

namespace MapMgr {
namespace {

// Half the height of the view.
constexpr float kLeastZoom = 5;
constexpr float kGreatestZoom = 18;
constexpr float kVisitZoom = 9;
constexpr float kPveZoom = 10.5f;
constexpr float kPvpZoom = 13;
constexpr float kDesignAspect = static_cast<float>(Screen::kDesignWidth) / Screen::kDesignHeight;

const Rect kCampView = Rect::FromSize({-50, 3}, {100, 50});
constexpr Point kVisitedCampHome{11, 11};
constexpr float kIncludeKeepSeconds = 0.2f;
constexpr float kObstacleDelaySeconds = 1;

void Frame(const Rect& view, Vec2 centre, float zoom) {
  ScreenGestureTool::Init(kLeastZoom, view, kGreatestZoom);
  ScreenGestureTool::ScaleCameraInstant(zoom);
  ScreenGestureTool::MoveCameraInstant({centre, ScreenGestureTool::kCameraDepth});
}

/// A fight's zoom is the half height of a view on the widest screen; a narrower screen sees as far to the sides, and
/// more above and below, so that a defence at the side of the keep is not cut off.
float FightZoom(float zoom) {
  const float aspect = Screen::Size().x / Screen::Size().y;
  return std::min(zoom * std::max(1.f, kDesignAspect / aspect), FightCamera::kGreatestZoom);
}

/// The keep's place, moved across on a window too narrow to show the defence from there, so that the ground that its
/// buildings stand on lies whole in view as far as it fits, and in the middle when it does not: upright the first
/// training fight's tower stood past the right edge. A wide window opens on the keep.
Vec2 FightCentre(const Rect& view, Vec2 keep) {
  // The buildings keep this share of half the view clear of its sides.
  constexpr float kMarginShare = 0.05f;
  if (Screen::Size().x / Screen::Size().y >= kDesignAspect) return keep;
  float least = keep.x, most = keep.x;
  const float halfCell = LandTile().IsoWidth() / 2;
  for (const Loan<MapObject>& object : ObjectsOf(GroundEntityMapObjectDict())) {
    // Those of the player's own maps are parked outside the battle's range.
    if (!KeepsAttackersAway(*object) || !view.Contains(Vec2(object->GetNode().Position()))) continue;
    for (const Point cell : FootprintOf(*object)) {
      least = std::min(least, GetPointCenterPosition(cell).x - halfCell);
      most = std::max(most, GetPointCenterPosition(cell).x + halfCell);
    }
  }
  const float reach = (1 - kMarginShare) * ScreenGestureTool::CameraOrthoHalfWidth();
  if (most - least > 2 * reach) return {(least + most) / 2, keep.y};
  return {std::clamp(keep.x, most - reach, least + reach), keep.y};
}

/// The server allows a deployment only where a tap can reach, so a battle's view is never wider than the widest one.
void FrameFight(const Rect& view, Vec2 keep, float zoom) {
  ScreenGestureTool::Init(kLeastZoom, view, FightCamera::kGreatestZoom, FightCamera::kWidestHalfWidth);
  ScreenGestureTool::ScaleCameraInstant(FightZoom(zoom));
  ScreenGestureTool::MoveCameraInstant({FightCentre(view, keep), ScreenGestureTool::kCameraDepth});
}

/// Of the current map's keep; of its middle if it has none.
Vec2 KeepPosition() {
  const Loan<MapObject> keep = curLoad->GetMapObjectByObjectType(ObjectKind::kBaseCamp);
  return keep ? Vec2(keep->GetNode().Position()) : GetCureViewRect().Center();
}

void FinishOwnMapConnection() {
  firstLoadDefMapEditSceneMap = firstLoadBaseCampMap = false;
  if (GameMgr::LastGameState() == GameState::FightingScene) ComUtil::QuitTheFightingSceneCompleted();
  if (GameMgr::LastGameState() == GameState::ChapterScene) UIMgr::ShowUI<AttackUICtrl>(AttackUIType::PVE);
}

void FinishVisitConnection(Vec2 centre) {
  Frame(kCampView, centre, kVisitZoom);
  firstLoadVisitOtherBaseCampMap = firstLoadVisitOtherDefSceneMap = false;
  UIMgr::ShowUI<VisitOthersUICtrl>();
}

}  // namespace

void MapLoad_ConnectionMapMgrFinish_BaseCampScene() {
  SettingModel::MapInfoSetting(Vec3(0), kLeastZoom, kCampView, kGreatestZoom, 0);
  UIMgr::ShowUI<BaseCampUICtrl>();
  baseCampDBCanTiming = true;
  FinishOwnMapConnection();
}

void MapLoad_MapEnable_Finish_BaseCmap() {
  if (baseCampLoad->isFirstEnable) InitializeSleepMgr();
  QVNativeBridge::RestorePurchase();
  InitializeCollectionRelated();
  EnableSleepMgr();
  CreateVuziEntity();
  SeallockRefreshAutoUnlock();
  WaterRippleMgr::StartWaterRipple();
  if (!BattleModel::CheckUncompletedCombat()) NoviceBenefitsModel::CheckNoviceBenfit();
}

void BaseCampMapLoad_MapClear() {
  UIMgr::HideUI<BaseCampUICtrl>();
  ClearCollectionRelated_SwitchScenes();
  WaterRippleMgr::ClearAnimation();
}

void BaseCampMapLoad_MapRecycle() {
  SeallockTipComponent::ClearAllSeallockTipComponent();
  WaterBW::RecycleBW();
  ClearCoollectionRelated_Reload();
}

void MapLoad_ConnectionMapMgrFinish_DefScene() {
  UIMgr::ShowUI<DefensiveSceneUICtrl>();
  FinishOwnMapConnection();
}

void MapLoad_MapEnable_Finish_DefScene() {
  CreateVuziEntity();
  ShowBeAttackedFire();
  if (NoviceGuideSystem::IsCompleted(NoviceGuideSection::RepairTower)) {
    TimerMgr::StartOneTimerWithSecond(kObstacleDelaySeconds, [] { CheckOutPutRegenerateObstacle(); }, true);
  }
  if (!NoviceGuideSystem::IsCompleted(NoviceGuideSection::Defensive)) return;

  FrameDefenceMap();
  BeAttackedShowModel::CheckNoviceBenfit();
}

void FrameDefenceMap() {
  ScreenGestureTool::defFightMapOldRect = defFightMapNowRect = CheckMapSizeBySeallock();
  SettingModel::MapInfoSetting(Vec3(0), kLeastZoom, defFightMapNowRect, kGreatestZoom, 0);
  SkyEffect::Init();
  SkyEffect::CreateCloudAndMove();
}

void DefSceneMapLoad_MapClear() { UIMgr::HideUI<DefensiveSceneUICtrl>(); }

void DefSceneMapLoad_MapRecycle() { FightSeallockTipComponent::ClearAllSeallockTipComponent(); }

void MapLoad_ConnectionMapMgrFinish_ChapterScene() {
  Frame(GetCureViewRect(), ChapterModel::ChapterCameraPos(), kGreatestZoom);
  firstLoadChapterMap = false;
  chapterDBCanTiming = true;
  ChapterModel::SetState(ChapterState::CountDown);
}

void MapLoad_MapEnable_Finish_Chapter() { InitializeCollectionRelated(); }

void ChapterMapLoad_MapRecycle() {
  if (Time::Scale() == 0) Time::SetScale(1);
}

void MapLoad_ConnectionMapMgrFinish_FightScene() {
  if (FightingSceneModel::Current().fightingType == BattleType::PVE) {
    FrameFight(GetCureViewRect(), KeepPosition(), kPveZoom);
  } else {
    FrameFight(CheckFightSceneMapSize(), KeepPosition(), kPvpZoom);
    // The battle's own keep: that of the player's defence map is parked far out of sight.
    if (const Loan<MapObject> keep = curLoad->GetMapObjectByObjectType(ObjectKind::kBaseCamp)) {
      ScreenGestureTool::MoveCameraToIncludePosition(keep->GetNode(), kIncludeKeepSeconds);
    }
  }
  firstLoadFightingSceneMap = false;
}

void MapLoad_MapEnable_Finish_Fight() {
  ComUtil::EnterTheFightingScene();
  const BattleType type = FightingSceneModel::Current().fightingType;
  const bool playersMap = type == BattleType::Display || type == BattleType::Fencing || type == BattleType::Match ||
                          type == BattleType::Revenge;
  if (playersMap && BattleSystem::CurrentProgress() == BattleProgress::Reconnoiter) CreateVuziEntity();
}

void MapLoad_ConnectionMapMgrFinish_VisitOtherBaseCampScene() {
  FinishVisitConnection(LandTile().Coordinate2WorldPosition(kVisitedCampHome));
}

void MapLoad_ConnectionMapMgrFinish_VisitOtherFightScene() { FinishVisitConnection(KeepPosition()); }

void MapLoad_MapEnable_Finish_VisitOtherBaseCamp() {
  CreateVuziEntity();
  VuziModel::CheckVisitOtherGetAP();
}

void MapLoad_MapEnable_Finish_VisitOtherFightDef() { MapLoad_MapEnable_Finish_VisitOtherBaseCamp(); }

Rect GetCureViewRect() {
  constexpr float kSideCells = 8;
  constexpr float kTopCells = 16;
  constexpr float kBottom = -7;
  const Vec2 cells(curLoad->Width(), curLoad->Height());
  const Vec2 cell{LandTile().IsoWidth(), LandTile().IsoHeight()};
  const Vec2 size = cell * Vec2(cells.x + cells.y + kSideCells, 2 * cells.y + kTopCells) / 2.f;
  return Rect::FromSize({cell.x * (cells.x - cells.y) / 4 - size.x / 2, kBottom}, size);
}

Rect CheckFightSceneMapSize() {
  std::optional<Rect> land;
  for (const Ref<MapGrid>& grid : *fightLoad->cacheMapGrids) {
    if (!grid->land || grid->State() == MapGridState::Locked) continue;
    const Vec2 position = grid->land->GetNode().LocalPosition();
    land = land ? land->Union({position, position}) : Rect{position, position};
  }
  if (!land) return {};
  return {land->min - FightCamera::kMarginBelow, land->max + FightCamera::kMarginAbove};
}

}  // namespace MapMgr
