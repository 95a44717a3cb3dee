/*
 * Fills two kinds of guild chat cell about friendly matches and answers their buttons. Each cell
 * gets its texts and button handlers once in OnAwake, then receives a chat line through Init or
 * InitData, which replaces the line it held. A tap reads the line held at that moment, checks it
 * and passes its match id on to GuildModel. For an offer, BattleModel::CheckCanCambat has to agree
 * first; a replay goes ahead without that question.
 */
#include "game/friends/friendly_match_items.h"

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/guild/guild_assistance.h"
#include "game/guild/guild_model.h"
#include "game/hud/tips.h"
#include "game/pvp/model/armies.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(FriendlyMatchImage)
REGISTER_COMPONENT(FriendlyMatchResultItem)

using GameAnalysisMgr::GameAnalysisMethod;

namespace {

constexpr TextId kRateText{208000025}, kPlayBackText{208000026}, kOfferText{208000027}, kAttackText{208000028};
constexpr TextId kCheckText{208000029}, kWrongPlaceText{208000047}, kTakenText{214000151};
constexpr int kAttackEvent = 1717, kCheckEvent = 1718, kPlayBackEvent = 1720;

// Returns void, which lets a handler show a tip and leave in one statement.
void Tip(TextId text) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text)); }

}  // namespace

// The handlers are added here and not in Init, because a reused cell would otherwise gain another
// handler with each line. The offer text set here is a default that Init overwrites.
void FriendlyMatchImage::OnAwake() {
  TextExpansion::SetText(checkButtonText, kCheckText);
  TextExpansion::SetText(attackButtonText, kAttackText);
  TextExpansion::SetText(friendlyMatchDesText, kOfferText);
  attackButton->onClick.Add(this, &FriendlyMatchImage::Attack);
  checkButton->onClick.Add(this, &FriendlyMatchImage::Check);
}

// The line must not be null, since its content is read at once. An empty content leaves the label
// blank and does not bring the default text back.
void FriendlyMatchImage::Init(const Ref<PlayerChatData>& line) {
  data = line;
  friendlyMatchDesText->SetText(line->friendMatch.content);
}

// The order matters: a missing line or the player's own offer ends here before the tip about the
// wrong place can appear. With user id 7 and defensiveId 7 the answer is false and nothing is
// shown.
bool FriendlyMatchImage::MayUse() const {
  if (!data || data->friendMatch.defensiveId == PlayerModel::AccountData().userId) return false;
  const GameState state = GameMgr::GetGameState();
  if (state != GameState::FightDefMap && state != GameState::MainScene) {
    Tip(kWrongPlaceText);
    return false;
  }
  return true;
}

void FriendlyMatchImage::Attack() {
  // Counted before the checks, so refused taps are in the figures too.
  GameAnalysisMethod(kAttackEvent);
  if (!MayUse()) return;
  // An attackId of 0 means that nobody has taken the offer yet.
  if (data->friendMatch.attackId != 0) return Tip(kTakenText);
  // The match id is copied into the callback, which therefore needs neither this cell nor the line
  // it shows when the answer comes.
  BattleModel::CheckCanCambat([matchId = data->friendMatch.matchId](bool mayFight) {
    if (mayFight) GuildModel::Request_FriendMatch(matchId);
  });
}

void FriendlyMatchImage::Check() {
  GameAnalysisMethod(kCheckEvent);
  // An offer that somebody has taken may still be looked at.
  if (!MayUse()) return;
  BattleModel::CheckCanCambat([matchId = data->friendMatch.matchId](bool mayFight) {
    if (mayFight) GuildModel::GetPlayerDefensiveTerrain(matchId);
  });
}

void FriendlyMatchResultItem::OnAwake() {
  TextExpansion::SetText(destroyRateText, kRateText, 0);
  TextExpansion::SetText(playBackButtonText, kPlayBackText);
  playBackButton->onClick.Add(this, [this] {
    GameAnalysisMethod(kPlayBackEvent);
    if (!data) return;
    const std::string& matchId = data->friendMatch.matchId;
    // A line without a match id gets a tip and no replay is requested.
    if (matchId.empty()) return AnimMgr::ShowThirdLevelTip("匹配数据异常 matchId:" + matchId);
    GuildModel::PlayFriendMatchHistoryFight(matchId);
  });
}

Vec2 FriendlyMatchResultItem::InitData(const Ref<PlayerChatData>& line) {
  data = line;
  const FriendMatchCacheData& match = line->friendMatch;
  // In single precision before the cut, so that 0.29 shows 29.
  destroyRateText->SetText(L10Mgr::GetText(kRateText, static_cast<int>(match.destructionRate * 100.0f)) + "%");
  for (const auto& crown : crownList) crown->SetActive(false);
  // All crowns were switched off first because the cell may still show an earlier match. With 2
  // stars, crowns 0 and 1 light up; a count beyond the list stops at its end, and zero or less
  // lights none.
  for (int i = 0; i < match.stars && i < std::ssize(crownList); ++i) crownList[i]->SetActive(true);

  const auto member = [](int userId) {
    return GuildModel::guildData ? GuildModel::guildData->FindMember(userId) : nullptr;
  };
  // A side who is no longer in the guild shows the default picture without a level or a name: the list reuses its
  // cells, and one kept as it was would name the player of another line's match.
  const auto show = [](KDAvatarComponent& avatar, Label& name, const Ref<GuildMemberData>& player) {
    avatar.ShowAvatar(player ? player->url : std::string(), player ? player->level : 0, false);
    // Must follow ShowAvatar, which was handed level 0 for the absent player.
    if (!player) avatar.levelText->SetText("");
    name.SetText(player ? player->name : std::string());
  };
  // The line's own userId is the attacker and defensiveId the defender. Without guild data both
  // are null.
  const auto attacker = member(line->userId), defender = member(match.defensiveId);
  show(*attackPlayerAvatar, *attackPlayerText, attacker);
  show(*beAttackPlayerAvatar, *beAttackPlayerText, defender);
  if (attacker && !defender) Debug::LogWarningFormat("不存在联盟中，但是又结果信息的玩家id:{0}", match.defensiveId);
  return kSize;
}
