/*
 * Carries the player into a battle and back out in three steps. Entering prepares the scene for
 * the battle type and opens the tutorial guide if the chapter has one. Quitting closes that guide,
 * clears the battle and switches to the map the player came from. The completed step runs once
 * that map is back and picks the screen to reopen from the battle type, which must still be held
 * by FightingSceneModel.
 */
#include "game/common/com_util/fighting_scene.h"

#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/chapters/attack_ui_ctrl.h"
#include "game/chapters/chapter_model.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/pvp/battle_info_and_mail_ui_ctrl.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/hud/battle_ui_ctrl.h"
#include "game/tutorial/novice_guide_mgr.h"

namespace ComUtil {
namespace {

/// The chapter of the battle, if the tutorial guides it.
std::optional<int> GuidedChapter(BattleType type) {
  // Other battle types have no chapter, so the current chapter is not even looked up for them.
  if (type != BattleType::PVE) return std::nullopt;
  const auto chapter = ChapterModel::CurPveChapterData();
  return chapter && chapter->GuideChapter() ? std::optional(chapter->chapterId) : std::nullopt;
}

}  // namespace

void EnterTheFightingScene() {
  const BattleType type = FightingSceneModel::Current().fightingType;
  BattleModel::RefreshCombatProcess();
  BattleSystem::PrepareBattleScene(type);
  if (const auto chapter = GuidedChapter(type)) NoviceGuideMgr::ShowChapterGuide(*chapter);
}

void QuitTheFightingScene() {
  // Uses the same test as on entry, so only a guide that could have been opened is closed. The
  // type comes from the battle system, so this stands before ClearBattleSystem.
  if (const auto chapter = GuidedChapter(BattleSystem::CurrentType())) NoviceGuideMgr::CloseChapterGuide(*chapter);
  UIMgr::HideUI<BattleUICtrl>();
  BattleSystem::ClearBattleSystem();
  // A player who came from the defence map goes back to it; any other earlier state leads to the
  // main scene.
  if (GameMgr::LastSelfGameState() == GameState::FightDefMap) {
    GameMgr::InFightDefScene();
  } else {
    GameMgr::InMainScene();
  }
}

void QuitTheFightingSceneCompleted() {
  switch (FightingSceneModel::Current().fightingType) {
    case BattleType::PVE:
      UIMgr::ShowUI<AttackUICtrl>(AttackUIType::PVE);
      break;
    case BattleType::Match:
      UIMgr::ShowUI<AttackUICtrl>(AttackUIType::PVP);
      break;
    case BattleType::Revenge:
      UIMgr::ShowUI<BattleInfoAndMailUICtrl>(BattleInfoAndMailEnum::Defense);
      break;
    // These three kinds all lead back to the guild channel of the chat.
    case BattleType::Display:
    case BattleType::Fencing:
    case BattleType::FencingReply:
      UIMgr::ShowUI<ChatUICtrl>(data::ChatChannelGuild);
      break;
    case BattleType::Replay: {
      const auto record = BattleModel::CurrentReplyData();
      // A replay without a record counts as a defence.
      const bool attacked = record && record->IsAttacker();
      UIMgr::ShowUI<BattleInfoAndMailUICtrl>(attacked ? BattleInfoAndMailEnum::Attack : BattleInfoAndMailEnum::Defense);
      break;
    }
    // No screen is reopened for these. With no default case, the compiler can warn when a new
    // battle type is not handled.
    case BattleType::None:
    case BattleType::Debug:
      break;
  }
}

}  // namespace ComUtil
