/*
 * Shows guilds in two lists, recommended and searched, and lets the player join or apply from a
 * row. A row only raises events; the shared tab class attaches handlers to each new cell and turns
 * the events into requests. Replies to a refresh or a search are read from the lists in
 * GuildModel, which the tabs also draw from when they are shown. Init has to come before the first
 * Show, since it sets up the cells that the lists are filled with.
 */
#include "game/guild/screens/guild_finder_tabs.h"

#include "base/debug.h"
#include "framework/com_util/input_checks.h"
#include "framework/player_profile.h"
#include "framework/timer_mgr.h"
#include "game/account/dialogs/choose_country_ui_ctrl.h"
#include "game/account/player_model.h"
#include "game/guild/guild_membership.h"
#include "game/guild/guild_notices.h"
#include "game/guild/guild_replies.h"
#include "game/guild/guild_ui_ctrl.h"
#include "game/guild/no_guild_ui_ctrl.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(NoGuildUI_GuildItem)
REGISTER_COMPONENT(NoGuildUI_RecommendInterface)
REGISTER_COMPONENT(NoGuildUI_SearchInterface)
REGISTER_COMPONENT(CheckGuildDetailsView)
REGISTER_COMPONENT(CheckGuildDetailsUICtrl)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr TextId kRefreshText{214000004}, kEmptySearchText{214000025}, kSearchHintText{214000023};
constexpr int kCountryEvent = 1804, kRecommendedJoinEvent = 1806, kSearchedJoinEvent = 1819;
constexpr int kRefreshEvents[] = {11710, 1805}, kSearchEvents[] = {1818, 11711};

}  // namespace

void NoGuildUI_GuildItem::OnAwake() {
  GetComponent<Button>()->onClick.Add(this, [this] { Event_CheckGuildInfo.Raise(); });
  attendTipButton->onClick.Add(this, [this] { Event_ClickAttendButton.Raise(); });
  applyButton->onClick.Add(this, [this] {
    // Show greys the button of a guild that does not admit the player but leaves it pressable, so
    // the press is tested here.
    if (AdmitsPlayer()) Event_ApplyGuild.Raise();
  });
  joinButton->onClick.Add(this, [this] {
    if (AdmitsPlayer()) Event_JoinGuild.Raise();
  });
}

// Only the by-level rule looks at the player: with a limit of 10, level 10 is admitted and level 9
// is not. Any other rule admits everyone unless it is the refusing one. Needs the guild that Show
// stores.
bool NoGuildUI_GuildItem::AdmitsPlayer() const {
  if (data_->JoinState() == data::GuildJoinByLevel) return PlayerModel::GameData().Level() >= data_->LevelLimit();
  return data_->JoinState() != data::GuildJoinRefuse;
}

void NoGuildUI_GuildItem::Show(Ref<GuildData> guild) {
  data_ = guild;
  guildIcon->SetSprite(SpriteAtlasUtil::GetGuildIcon(guild->icon));
  guildNameText->SetText(guild->name);
  guildMemberCountText->SetText(guild->MemberCountText());
  countryText->SetText(GuildModel::CountryText(guild->language));
  // Both labels get the same text, and the join state below decides which of them, if either, is
  // visible.
  const std::string limit = GuildModel::GuildLimitTextIndex(guild->GuildLimitData());
  levelLimitText->SetText(limit);
  noLimitText->SetText(limit);
  attendButtonImage->SetColor(guild->joinMatch ? Color_JoinBattle : Color_NoJoinBattle);

  const bool closed = guild->JoinState() == data::GuildJoinRefuse;
  refusedJoinText->SetActive(closed);
  levelLimitText->SetActive(guild->JoinState() == data::GuildJoinByLevel);
  noLimitText->SetActive(guild->JoinState() == data::GuildJoinNil);
  // At most one of the two buttons is visible: apply if the guild wants approval, join if it does
  // not, and neither if it is closed.
  applyButton->SetActive(!closed && guild->NeedApply());
  joinButton->SetActive(!closed && !guild->NeedApply());
  for (const auto& image : {applyButtonImage, joinButtonImage}) image->SetGrey(!AdmitsPlayer());
}

void NoGuildUI_GuildItem::PlayHighlight() {
  // Show decides whether this button is visible, so highlighting has to come after the rows are
  // filled.
  if (applyButton->ActiveSelf()) Highlight(*applyButton);
  Highlight(*guildIcon);
}

