/*
 * Draws the two leaderboards as tabs of one window, with the place and movement of each row.
 * Redraw picks the board for the current tab, keeps a Ref to it, fills the scroll view and then
 * saves the board as seen. The row callbacks read that kept board, as a reply may replace the
 * model's own in the meantime. On the personal board an unranked player gets a row of his own at
 * the end, and two guide buttons scroll to the own row. Avatar clicks travel through
 * Event_OneComponentBuilded to OpenCard, and timed refreshes come in through
 * Event_RefreshLeaderbeard.
 */
#include "game/ranking/leaderboard_ui_ctrl.h"

#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/purchase/month_card_model.h"
#include "game/chat/chat_model.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/chat/player_card.h"
#include "game/chat/report_ui_ctrl.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/supplies.h"
#include "game/guild/guild_model.h"
#include "game/ranking/rank_des_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "l10n/time_texts.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(LeaderboardItem)
REGISTER_COMPONENT(AllianceLeaderboardItem)
REGISTER_COMPONENT(LeaderboardView)
REGISTER_COMPONENT(LeaderboardUICtrl)

using GameAnalysisMgr::GameAnalysisMethod;
using namespace LeaderboardModel;

namespace {

constexpr TextId kPersonalTabText{205000001}, kGuildTabText{205000002}, kNoGuildText{205000003};
constexpr TextId kSeasonTipText{205000041}, kRefreshTipText{205000005}, kNoGuildRowsText{205000006};
constexpr TextId kNoSeasonText{205000007}, kFirstTierText{205000009}, kNotOnBoardText{205000017};
constexpr TextId kNoGuildDataText{210000066};
constexpr int kPersonalTabEvent = 2601, kGuildTabEvent = 2609, kRefreshEvent = 2607, kSeasonTipEvent = 2608;
constexpr int kRankDesEvent = 2602;
// Of each pair, the first is sent with the player's place and the second without it.
constexpr int kVisitEvents[] = {12501, 2606}, kAddFriendEvents[] = {12502, 2603}, kReportEvents[] = {12503, 2604};
constexpr int kBlockEvents[] = {12504, 2605};
constexpr int kTrophiesPerTier = 500, kTopTier = 7, kTopTierTrophies = 3500;
constexpr Vec2 kChangeIconAt{-317.38f, 16.5f}, kSteadyIconAt{-317.38f, 0};
constexpr Color kActiveTab = Color::FromBytes(219, 205, 183), kInactiveTab = Color::FromBytes(178, 153, 113);
// The shown tab stands out as a solid plate under its pale label; the other lies flat in the panel's colour.
constexpr Color kActiveTabPlate = Color::FromBytes(138, 106, 68), kInactiveTabPlate = Color::FromBytes(240, 228, 205);
constexpr float kBubbleWidth = 300, kBubbleBelowWidth = 352.8715f, kBelow = 0.4f;
constexpr float kCardUpLimit = -10000.45f;

/// Text colour, background, place icon or number: the same for both kinds of row.
void ShowPlace(int place, bool own, Image& background, Image& rankIcon, Label& rankText) {
  // Places count from 1, as kPodium[place - 1] needs. The player's own colour wins even on the
  // podium.
  constexpr Color kPodium[] = {OneImageColor, TwoImageColor, ThreeImageColor};
  background.SetColor(own ? SelfImageColor : place <= 3 ? kPodium[place - 1] : NormolImageColor);
  rankIcon.SetActive(place <= 3);
  // Exactly one of the two is on; both are set each time because a recycled row keeps its former
  // state.
  rankText.SetActive(place > 3);
  if (place <= 3) {
    rankIcon.SetSprite(SpriteAtlasUtil::LoadSprite(Format("rank_{0}", place), "Leaderboard"));
  } else {
    rankText.SetText(std::to_string(place));
  }
}

// Positive means up. The icon and the colour carry the direction, so the text holds the bare
// number: -3 shows as 3 with icon_down.
void ShowChange(int change, Image& icon, Label& text) {
  icon.SetActive(true);
  if (change == 0) {
    icon.SetSprite(SpriteAtlasUtil::LoadSprite("icon_middle", "Leaderboard"));
    icon.GetComponent<RectTransform>()->SetAnchoredPosition(kSteadyIconAt);
    text.SetActive(false);
  } else {
    icon.SetSprite(SpriteAtlasUtil::LoadSprite(change > 0 ? "icon_up" : "icon_down", "Leaderboard"));
    icon.GetComponent<RectTransform>()->SetAnchoredPosition(kChangeIconAt);
    // A recycled row may have hidden it before.
    text.SetActive(true);
    text.SetText(std::to_string(std::abs(change)));
    text.SetColor(change > 0 ? ChangeUpColor : ChangeDownColor);
  }
  // Comes after the sprite is set, since the size is taken from it.
  icon.SetNativeSize();
}

/// The player as the personal board would show him.
Ref<data::PlayerData> OwnRow() {
  // Without guild data the guild fields stay unset, and the row then shows the text for having no
  // guild.
  auto own = MakeRef<data::PlayerData>();
  const auto& account = PlayerModel::AccountData();
  own->set_userid(account.userId);
  own->set_nickname(account.nickName);
  own->set_avatarurl(account.avatarUrl);
  own->set_level(PlayerModel::GameData().Level());
  own->set_trophy(ComUtil::GetSuppliesValue(data::VariablePVPPoints));
  own->set_supermonthcardflag(MonthCardModel::HasSuperCard());
  own->set_isonline(true);
  if (GuildModel::guildData) {
    own->set_guildicon(GuildModel::guildData->icon);
    own->set_guildid(GuildModel::guildData->guildId);
    own->set_guildname(GuildModel::guildData->name);
  }
  return own;
}

// Each 500 trophies make a tier: 1250 / 500 + 1 is 3, and 3000 already gives 7. From 3500 on the
// result is held at 7, where the division would go on to 8.
int DivisionOf(int trophies) { return trophies >= kTopTierTrophies ? kTopTier : trophies / kTrophiesPerTier + 1; }

}  // namespace

