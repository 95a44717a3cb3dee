/*
 * Turns the buttons and text fields of three debug menus into calls on the game's models. The
 * chapter menu remembers the last choice of its two drop-downs and uses it when a button is
 * pressed. Typed ids are parsed before anything is asked of a model, and fights go through
 * `CheckCanCambat`, whose callback continues the work. An attack on another player is a chain:
 * local checks, a match request, loading the opponent's data and then the scene.
 */
#include "game/debug/chapter_menus.h"

#include "base/debug.h"
#include "base/strings.h"
#include "game/account/action_points/action_point_model.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/chapter_requests.h"
#include "game/common/com_util/supplies.h"
#include "game/debug/object_menu.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/hud/tips.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/load_hooks.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/placement.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/map/model/visit_others_model.h"
#include "game/pvp/model/armies.h"
#include "game/pvp/model/matches.h"
#include "game/tasks/task_mgr.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "net/net_mgr.h"
#include "tables/game_constants.h"
#include "ui/ui_mgr.h"

REGISTER_COMPONENT(DebugUI_ChapterSubInterface)
REGISTER_COMPONENT(DebugUI_CombatSubInterface)
REGISTER_COMPONENT(DebugUI_GuideSubInterface)

namespace {

/// The fight scene of this index holds every asset.
constexpr int kAllAssetMapIndex = 88888;
// The amounts for task kinds that count in larger numbers; `UpdateTask` picks between them and 1.
constexpr int kManyBattles = 100;
constexpr int kMuchGold = 10000;

}  // namespace

// The position in this table is the entry number of the task drop-down. Since the values of
// `TaskType` have a gap, an entry must be translated through `type` and cannot be cast. A new kind
// also changes the array size here, in the header and in the table below.
const std::array<DebugTaskKind, 28>& DebugTaskKinds() {
  using enum TaskType;
  // Static storage keeps the returned reference valid after the call.
  static constexpr std::array<DebugTaskKind, 28> kinds{{
      {Merge_Item, "合成物品"},
      {Merge_Five_Item, "五合物品"},
      {Monster_Collect, "生物采集"},
      {Click, "点击物品"},
      {Kill, "击杀"},
      {Destroy, "摧毁"},
      {VisitFriends, "访问好友"},
      {Have_Item, "拥有物品"},
      {Get_Item, "获得物品"},
      {Purification_All_DeadLand, "净化全部"},
      {Have_Purification_Land, "拥有净化"},
      {Purification_DeadLand, "净化死地"},
      {Chapter_Progress, "关卡进度"},
      {Item_Aoto_WitherUp, "自动消亡"},
      {Merge_Purification_DeadLand, "合成净化"},
      {FindVuzi, "找到乌兹"},
      {BuyBlindBox, "购买盲盒"},
      {PlayerLevelUp, "玩家升级"},
      {Same_Type_Build_Reach_Appoint_Level_Count, "建筑等级"},
      {PVP_Steal_Gold, "掠夺金币"},
      {RepairRuinsCount, "修复废墟"},
      {PVP_Battle_Count, "PVP次数"},
      {PVP_Attack_Destroy_Item_Count, "PVP摧毁"},
      {PVP_Battle_Win, "PVP胜利"},
      {PVP_Get_Trophy_Count, "PVP奖杯"},
      {Join_Guild, "加入公会"},
      {Guild_Donate_Gold, "公会捐金"},
      {Support_Alliess_Monster, "支援生物"},
  }};
  return kinds;
}

const char* DebugTaskKindText(int value) {
  // Compares values instead of indexing, because the gap in the enum makes value and position
  // differ.
  for (const DebugTaskKind& kind : DebugTaskKinds()) {
    if (static_cast<int>(kind.type) == value) return kind.text;
  }
  return "";
}