void GuildListTab::InitList(int joinEvent) {
  joinEvent_ = joinEvent;
  // Handlers are attached when a cell is made, not when it is filled, so refilling does not add
  // more of them. They read the row's guild at the moment of the press and so act on the one then
  // shown.
  List()->OnNewCell<NoGuildUI_GuildItem>([this](NoGuildUI_GuildItem& cell) {
    const Handle<NoGuildUI_GuildItem> row = cell;
    cell.Event_JoinGuild.Add(this, [this, row] { Join(*row); });
    cell.Event_ApplyGuild.Add(this, [this, row] { Apply(*row); });
    cell.Event_ClickAttendButton.Add(this, [this, row] { Event_ClickAttendButton.Raise(row->GetNode()); });
    cell.Event_CheckGuildInfo.Add(this, [row] {
      Debug::Log("点击查看此公会信息" + row->Data()->guildId);
      UIMgr::ShowUI<CheckGuildDetailsUICtrl>(*row->Data());
    });
  });
}

void GuildListTab::ShowGuilds(const std::vector<Ref<GuildData>>& guilds) {
  List()->Fill<NoGuildUI_GuildItem>(guilds,
                                    [](NoGuildUI_GuildItem& row, const Ref<GuildData>& guild) { row.Show(guild); });
}

void GuildListTab::HighlightRows() {
  for (const auto& row : List()->ItemList<NoGuildUI_GuildItem>()) row->PlayHighlight();
}

void GuildListTab::Join(NoGuildUI_GuildItem& row) {
  if (row.Data()->IsFull()) return GuildModel::ShowTip(GuildModel::kGuildFullText);
  SendJoin(row);
}

void GuildListTab::SendJoin(NoGuildUI_GuildItem& cell) {
  const Ref<GuildData> guild = cell.Data();
  // Serves both joining and applying: the reply, not the button pressed, tells whether the player
  // is now a member or has only applied. The guild and the event number are captured by themselves
  // because the row may show another guild, or be gone, when the reply comes.
  GuildModel::RequestJoinGuild(guild->guildId, [event = joinEvent_, row = Handle(cell), guild](bool joined) {
    GameAnalysisMethod(event, std::string(joined ? "Join" : "Apply"));
    Debug::Log((joined ? "点击直接加入该工会" : "点击申请加入此公会") + guild->guildId);
    if (!joined) {
      if (row) row->Show(row->Data());
      return;
    }
    // The finder may no longer exist by now, and the guild's screens open either way.
    if (const auto finder = UIMgr::GetUI<NoGuildUICtrl>()) {
      finder->Reset();
      finder->Hide();
    }
    UIMgr::ShowUI<GuildUICtrl>(GuildUIEnum::Main);
    UIMgr::ShowUI<JoinGuildSuccessUICtrl>(guild->name);
  });
}

void NoGuildUI_RecommendInterface::Init() {
  InitList(kRecommendedJoinEvent);
  countrySelectButton->onClick.Add(this, &NoGuildUI_RecommendInterface::ChooseCountry);
  refreshButton->onClick.Add(this, &NoGuildUI_RecommendInterface::Refresh);
}

void NoGuildUI_RecommendInterface::Show() {
  SetActive(true);
  // The country saved from an earlier choice wins, then the game's current language, and the
  // device's language if there is none.
  const auto saved = TableDataMgr::TryGetSingleLanguageTableData(PlayerProfile::LoadGuildRecommendCountry());
  const auto current = L10Mgr::CurrentLanguage() ? L10Mgr::CurrentLanguage() : L10Mgr::GetDeviceLanguageData();
  SetLanguage(saved ? saved : current);
  // A cooldown can outlast a visit to this tab, so the button follows the timer's id, where 0
  // means that no cooldown runs.
  SetRefreshable(cooldownTimer_ == 0);
  ShowGuilds(GuildModel::RecommendList);
  HighlightRows();
  // The rows already held are drawn first, and new ones are asked for only if there are none. Rows
  // that arrive this way are not highlighted.
  if (GuildModel::RecommendList.empty()) Request();
}

void NoGuildUI_RecommendInterface::OnUpdate() {
  // The countdown replaces the button's caption only while the timer runs. The cast drops
  // fractions, so 4.9 seconds would read 4s.
  if (TimerMgr::GetTimerStatus(cooldownTimer_) != TimerStatus::Running) return;
  refreshButtonText->SetText(Format("{0}s", static_cast<int>(TimerMgr::GetRemainTimeToSecond(cooldownTimer_))));
}

void NoGuildUI_RecommendInterface::SetLanguage(const L10Mgr::Language& language) {
  currentLanguageData_ = language;
  TextExpansion::SetText(countrySelectButtonText, language->nameID);
}