// False until the first Show has set data. std::cmp_equal compares the ids by value even if their
// integer types differ in sign.
bool LeaderboardItem::IsOwn() const {
  return data && std::cmp_equal(data->userid(), PlayerModel::AccountData().userId);
}

void LeaderboardItem::OnAwake() {
  // Added once per row; data is read at the click, so a recycled row reports the player it shows
  // now.
  avatar->Event_OnAvatarClick.Add(this, [this] {
    if (!IsOwn()) LeaderboardUICtrl::Event_OneComponentBuilded.Raise(*data, *this);
  });
}

void LeaderboardItem::Show(const Ref<data::PlayerData>& record, int index, const PersonLeaderboardData& board,
                           bool onBoard) {
  // Set before IsOwn is asked, which reads it.
  data = record;
  const int place = index + 1;
  const bool own = IsOwn();
  avatar->ShowAvatar(record->avatarurl(), static_cast<int>(record->level()), true);
  guildImage->SetSprite(own && record->guildid().empty() ? SpriteAtlasUtil::LoadSprite("icon_guild_no_2")
                                                         : SpriteAtlasUtil::GetGuildIcon(record->guildicon()));
  for (const auto& label : {rankText, playerName, superPlayerName, leagueName, trophyCount}) {
    label->SetColor(own ? SelfTextColor : NormolTextColor);
  }
  trophyCount->SetText(std::to_string(record->trophy()));
  DivisionIconImage->SetSprite(
      SpriteAtlasUtil::LoadSprite(Format("ranking_{0}", DivisionOf(static_cast<int>(record->trophy())))));
  DivisionIconImage->SetNativeSize();
  ShowPlace(place, own, *background, *rankIcon, *rankText);

  // Only entries from the server's reply have a change; a row added for the player has none, and
  // its icon and number are hidden.
  const auto change = board.ChangeOf(record);
  changedIcon->SetActive(change.has_value());
  changedText->SetActive(change.has_value());
  if (change) ShowChange(*change, *changedIcon, *changedText);

  playerName->SetText(record->nickname());
  superPlayerName->SetText(record->nickname());
  // The name is written to both labels, and the month card flag decides which one is seen.
  playerName->SetActive(!record->supermonthcardflag());
  superPlayerName->SetActive(record->supermonthcardflag());
  avatarFrame->SetSprite(
      SpriteAtlasUtil::LoadSprite(record->supermonthcardflag() ? "bg_avatar_frame_2" : "bg_avatar_frame_1"));
  if (record->guildid().empty()) {
    TextExpansion::SetText(leagueName, kNoGuildText);
  } else {
    leagueName->SetText(record->guildname());
  }

  notInLeaderboard->SetActive(false);
  // For the own row the place is settled anew. Added after a board of 100 it has index 100, and
  // ShowPlace wrote 101, which is no rank, so the notice is shown instead.
  if (own) {
    rankIcon->SetActive(false);
    rankText->SetActive(false);
    if (onBoard) {
      (place <= 3 ? rankIcon->GetNode() : rankText->GetNode()).SetActive(true);
    } else {
      notInLeaderboard->SetActive(true);
      TextExpansion::SetText(notInLeaderboard, kNotOnBoardText);
    }
  }
}