void DebugUI_ChapterSubInterface::OnAwake() {
  chapterInput->SetText("");
  std::vector<std::string> taskTexts;
  // The texts are added in table order, which the handler below relies on when it uses the entry
  // as an index.
  for (const DebugTaskKind& kind : DebugTaskKinds()) taskTexts.emplace_back(kind.text);
  taskTypeDropdown->SetOptions(std::move(taskTexts));
  // These names follow the order of `ChapterTypeEnum`, so here an entry can be cast directly to
  // the enum.
  chapterType->SetOptions({kChapterTypeNames.begin(), kChapterTypeNames.end()});

  taskTypeDropdown->onValueChanged.Add(this, [this](int entry) { currentTaskType = DebugTaskKinds().at(entry).type; });
  chapterType->onValueChanged.Add(this,
                                  [this](int entry) { currentChapterType = static_cast<ChapterTypeEnum>(entry); });
  taskUpdateButton->onClick.Add(this, &DebugUI_ChapterSubInterface::UpdateTask);
  enterButton->onClick.Add(this, &DebugUI_ChapterSubInterface::Enter);
  winButton->onClick.Add(this, [] { ChapterModel::DebugChapterWin(); });
  unlockAllButton->onClick.Add(this, [] { ChapterModel::UnlockAllChapter(); });
  // Goes straight to the scene, without the line-up check that `Enter` makes for a fight chapter.
  allAssetChapterButton->onClick.Add(this, [] { GameMgr::InPVEFightingScene(kAllAssetMapIndex); });
  addAllMapObjectButton->onClick.Add(this, &DebugUI_ChapterSubInterface::AddAllMapObject);
}

void DebugUI_ChapterSubInterface::UpdateTask() {
  using enum TaskType;
  // One press adds 10000 for PVP_Steal_Gold, 100 for PVP_Battle_Count or Have_Purification_Land,
  // and 1 for another kind such as Kill.
  int amount = 1;
  if (currentTaskType == PVP_Battle_Count || currentTaskType == Have_Purification_Land) amount = kManyBattles;
  if (currentTaskType == PVP_Steal_Gold) amount = kMuchGold;
  TaskMgr::UpdateTask(currentTaskType, amount);
}

void DebugUI_ChapterSubInterface::Enter() {
  const std::optional<int> id = Strings::Parse<int>(chapterInput->Text());
  if (!id) return AnimMgr::ShowThirdLevelTip("格式错误,只能输入数字");
  switch (currentChapterType) {
    case ChapterTypeEnum::Normal:
      // The request carries the action points that a general chapter costs at this moment, read
      // anew for each press.
      return ChapterModel::RequestEnterGeneralChapter(*id, ActionPointModel::InGeneralChapterNeedActionPointCount(), 0);
    case ChapterTypeEnum::Fight:
      // The id is copied into the callback, which may run after this method's locals are gone.
      return BattleModel::CheckCanCambat([chapter = *id](bool canFight) {
        if (canFight) GameMgr::InPVEFightingScene(chapter);
      });
    case ChapterTypeEnum::Activity:
      return;
  }
}

void DebugUI_ChapterSubInterface::AddAllMapObject() {
  const bool onDefenceMap = GameMgr::GetGameState() == GameState::FightDefMap;
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    // The z of 0 puts the camera's position on the map plane.
    const Vec3 camera = Vec3(ScreenGestureTool::MapCameraPos(), 0);
    if (onDefenceMap && !DebugUI_ObjectSubInterface::MayPlaceOnDefenceMap(*row)) return;
    // A detached object needs no cells and floats at the camera position itself, so the search for
    // room is skipped.
    if (row->detachGrid) {
      MapMgr::AddOneMapObject_Floating(row->id, camera);
      continue;
    }
    // Room is searched again for each row, because the object placed before may now occupy the
    // nearest cells.
    const std::optional<Footprint> room = MapMgr::GetCanBePlaceGrids(MapMgr::GetPointByWorld(camera), *row);
    if (!room) return Debug::LogError("放不下");
    // The first cell of the footprint is the one the object is placed by. `AddOneArticle` follows
    // the same step with a report to the server; this loop does not.
    MapMgr::AddOneMapObject_Ground(room->front(), row->id);
  }
}

void DebugUI_CombatSubInterface::OnAwake() {
  userIdInput->SetText("");
  visitOtherInput->SetText("");
  visitOtherButton->onClick.Add(this, &DebugUI_CombatSubInterface::Visit);
  attackButton->onClick.Add(this, &DebugUI_CombatSubInterface::Attack);
}

void DebugUI_CombatSubInterface::Visit() {
  const std::optional<int> id = Strings::Parse<int>(visitOtherInput->Text());
  // Text that is no number is dropped without a tip.
  if (!id) return;
  // Disabled before the request goes out and enabled again by its callback, so a second press
  // cannot send another visit while one is pending.
  visitOtherButton->SetInteractable(false);
  VisitOthersModel::RequestVisitOthersBaseCamp(*id, Guarded(this, [this] { visitOtherButton->SetInteractable(true); }));
}