void NoGuildUI_RecommendInterface::Request(Action then) {
  // The new rows are drawn before the follow-up runs, so a refresh starts its cooldown only once
  // its reply is on screen.
  GuildModel::RequestRecommendGuild(currentLanguageData_, Guarded(this, [this, then] {
                                      ShowGuilds(GuildModel::RecommendList);
                                      GuildModel::Run(then);
                                    }));
}

void NoGuildUI_RecommendInterface::SetRefreshable(bool refreshable) {
  if (refreshable) TextExpansion::SetText(refreshButtonText, kRefreshText);
  refreshButtonImage->SetSprite(SpriteAtlasUtil::LoadSprite(refreshable ? "button_blue" : "button_grey"));
}

void NoGuildUI_RecommendInterface::Refresh() {
  if (cooldownTimer_ != 0) return;
  for (const int event : kRefreshEvents) GameAnalysisMethod(event);
  Debug::Log("刷新推荐公会数据");
  // Greyed at once, though the timer starts only with the reply.
  SetRefreshable(false);
  Request([this] {
    const auto finish = Guarded(this, [this] {
      cooldownTimer_ = 0;
      SetRefreshable(true);
    });
    // The id is still 0 until a reply comes, so two presses can both get this far. The timer of
    // the first reply is closed here, or it would end the second one's cooldown early.
    TimerMgr::CloseIfOpen(cooldownTimer_);
    cooldownTimer_ =
        TimerMgr::StartOneTimerWithSecond(GuildModel::MaualRefreshIntervalRecommendInterval(), finish, true);
  });
}

void NoGuildUI_RecommendInterface::ChooseCountry() {
  GameAnalysisMethod(kCountryEvent);
  Debug::Log("修改推荐公会语言");
  const auto take = Guarded(this, [this](const L10Mgr::Language& chosen) {
    SetLanguage(chosen);
    PlayerProfile::SaveGuildCommendCountry(chosen->id);
    // A new language asks for guilds at once, whether or not a cooldown runs, and starts none
    // itself.
    Request();
  });
  UIMgr::ShowUI<ChooseCountryUICtrl>()->RerefreshUI(TableDataMgr::GetAllLanguageTableData(), currentLanguageData_,
                                                    take);
}

void NoGuildUI_SearchInterface::Init() {
  TextExpansion::SetText(searchInputfildDesText, kSearchHintText);
  InitList(kSearchedJoinEvent);
  searchButton->onClick.Add(this, &NoGuildUI_SearchInterface::Search);
  searchInputfiled->rules.validate = [](const std::string& text, int, char32_t typed) {
    return ComUtil::OnValidateInput(text, typed, Search_Input_Max_Limit, true);
  };
}

void NoGuildUI_SearchInterface::Show() {
  SetActive(true);
  // The last results stay in the model, so coming back to the tab shows them without another
  // search, until Reset clears them.
  ShowGuilds(GuildModel::SearchList);
  HighlightRows();
}

void NoGuildUI_SearchInterface::Reset() {
  searchInputfiled->SetText("");
  // Empties only the model's list; rows already drawn stay until the next fill.
  GuildModel::SearchList.clear();
}

void NoGuildUI_SearchInterface::Search() {
  for (const int event : kSearchEvents) GameAnalysisMethod(event);
  const std::string text = searchInputfiled->Text();
  // The press has been counted by now, so empty searches are in the statistics too.
  if (text.empty()) return GuildModel::ShowTip(kEmptySearchText);
  Debug::Log("点击了公会搜索按钮 用户的搜索内容为:" + text);
  GuildModel::RequestFindGuild(text, Guarded(this, [this] { ShowGuilds(GuildModel::SearchList); }));
}

// Goes straight to SendJoin, unlike the shared version: an application from the search tab is sent
// even if the guild is full, where the recommended tab shows a tip.
void NoGuildUI_SearchInterface::Apply(NoGuildUI_GuildItem& row) {
  Debug::Log("点击申请加入此公会" + row.Data()->guildId);
  SendJoin(row);
}

// Draws only what the given guild already holds, its member list included, and makes no request of
// its own.
void CheckGuildDetailsUICtrl::OnShow(const GuildData& guild) {
  view->titleText->SetText(guild.name);
  view->header->Show(guild);
  view->memberList->Fill<GuildUI_MemberInterface_MemberItem>(
      guild.memberList, [](auto& cell, const Ref<GuildMemberData>& member) { cell.Show(member); });
}