void AllianceLeaderboardItem::Show(const Ref<network::GuildRankItem>& record, int index,
                                   const GuildLeaderboardData& board) {
  data = record;
  const int place = index + 1;
  // An empty id is never own, so a player without a guild does not match a row that lacks an id.
  const bool own = !record->id().empty() && record->id() == GuildModel::GuildId;
  for (const auto& label : {rankText, currentRankText, trophyCountText}) {
    label->SetColor(own ? SelfTextColor : NormolTextColor);
  }
  ShowPlace(place, own, *background, *rankIcon, *rankText);
  const auto change = board.ChangeOf(record);
  changedIcon->SetActive(change.has_value());
  changedCountText->SetActive(change.has_value());
  if (change) ShowChange(*change, *changedIcon, *changedText);

  trophyCountText->SetText(std::to_string(record->totaltrophy()));
  AllianceText2->SetText(record->leadername());
  if (!record->has_base()) {
    TextExpansion::SetText(leagueNameText, kNoGuildDataText);
    return;
  }
  // The rank counts from 0: 2 loads guild_rank_3 and takes the text 205000011.
  const int rank = static_cast<int>(record->base().rank());
  currentRankImage->SetSprite(SpriteAtlasUtil::LoadSprite(Format("guild_rank_{0}", rank + 1)));
  TextExpansion::SetText(currentRankText, TextId{kFirstTierText + rank});
  allianceIconImage->SetSprite(SpriteAtlasUtil::GetGuildIcon(static_cast<int>(record->base().icon())));
  AllianceText1->SetText(record->base().name());
  leagueNameText->SetText(record->base().name());
}

void LeaderboardUICtrl::OnCreate() {
  TextExpansion::SetText(leaderboardView->selfLeaderboardLabelText, kPersonalTabText);
  TextExpansion::SetText(leaderboardView->allianceLeaderboardLabelText, kGuildTabText);
  leaderboardView->leaderboardScrollView->Initialize(true);
  leaderboardView->allianceLeaderboardScrollView->Initialize(true);
  TextExpansion::SetText(leaderboardView->selfNoDataText1, kNoSeasonText);
  TextExpansion::SetText(leaderboardView->selfNoDataText2, kNoSeasonText);
  TextExpansion::SetText(leaderboardView->alllianceNoDataText1, kNoGuildText);
  TextExpansion::SetText(leaderboardView->alllianceNoDataText2, kNoGuildText);
  // A function and not a number, so that the events report the level at the time of the press.
  const auto level = [] { return PlayerModel::GameData().Level(); };
  leaderboardView->selfLeaderboardLabelButton->onClick.Add(this, [this, level] {
    GameAnalysisMethod(kPersonalTabEvent, level());
    leaderboardEnum = LeaderboardEnum::Self;
    Redraw();
  });
  leaderboardView->allianceLeaderboardLabelButton->onClick.Add(this, [this, level] {
    GameAnalysisMethod(kGuildTabEvent, level());
    leaderboardEnum = LeaderboardEnum::Alliance;
    Redraw();
  });
  leaderboardView->refreshButton->onClick.Add(this, [this, level] {
    GameAnalysisMethod(kRefreshEvent, level());
    ShowBubble(Handle<Node>(leaderboardView->refreshButton->GetNode()), kRefreshTipText);
  });
  leaderboardView->timeTipButton->onClick.Add(this, [this, level] {
    GameAnalysisMethod(kSeasonTipEvent, level());
    ShowBubble(Handle<Node>(leaderboardView->timeTipButton->GetNode()), kSeasonTipText);
  });
  leaderboardView->rankDesButton->onClick.Add(this, [level] {
    GameAnalysisMethod(kRankDesEvent, level());
    UIMgr::ShowUI<RankDesUICtrl>(ComUtil::GetSuppliesValue(data::VariablePVPPoints));
  });
  leaderboardView->guideButtonHigh->onClick.Add(
      this, [this] { leaderboardView->leaderboardScrollView->MoveToTargetPositionAnimated(shownUserIndex_, true); });
  // An unranked player's row was added at the end by RedrawPersonal, so the last index leads to
  // it.
  leaderboardView->guideButtonLow->onClick.Add(this, [this] {
    const int last = static_cast<int>(shownPerson_->newUsingList->size()) - 1;
    leaderboardView->leaderboardScrollView->MoveToTargetPositionAnimated(shownHasUser_ ? shownUserIndex_ : last, true);
  });
  Event_OneComponentBuilded.Add(this, &LeaderboardUICtrl::OpenCard);
  // Redraw also saves the board as seen, so a window that is not running must not react.
  Event_RefreshLeaderbeard.Add(this, [this] {
    if (!IsRunning()) return;
    Redraw();
    ShowTheTop();
  });
}

