#include "game/map/view/pool_mgr_object_tip.h"

#include <set>

#include "base/debug.h"
#include "base/json.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/layers.h"
#include "framework/com_util/layers.h"
#include "framework/player_profile.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/effects/vfx_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/object_kinds.h"
#include "game/map/view/map_object.h"
#include "game/map/view/map_object_widgets.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tasks/task_data.h"
#include "game/tutorial/novice_guide_system.h"
#include "resources/view_pool.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"

namespace PoolMgr_ObjectTip {
namespace {

using Tips = std::vector<Loan<ObjectTip>>;

constexpr TextId kFestivalText = 201000002;
constexpr TextId kTapText = 221000005;
constexpr TextId kHarvestText = 221000012;
constexpr TextId kNewObjectText = 221000013;
constexpr TextId kGreetingText = 221000014;
constexpr TextId kDefenceTapText = 221000016;

constexpr int MAJOR_FESTIVALS_PORTAL = 999999;
constexpr int kIslandChain = 1;
constexpr int kFirstIslandTask = 1001;
/// The one row serves both.
constexpr GameConst kBeginnerLevelLimit = GameConst::kChapterGoldLimit;
constexpr Vec3 kAboveButton{0, 80, 0};

constexpr int kStays = 0;
constexpr int kBrief = 5;
constexpr int kLong = 30;

struct Hint {
  bool beginnersOnly = false;
  bool once = false;  ///< Not for an object whose tip counts as shown.
  int seconds = kStays;
};
/// By `showArrow` and by `harvestTip`, from 1.
constexpr Hint kTapHints[] = {{}, {.once = true}, {true, true, kBrief}, {true, true}};
constexpr Hint kHarvestHints[] = {{false, true, kBrief}, {}, {true, false, kBrief}, {true}, {.seconds = kLong},
                                  {true, false, kLong}};

ViewPool<ObjectTip> objectTipPool{"ObjectTip", PoolMgr::ObjectCanvas, {.beforeOne = &ObjectTip::ClearHideTimer}};
Tips dragTip;
Tips groundTip;
Tips uiTip;
std::set<int> shownTips;
/// The click hint of the last box, blind or a beginner's, that showed one. Boxes bought one after another stand on
/// neighbouring cells, where their bubbles would cover each other, so only the newest keeps its hint.
Loan<ObjectTip> blindBoxHint;

bool InState(GameState state) { return GameMgr::GetGameState() == state; }

/// A tip may last have been on a screen, so its layers are set each time.
Loan<ObjectTip> Lend(Tips& list, std::string_view layer, std::string_view sortingLayer, int sortingOrder) {
  const Loan<ObjectTip> tip = objectTipPool.Get();
  tip->GetNode().SetLayerRecursively(Layers::FromName(layer));
  tip->GetComponent<Canvas>()->SetSortingLayer(sortingLayer);
  tip->GetComponent<Canvas>()->SetSortingOrder(sortingOrder);
  std::erase(list, nullptr);
  return list.emplace_back(tip);
}

Loan<ObjectTip> LendOnMap(Tips& list, const Handle<Node>& parent) {
  const Loan<ObjectTip> tip = Lend(list, ComUtil::L_UI_INGAME, ComUtil::SL_FloatingCanvas, 0);
  return MapObjectWidgets::Attach(tip, parent, MapObjectWidgets::kPixelScale);
}

void RecycleAll(Tips& list) {
  for (const Loan<ObjectTip>& tip : std::exchange(list, {})) objectTipPool.RecycleOne(tip);
}

/// A shown tip, other than this one, whose bubble overlaps its own.
Loan<ObjectTip> Met(const ObjectTip& tip) {
  const Rect own = tip.RestingRect();
  const auto met = std::ranges::find_if(groundTip, [&](const Loan<ObjectTip>& shown) {
    return shown && shown.Get() != &tip && shown->GetNode().ActiveInHierarchy() && shown->RestingRect().Overlaps(own);
  });
  return met == groundTip.end() ? nullptr : *met;
}

/// A shown tip that says what this one says and that it would meet as the two bob. One that stays is no echo of one
/// that fades, or the place would soon say nothing.
Loan<ObjectTip> Echo(const ObjectTip& tip, bool fades) {
  const Rect own = tip.BobbingRect();
  const auto met = std::ranges::find_if(groundTip, [&](const Loan<ObjectTip>& shown) {
    return shown && shown.Get() != &tip && shown->GetNode().ActiveInHierarchy() && shown->Text() == tip.Text() &&
           (!fades || shown->Fades()) && shown->BobbingRect().Overlaps(own);
  });
  return met == groundTip.end() ? nullptr : *met;
}

/// Objects on neighbouring cells would hang their bubbles over each other: the one shown last rises above those that
/// it meets. Where the two say the same, as the flowers of one bed do, a cluster of like bubbles would say it again and
/// again, so the newest says it for them all.
void StandClear(ObjectTip& tip, bool fades) {
  constexpr int kMostLifts = 4;
  for (Loan<ObjectTip> echo = Echo(tip, fades); echo; echo = Echo(tip, fades)) HideMapobjectTip(echo);
  for (int lift = 0; lift < kMostLifts; ++lift) {
    const Loan<ObjectTip> met = Met(tip);
    if (!met) return;
    tip.RiseAbove(met->RestingRect());
  }
}

void Show(MapObject& object, TextId text, SenceTipEnum kind, int seconds) {
  if (!object.GetObjectTip()) object.SetObjectTip(GetMapobjectTip(object.topTransform));
  ObjectTip& tip = *object.GetObjectTip();
  tip.ShowTip(object, text, kind);
  // The objects that a merge makes come into sight a moment after their tips are shown, all at the merge's cell, and
  // only there do their bubbles meet.
  tip.WhenInSight([&tip, fades = seconds != kStays] { StandClear(tip, fades); });
  if (seconds != kStays) tip.HideAfterDelay(seconds);
}

void Introduce(MapObject& object, TextId text) {
  Show(object, text, SenceTipEnum::Text, kBrief);
  VFXMgr::PlayAppearLighting(object);
}

/// A missing row is logged, and lets nothing pass.
bool IsBelow(int value, GameConst limit) {
  const auto row = TableDataMgr::GetSingleConstValueTableData(static_cast<int>(limit));
  return row && value < ConstValue(limit);
}

/// Whether the hint is shown.
bool ShowHint(MapObject& object, const Hint& hint, TextId text) {
  if (hint.beginnersOnly && !IsBelow(PlayerModel::GameData().Level(), kBeginnerLevelLimit)) return false;
  if (hint.once && AlreadyObjectTip(object.Data()->Id())) return false;
  Show(object, InState(GameState::FightDefMap) ? kDefenceTapText : text, SenceTipEnum::TextAndIcon, hint.seconds);
  return true;
}

void KeepOneBlindBoxHint(const Loan<ObjectTip>& hint) {
  if (blindBoxHint && !(blindBoxHint == hint)) HideMapobjectTip(blindBoxHint);
  blindBoxHint = hint;
}

void ClickRelated(MapObject& object) {
  const MapObjectGameData& data = *object.Data();
  const bool defence = InState(GameState::FightDefMap);
  if (!data.CanClick()) return;
  if (defence && !NoviceGuideSystem::IsCompleted(NoviceGuideSection::Defensive)) return;

  const int passes = PlayerProfile::LoadKeyBlindBoxTip();
  if (data.IsBlindBox() && !IsBelow(passes, GameConst::kBlindBoxTipLimit)) return;
  PlayerProfile::SaveKeyBlindBoxTip(passes + 1);

  const int mode = data.clickOutputdata->showArrow;
  if (mode < 1 || mode > std::ssize(kTapHints)) return;
  Hint hint = kTapHints[mode - 1];
  if (mode == 1 && (defence || AlreadyObjectTip(data.Id()))) hint.seconds = kBrief;
  if (defence) hint.once = false;
  const bool box = data.IsBlindBox() || data.IsOfType(ObjectKind::kRewardChest);
  if (ShowHint(object, hint, kTapText) && box) KeepOneBlindBoxHint(Loan<ObjectTip>(object.GetObjectTip()));
}

void HarvestRelated(MapObject& object) {
  const Ref<TaskData>* task = BaseCampTaskModel::TaskDataDict().Find(kIslandChain);
  if (!task || (*task)->id < kFirstIslandTask) return;
  const int mode = object.Data()->harvestTableData->harvestTip;
  if (mode >= 1 && mode <= std::ssize(kHarvestHints)) ShowHint(object, kHarvestHints[mode - 1], kHarvestText);
}

void ShowGroundTip(MapObject& object) {
  if (object.Data()->Id() == MAJOR_FESTIVALS_PORTAL) {
    Show(object, kFestivalText, SenceTipEnum::Text, kStays);
  } else if (object.Data()->CanClick()) {
    ClickRelated(object);
  } else if (object.Data()->CanHarvest()) {
    HarvestRelated(object);
  }
}

}  // namespace

void InitObjectTipDic() {
  const auto record = TryFromJson<OrderedMap<int, int>>(PlayerProfile::LoadKeyObjectTip());
  if (!record) return;
  shownTips.clear();
  for (const auto& [id, count] : *record) {
    if (count > 0) shownTips.insert(id);
  }
}

bool AlreadyObjectTip(int id) { return shownTips.contains(id); }

void ShowMapObjectTip(Handle<MapObject> mapObject) {
  const bool inCamp = InState(GameState::MainScene);
  const Ref<MapObjectGameData> data = mapObject->Data();
  if (!data || !(inCamp || InState(GameState::ChapterScene) || InState(GameState::FightDefMap))) return;

  if (mapObject->IsPurified() && !data->IsFloatingObject()) return ShowGroundTip(*mapObject);
  if (!inCamp) return;
  if (!data->IsMonster()) return ClickRelated(*mapObject);
  if (!AlreadyObjectTip(data->Id())) Introduce(*mapObject, kGreetingText);
}

void ShowNewMapObjectTip(Handle<MapObject> mapObject) {
  HideMapobjectTip(mapObject->GetObjectTip());  // two bubbles would cover each other
  Introduce(*mapObject, kNewObjectText);
}

Loan<ObjectTip> GetMapobjectTip(Handle<Node> parent) { return LendOnMap(groundTip, parent); }

void HideMapobjectTip(Handle<ObjectTip> tip) {
  if (tip && std::erase(groundTip, Loan<ObjectTip>(tip)) > 0) objectTipPool.RecycleOne(tip);
}

void HideAllMapobjectTip() { RecycleAll(groundTip); }

std::vector<Loan<ObjectTip>> ShownMapobjectTips() {
  std::vector<Loan<ObjectTip>> shown;
  for (const Loan<ObjectTip>& tip : groundTip) {
    if (tip && tip->GetNode().ActiveInHierarchy()) shown.push_back(tip);
  }
  return shown;
}

Loan<ObjectTip> GetDragTip(Handle<Node> parent) { return LendOnMap(dragTip, parent); }

void RecycleAllDragTip() { RecycleAll(dragTip); }

Loan<ObjectTip> GetLotteryStoreTip(Handle<Node> parent, std::string_view sortingLayer, int sortingOrder) {
  const Loan<ObjectTip> tip = Lend(uiTip, ComUtil::L_UI, sortingLayer, sortingOrder);
  MapObjectWidgets::Attach(tip, parent, 1, kAboveButton);
  tip->ShowTip(parent, L10Mgr::GetText(kTapText), SenceTipEnum::TextAndIcon);
  return tip;
}

void RecycleAllUITip() { RecycleAll(uiTip); }

}  // namespace PoolMgr_ObjectTip