void DebugUI_CombatSubInterface::Attack() {
  const std::string text = userIdInput->Text();
  if (text.empty()) return AnimMgr::ShowThirdLevelTip("玩家Id不能为空");
  const std::optional<int> id = Strings::Parse<int>(text);
  if (!id) return AnimMgr::ShowThirdLevelTip("玩家Id只能是数字");
  const int ownId = PlayerModel::AccountData().userId;
  // The player's own id branches off before the supply check and leads to the self-fighting scene;
  // no match request is sent.
  if (*id == ownId) {
    return BattleModel::CheckCanCambat([](bool) { GameMgr::InSelfFightingScene(); });
  }
  // Tested locally first, so an attack that cannot be paid for is turned down before the line-up
  // check and the request.
  if (!ComUtil::AreSuppliesSufficient(data::VariableLightning, ConstValue(GameConst::kMatchActionPoints))) {
    return AnimMgr::ShowThirdLevelTip("体力不足");
  }
  // Both ids are captured by value, since the callback may outlive the locals of this method.
  BattleModel::CheckCanCambat([ownId, defender = *id](bool canFight) {
    if (!canFight) return AnimMgr::ShowThirdLevelTip("阵容不能为空");
    network::OrientationMatchEvent event;
    event.set_attackerid(ownId);
    event.set_defenderid(defender);
    GameMgr::GameNetMgr().Send(
        cmd::OrientationMatch, event, OnAnyReply<network::MatchCommonResponse>([](int code, const auto& match) {
          if (code != 0) {
            AnimMgr::ShowThirdLevelTip("失败：具体原因找服务器查询");
            return true;
          }
          // Asked for over another battle, such as a replay's summary, the attack starts clear of it.
          if (BattleSystem::CurrentProgress() != BattleProgress::None) BattleSystem::ClearBattleSystem();
          // The models are filled before the scene is entered, so the opponent's data is there
          // when it loads.
          BattleModel::MatchPlayer(match);
          // `duvadata` is optional in the reply. Protobuf would hand out a default instance for an
          // unset field, so absence is passed on as null.
          FightingSceneModel::LoadPvpData(BattleType::Match, &match.defender(), &match.defensive(),
                                          match.has_duvadata() ? &match.duvadata() : nullptr);
          GameMgr::InPVPFightingScene();
          return true;
        }),
        "");
  });
}

void DebugUI_GuideSubInterface::OnAwake() {
  accountInput->SetText("");
  skipGuideButtton->onClick.Add(this, &DebugUI_GuideSubInterface::SkipGuide);
  for (const Handle<Button>& unused : {loadGuideEditorButton, loadGuideButton, saveGuideButton}) {
    unused->onClick.Add(this, [] {});
  }
}

void DebugUI_GuideSubInterface::SkipGuide() {
  // Read before `Skip`, after which the section may already count as completed and the test below
  // would lose its meaning.
  const bool wasFramed = NoviceGuideSystem::IsCompleted(NoviceGuideSection::Defensive);
  NoviceGuideMgr::Skip();
  if (GameMgr::GetGameState() == GameState::FightDefMap) {
    // Skipped during the opening raid, the map is left as a finished raid leaves it, with a camera that keeps to it.
    if (!wasFramed && !MapMgr::loadingMap) MapMgr::FrameDefenceMap();
    // `GetUI` can yield a screen that is not open, hence both tests. An open one is told to show
    // its guided parts, otherwise the screen is opened.
    if (const Handle<DefensiveSceneUICtrl> hud = UIMgr::GetUI<DefensiveSceneUICtrl>();
        hud && UIMgr::IsOpen<DefensiveSceneUICtrl>()) {
      hud->GuideShowUI();
    } else {
      UIMgr::ShowUI<DefensiveSceneUICtrl>();
    }
  }
  // The base camp's lower buttons wait for the end of the first merge, which the skip passes over.
  if (const Handle<BaseCampUICtrl> hud = UIMgr::GetUI<BaseCampUICtrl>(); hud && UIMgr::IsOpen<BaseCampUICtrl>()) {
    hud->ShowGuildUI();
  }
  // Counted in whatever scene the skip happens, so the task does not wait for a tutorial step that
  // will not come.
  TaskMgr::UpdateTask(TaskType::FindVuzi, 1);
}