// A scroll to the second row with its far edge first, as the board is shown and refreshed, lay the spacing and the
// padding past the first row's top, which then stood cut under the tabs; the first row is shown whole instead.
void LeaderboardUICtrl::ShowTheTop() { leaderboardView->leaderboardScrollView->MoveToTargetPositionAnimated(0, false); }

void LeaderboardUICtrl::OnShow(LeaderboardEnum board) {
  leaderboardEnum = board;
  // Redraw comes first: it decides whether the scroll view is shown and how many rows it has,
  // which the check below asks.
  Redraw();
  // Filling the rows may have switched the guide buttons on, so they are hidden after Redraw; the
  // next row to be filled decides again.
  leaderboardView->guideButtonHigh->SetActive(false);
  leaderboardView->guideButtonLow->SetActive(false);
  if (leaderboardView->leaderboardScrollView->GetNode().ActiveInHierarchy() &&
      leaderboardView->leaderboardScrollView->DataCount() > 1) {
    ShowTheTop();
  }
  for (const auto& image : {leaderboardView->guideButtonHighImage, leaderboardView->guideButtonLowImage}) {
    ComUtil::ShowAvatar(*image, PlayerModel::AccountData().avatarUrl,
                        Guarded(this, [image](const std::string&, Ref<Sprite> sprite) {
                          if (image && sprite) image->SetSprite(sprite);
                        }));
  }
}

// The cards come from a pool and are not part of this window, so they are handed back here.
void LeaderboardUICtrl::OnHide() {
  PoolMgr_ClickPlayerAvatarResponseComponent::RecycleAllClickPlayerAvatarResponseComponent();
}

void LeaderboardUICtrl::OnUpdate() {
  // The model's board is read and not the shown one, so the countdowns follow the timers of the
  // latest reply.
  const auto& board = *personData;
  const auto countdown = [](int timer, Label& label) {
    if (TimerMgr::GetTimerStatus(timer) != TimerStatus::Running) return;
    label.SetText(ComUtil::ConverTimestampToCountdown(TimerMgr::GetRemainTimeToSecond(timer)));
  };
  countdown(board.endPersonTimer, *leaderboardView->endCountdownText);
  countdown(board.refreshTimer, *leaderboardView->refreshCountdownText);
}

void LeaderboardUICtrl::Redraw() {
  const bool personal = leaderboardEnum == LeaderboardEnum::Self;
  leaderboardView->selfLeaderboardLabelText->SetColor(personal ? kActiveTab : kInactiveTab);
  leaderboardView->allianceLeaderboardLabelText->SetColor(personal ? kInactiveTab : kActiveTab);
  leaderboardView->selfLeaderboardLabelButton->GetImage()->SetColor(personal ? kActiveTabPlate : kInactiveTabPlate);
  leaderboardView->allianceLeaderboardLabelButton->GetImage()->SetColor(personal ? kInactiveTabPlate : kActiveTabPlate);
  leaderboardView->selfLeaderboardContent->SetActive(personal);
  leaderboardView->allianceLeaderboardContent->SetActive(!personal);
  // Hidden for both tabs; RedrawPersonal shows them again only while a season is running.
  leaderboardView->timeTipButton->GetNode().Parent()->SetActive(false);
  leaderboardView->refreshButton->GetNode().Parent()->SetActive(false);

  if (!personal) {
    // The Ref keeps this board alive for rows filled later while scrolling, even when a reply has
    // put another into guildData.
    shownGuild_ = guildData;
    const auto& rows = shownGuild_->rankingGuildList;
    leaderboardView->allianceNoData->SetActive(rows.empty());
    leaderboardView->allianceLeaderboardScrollView->SetActive(!rows.empty());
    // An empty board returns before SaveCacheData, so the ranking last seen stays in the cache.
    if (rows.empty()) {
      TextExpansion::SetText(leaderboardView->alllianceNoDataText1, kNoGuildRowsText);
      TextExpansion::SetText(leaderboardView->alllianceNoDataText2, kNoGuildRowsText);
      return;
    }
    leaderboardView->allianceLeaderboardScrollView->Fill<AllianceLeaderboardItem>(
        static_cast<int>(rows.size()), [this](AllianceLeaderboardItem& row, int index) {
          row.Show(shownGuild_->rankingGuildList[index], index, *shownGuild_);
        });
    // The rows take their changes from the board in memory, so saving does not alter what is
    // drawn; it sets what the next reply is compared with.
    SaveCacheData(LeaderboardEnum::Alliance);
    return;
  }
  RedrawPersonal();
}

void LeaderboardUICtrl::RedrawPersonal() {
  // The index and the flag are static and change with the next reply, so they are copied together
  // with the Ref to match the list on screen.
  shownPerson_ = personData;
  shownUserIndex_ = PersonLeaderboardData::userIndex;
  shownHasUser_ = PersonLeaderboardData::isHasUser;
  PersonLeaderboardData& board = *shownPerson_;
  const auto noData = [this] {
    leaderboardView->leaderboardScrollView->SetActive(false);
    leaderboardView->selfNoData->SetActive(true);
    TextExpansion::SetText(leaderboardView->selfNoDataText1, kNoSeasonText);
    TextExpansion::SetText(leaderboardView->selfNoDataText2, kNoSeasonText);
  };
  if (board.rankingPersonList.empty()) return noData();
  // startPersonTimer is armed only while the start lies ahead, so a running one means the season
  // has not begun.
  if (TimerMgr::GetTimerStatus(board.startPersonTimer) == TimerStatus::Running) return noData();
  if (TimerMgr::GetTimerStatus(board.endPersonTimer) != TimerStatus::Running) return;  // the season is over

  leaderboardView->leaderboardScrollView->SetActive(true);
  leaderboardView->selfNoData->SetActive(false);
  leaderboardView->timeTipButton->GetNode().Parent()->SetActive(true);
  leaderboardView->refreshButton->GetNode().Parent()->SetActive(true);
  if (!shownHasUser_) {
    // The own row joins the very list of the board, once.
    board.newUsingList = &board.rankingPersonList;
    // Built anew on each redraw, so that trophies, level and guild are current; the search by id
    // replaces the row of an earlier redraw instead of adding a second.
    const Ref<data::PlayerData> own = OwnRow();
    auto& list = *board.newUsingList;
    const auto held = std::ranges::find_if(list, [&](const auto& row) { return row->userid() == own->userid(); });
    if (held != list.end()) {
      *held = own;
    } else {
      list.push_back(own);
    }
  }
  leaderboardView->leaderboardScrollView->Fill<LeaderboardItem>(
      static_cast<int>(board.newUsingList->size()), [this](LeaderboardItem& row, int index) {
        row.Show((*shownPerson_->newUsingList)[index], index, *shownPerson_, shownHasUser_);
        // A newly filled row may bring the own row into view or take it out, so the guide buttons
        // are decided again here.
        UpdateGuideButtons();
      });
  SaveCacheData(LeaderboardEnum::Self);
}

// Shows the button that leads towards the own row. With rows 10 to 17 on screen, an own index of
// 40 shows the low button and 3 the high one; both are off while the own row is among them.
void LeaderboardUICtrl::UpdateGuideButtons() {
  const auto rows = leaderboardView->leaderboardScrollView->ItemList<LeaderboardItem>();
  if (rows.empty()) return;
  for (const auto& row : rows) {
    if (row->IsOwn()) {
      leaderboardView->guideButtonHigh->SetActive(false);
      leaderboardView->guideButtonLow->SetActive(false);
      return;
    }
  }
  const int smallest = rows.front()->Index(), largest = rows.back()->Index();
  const int own = shownUserIndex_;
  // An unranked player's row stands last, so the way to it is down; shownUserIndex_ is not his
  // place then.
  if (!shownHasUser_) {
    leaderboardView->guideButtonHigh->SetActive(false);
    leaderboardView->guideButtonLow->SetActive(true);
  } else if (largest < own) {
    leaderboardView->guideButtonLow->SetActive(true);
    leaderboardView->guideButtonHigh->SetActive(false);
  } else if (own < smallest) {
    leaderboardView->guideButtonHigh->SetActive(true);
    leaderboardView->guideButtonLow->SetActive(false);
  }
}

void LeaderboardUICtrl::ShowBubble(const Handle<Node>& under, TextId text) {
  // One bubble at a time: the former goes back to the pool before another is taken.
  if (messageDialogueWindow) PoolMgr_MessageDialogueWindow.RecycleOne(messageDialogueWindow);
  const std::string message = L10Mgr::GetText(text);
  messageDialogueWindow = PoolMgr_MessageDialogueWindow.GetDialogueWindow(
      leaderboardView->refreshButton->GetNode().Position(), 1, message, kBubbleWidth);
  // For either tip the window is fetched at the refresh button's position; this call gives it the
  // point 0.4 below the button that was pressed.
  messageDialogueWindow->InitUpAndDown(under->Position() - Vec3{0, kBelow, 0}, 1, message, kBubbleBelowWidth, false);
}

void LeaderboardUICtrl::OpenCard(const data::PlayerData& player, LeaderboardItem& row) {
  namespace Cards = PoolMgr_ClickPlayerAvatarResponseComponent;
  Cards::RecycleAllClickPlayerAvatarResponseComponent();
  // A row at or above kCardUpLimit gives 1, a lower one -1.
  const int direction = row.GetNode().Position().y >= kCardUpLimit ? 1 : -1;
  const auto card = Cards::GetClickPlayerAvatarResponseComponent(player, direction);
  card->PlaceAt(row.AvatarPosition() - Vec3{0, kBelow, 0});
  // Cards come back from their pool: each is heard once.
  if (!subscribedCards_.insert(&*card).second) return;
  // The card does the deed; the board only counts it, with the player's place.
  const auto place = [](const data::PlayerData& other) {
    // Looked up at the press, so the place comes from the latest board and not from the one on
    // screen when the card opened.
    return LeaderboardModel::GetPlayerRanking(static_cast<int>(other.userid()));
  };
  card->Event_OnVisitButtonClick.Add(this, [place](const data::PlayerData& other) {
    GameAnalysisMethod(kVisitEvents[0], place(other));
    GameAnalysisMethod(kVisitEvents[1]);
  });
  card->Event_OnAddFriendButtonClick.Add(this, [place](const data::PlayerData& other) {
    GameAnalysisMethod(kAddFriendEvents[0], place(other));
    GameAnalysisMethod(kAddFriendEvents[1]);
  });
  // Unlike the other three, this handler also acts: it opens the report window with the player.
  card->Event_OnReportButtonClick.Add(this, [place](const data::PlayerData& other) {
    UIMgr::ShowUI<ReportUICtrl>(other);
    GameAnalysisMethod(kReportEvents[0], place(other));
    GameAnalysisMethod(kReportEvents[1]);
  });
  card->Event_PullBlackButtonClick.Add(this, [place](const data::PlayerData& other) {
    GameAnalysisMethod(kBlockEvents[0], place(other));
    GameAnalysisMethod(kBlockEvents[1]);
  });
}
