/*
 * Plays the guild feature from the player's side against a test server: finding, founding and
 * joining guilds, member management, the shop, and a season of guild battles. A test builds a
 * World with an account, adds further users on the server, and drives the game client in Play or
 * PlayOn blocks that tap widgets and then read screens and models. What one block leaves on the
 * server is there for the next, and Skip moves the clock between them for the waits and stages
 * counted in days. Small helpers either send a command straight to the server as some user or act
 * through the screens, so a test can set one side up quickly and watch the other. The order of
 * blocks and skips within a test therefore matters, while each test starts from its own World.
 */
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/layout/templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/input_field.h"
#include "engine/text/label.h"
#include "engine/text/text_layout.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/guild/battle/battle_day_panels.h"
#include "game/guild/battle/battle_dialogs.h"
#include "game/guild/battle/guild_battle_model.h"
#include "game/guild/battle/ready_day_panel.h"
#include "game/guild/battle/sign_up_screens.h"
#include "game/guild/guild_build_info_ui_ctrl.h"
#include "game/guild/guild_membership.h"
#include "game/guild/guild_notices.h"
#include "game/guild/guild_replies.h"
#include "game/guild/guild_rules.h"
#include "game/guild/guild_shop.h"
#include "game/guild/guild_ui_ctrl.h"
#include "game/guild/no_guild_ui_ctrl.h"
#include "game/guild/screens/guild_apply_list_ui_ctrl.h"
#include "game/guild/screens/guild_choosers.h"
#include "game/guild/screens/guild_shop_tab.h"
#include "game/hud/sprite_label.h"
#include "game/hud/tip_widgets.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/visit_others_model.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kEnglish = 102;
// The monster the president owns in the season test, lends to a camp, and is then looked for among
// that camp's loans.
constexpr int kMonster = 520302;

// The starting point shared by these tests: past the tutorial, level 10, with 100 diamonds. The
// founder's test relies on that balance, as founding a guild on screen leaves 50 of it.
Account Veteran(std::string name = "Tester") {
  return Account::PastTutorial().Named(std::move(name)).AtLevel(10).With(data::VariableDiamond, 100);
}

// Founds "Acorns" by a direct command in the president's name, without touching a screen, and
// returns the new guild's id for Join. With needsApproval false a later Join makes a member at
// once; with true it only leaves an application for an officer to answer.
std::string Found(const TestUser& president, bool needsApproval) {
  network::CreateGuildEvent event;
  event.mutable_data()->set_name("Acorns");
  event.mutable_data()->set_language(kEnglish);
  event.mutable_data()->set_icon(3);
  event.mutable_data()->set_joinmatch(true);
  event.mutable_data()->mutable_condition()->set_apply(needsApproval);
  return president.Ask<network::GuildDataResponse>(cmd::CreateGuild, event).data().id();
}

// Hands back the server's status instead of insisting on success, so callers can expect a refusal
// too. Success does not by itself mean membership: in a guild that asks for approval, a stored
// application is answered with success as well.
int Join(const TestUser& user, const std::string& guildId) {
  network::JoinGuildEvent event;
  event.set_guildid(guildId);
  return user.Try(cmd::JoinGuild, event);
}

// Builds an event whose subject is that user, for the commands that name a member or an applicant
// by userid. Further fields are the caller's to set, as the handover does with the position.
template <class Event>
Event About(const TestUser& user) {
  Event event;
  event.set_userid(user.Id());
  return event;
}

// Lets 600 ms of play pass after the tap, so that the next step meets the screen the tap led to.
// Steps that must act while a reply is still outstanding use Tap or Press directly instead.
void TapAndWait(Player& player, std::string_view widget) {
  player.Tap(widget);
  player.RunFor(600ms);
}

// Shows a screen directly through UIMgr rather than by the taps that lead to it, then runs the
// game for a second so that it can fill before it is used.
template <class Screen, class... Args>
void Open(Player& player, Args... args) {
  UIMgr::ShowUI<Screen>(args...);
  player.RunFor(1s);
}

// Works on the finder's search page, so callers tap searchToggle first.
void Search(Player& player, std::string name) {
  FillIn(player, "searchInputfiled", std::move(name));
  TapAndWait(player, "searchButton");
}

// Carries out one entry of the member menu from start to end: taps the member's row, checks where
// the menu points, chooses the entry and confirms it. The member screen must be open and hold a
// row for userId, since the menu comes from tapping that row.
void ChooseForMember(Player& player, int userId, std::string_view entry) {
  Rect tapped;
  for (const auto& row :
       UIMgr::GetUI<GuildUICtrl>()->GetNode().GetComponentsInChildren<GuildUI_MemberInterface_MemberItem>()) {
    if (row->Data()->userId != userId) continue;
    // Taken before the tap and kept beyond the loop, because the arrow can be compared with the
    // row only once the menu is up.
    tapped = row->GetComponent<RectTransform>()->ScreenRect();
    player.Tap(row->GetNode());
  }
  // The menu's arrow points at the member's own row.
  const float arrowY = player.Find("arrow")->GetComponent<RectTransform>()->ScreenRect().Center().y;
  // The arrow's centre need only lie within the row's height. For a row from y 400 to 480, an
  // arrow at 440 passes and one at 500, level with the next row, fails.
  EXPECT_TRUE(arrowY >= tapped.min.y && arrowY <= tapped.max.y) << arrowY << " outside the row";
  player.Shot("guild_member_menu_" + std::string(entry));
  TapAndWait(player, entry);
  player.Shot("guild_member_confirm_" + std::string(entry));
  TapAndWait(player, "confirmButton");
}

// Follows a newcomer through the hall on the defence map to the finder, into a guild and out
// again. The rest checks the wait after leaving from both sides: the server's answer to a direct
// request, and the time left that the client shows.
TEST(Guild, APlayerBrowsesJoinsLeavesAndMustWaitADay) {
  World world{Veteran()};
  world.Play([](Player& player) {
    GameMgr::InFightDefScene();
    // Both conditions are needed: the state names the map, and loadingMap tells whether it is
    // still being loaded. The hall tapped below belongs to the loaded map.
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    player.RunFor(3s);
    TapObject(player, MapMgr::GuildBuildMapObject);
    TapAndWait(player, "enterItem");
    player.WaitUntil([] { return IsShown("Sprout Club"); });
    TapAndWait(player, "attendTipButton");
    player.Shot("guild_finder");
    TapAndWait(player, "refreshButton");
    // Refreshing must replace the suggestions, not add to them. It also decides what the next tap
    // means: joinButton now belongs to Honey Hive, which turns out to be full.
    EXPECT_TRUE(IsShown("Honey Hive") && !IsShown("Sprout Club"));
    TapAndWait(player, "joinButton");
    EXPECT_TRUE(IsShown("The guild is full"));

    TapAndWait(player, "searchToggle");
    Search(player, "tide");
    // The second search has to replace the results of the first, because the taps below take
    // guildRow_0 and the join button to be Sprout Club's.
    Search(player, "sprout");
    TapAndWait(player, "guildRow_0");
    player.Shot("guild_details");
    // The window's name in front picks the closeButton inside that window, since several windows
    // have a button of the same name.
    TapAndWait(player, "CheckGuildDetailsUI/closeButton");
    TapAndWait(player, "joinButton");
    EXPECT_EQ(GuildModel::guildData->name, "Sprout Club");
    player.Shot("guild_joined");
    // A greeting in the title's ribbon, at the ribbon's own size, and the guild's name below it.
    const Label& greeting = *player.Find("JoinGuildSuccessUI/titleText")->GetComponent<Label>();
    // The laid-out size equals the label's own size only if the text was not shrunk to fit, so
    // this fails when a greeting grows too long for the ribbon.
    EXPECT_EQ(greeting.Layout().fontSize, greeting.FontSize()) << greeting.Text();
    TapAndWait(player, "JoinGuildSuccessUI/confirmButton");
    player.Shot("guild_home");
    TapAndWait(player, "editorButton");
    // A plain member's tap on the editor button is answered with a toast, and the editor stays
    // closed.
    EXPECT_FALSE(UIMgr::IsOpen<GuildEditorUICtrl>());

    player.RunFor(3s);  // for the refusal's toast to go
    TapAndWait(player, "exitGuildButton");
    player.Shot("guild_exit");
    TapAndWait(player, "ExitGuildUI/confirmButton");
    EXPECT_FALSE(GuildModel::HaveGuild() || UIMgr::IsOpen<GuildUICtrl>());
  });
  // Asked of the server directly, past the client's own check, to show that the server keeps the
  // wait itself.
  EXPECT_EQ(Join(world.Me(), "1"), network::StatusGuildQuitCError);
  // Leaves a little less than an hour of the 24. With the seconds already played since leaving,
  // the time left is 59 minutes and some, which is why the text below is matched up to "00:5"
  // only.
  world.Skip(23h);
  world.Play([](Player& player) {
    // The client must know of the wait before the finder is used, or the tap on joinButton would
    // not be answered with the time left.
    player.WaitUntil([] { return !GuildModel::CanJoinGuild; });
    Open<NoGuildUICtrl>(player);
    TapAndWait(player, "joinButton");
    EXPECT_TRUE(IsShown("You can join a guild again in 00:5"));
  });
  // 23 hours and this one, plus the time played in between, carry the clock past the full day, so
  // the same request that was refused now succeeds.
  world.Skip(1h);
  EXPECT_EQ(Join(world.Me(), "1"), network::StatusSuccess);
}

/// A player taps the finder's search button as fast as a finger can, a press and a release each two frames, three
/// times as many searches as the server takes at once: the server refuses none, which would close his connection.
TEST(Guild, SearchesAsFastAsTheFinderSendsThemAreNeverRefused) {
  World world{Veteran()};
  // Three times what the server takes at once, so 30 is the burst that the client has to stay
  // within by spacing its requests.
  constexpr size_t kSearches = 90;
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    Open<NoGuildUICtrl>(player);
    TapAndWait(player, "searchToggle");
    FillIn(player, "searchInputfiled", "sprout");
    // Located once, outside the loop, so that the loop holds nothing but presses and releases and
    // keeps the pace of a fast finger.
    const Vec2 button = player.Locate("searchButton");
    for (size_t search = 0; search < kSearches; ++search) {
      player.Press(button);
      player.Release();
    }
    player.RunFor(1s);
    // The full count shows that the client delayed the surplus searches and did not drop them. The
    // open connection then shows that none was refused.
    EXPECT_EQ(world.Server().Received<network::SearchGuildEvent>(cmd::SearchGuild).size(), kSearches);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
    EXPECT_TRUE(IsShown("Sprout Club"));
  });
}

// Follows the emblem on the guild hall through founding, editing, leaving and joining, both when
// the change happens on the defence map and when it happens in the base camp, where the hall is
// only shown afterwards.
TEST(Guild, TheHallShowsTheEmblemOfTheGuildAsItChanges) {
  World world{Veteran().With(data::VariableDiamond, 1000)};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann"));
  // Gives the name of the sprite on the hall, or an empty string when there is no hall, no label,
  // or the label is hidden. An empty result thus means that no emblem can be seen.
  const auto emblem = []() -> std::string {
    const Loan<MapObject> hall = MapMgr::GuildBuildMapObject;
    if (!hall || !hall->guildSpriteLabel || !hall->guildSpriteLabel->GetNode().ActiveInHierarchy()) return "";
    return hall->guildSpriteLabel->GetNode().GetComponentInChildren<SpriteRenderer>()->GetSprite()->name;
  };
  world.Play([&](Player& player) {
    // Only the emblem varies between founding and editing. Language and join limit are the first
    // entries of the game's own lists, so they are values the game knows. This runs inside Play,
    // where those lists can be read.
    const auto settings = [](int icon) {
      return GuildSettings{.curGuildIcon = icon,
                           .currentLanguageData = L10Mgr::EffectiveList().front(),
                           .curJoinLimit = TableDataMgr::GetAllGuildLimitTableData().at(0)};
    };
    GoToDefenceMap(player);
    // Visits the defence map before there is a guild, so that the player's hall has already been
    // shown once without an emblem when the guild is founded later.
    EXPECT_EQ(emblem(), "");
    GoToBaseCamp(player);
    // Another hall comes and goes while the player's own waits to be shown again.
    const auto arrive = [&](GameState state) {
      player.WaitUntil([state] { return GameMgr::GetGameState() == state && !MapMgr::loadingMap; });
    };
    VisitOthersModel::RequestVisitOthersBaseCamp(ann.Id(), [] {});
    arrive(GameState::VisitOthersBaseCamp);
    // Moves on from Ann's base camp to her defence map, which has a hall of its own. If the emblem
    // stayed tied to that hall, the check for icon_guild_3 on the player's own would fail.
    GameMgr::InFriendFightDef();
    arrive(GameState::VisitOthersFightDef);
    GameMgr::InMainScene();
    arrive(GameState::MainScene);

    // Founded while the base camp is on screen, so the hall cannot simply react to the change in
    // view; it has to take the emblem when the defence map is shown again.
    GuildModel::RequestCreateGuild("Acorns", settings(3), [] {});
    player.RunFor(1s);
    ASSERT_TRUE(GuildModel::HaveGuild());
    GoToDefenceMap(player);
    EXPECT_EQ(emblem(), "icon_guild_3") << "joined from the base camp";
    // Moves the label out of its place on purpose. Without this the position check below would
    // pass even if the edit changed the sprite and never placed the label.
    MapMgr::GuildBuildMapObject->guildSpriteLabel->SetPos(Vec3(0));
    GuildModel::RequestEditGuildInfo(settings(5), [] {});
    player.RunFor(1s);
    EXPECT_EQ(emblem(), "icon_guild_5") << "edited on the defence map";
    EXPECT_EQ(MapMgr::GuildBuildMapObject->guildSpriteLabel->GetNode().LocalPosition(), Vec3(-0.08f, 2.51f, 0))
        << "the emblem is placed again";
    player.Shot("guild_hall_emblem");

    // Leaves without changing the map, so the emblem has to vanish from a hall that is already on
    // screen.
    GuildModel::RequestLeaveGuild([] {});
    player.RunFor(1s);
    EXPECT_EQ(emblem(), "") << "left on the defence map";
  });
  // Longer than the day a player must wait after leaving; otherwise CanJoinGuild would not become
  // true below.
  world.Skip(25h);
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GuildModel::CanJoinGuild; });
    GuildModel::RequestJoinGuild("1", [](bool) {});
    player.RunFor(1s);
    ASSERT_TRUE(GuildModel::HaveGuild());
    GoToDefenceMap(player);
    // Guild "1" is one of the world's own, so the expected emblem is read from the model and not
    // fixed here.
    EXPECT_EQ(emblem(), Format("icon_guild_{0}", GuildModel::GuildIcon())) << "joined from the base camp";
  });
}

// One session covers a president's whole range: founding with a refused name first, admitting two
// applicants, changing the entry rules, then appointing, removing and handing over. Each step
// builds on the member list the one before has left.
TEST(Guild, AFounderAdmitsAppointsRemovesAndHandsOver) {
  World world{Veteran()};
  // These two exist on the server only and act through direct commands. A user who also plays on a
  // device is made with AddPlayer instead.
  const TestUser ann = world.Server().AddUser(Veteran("Ann")), bob = world.Server().AddUser(Veteran("Bob"));
  world.Play([&](Player& player) {
    Open<NoGuildUICtrl>(player);
    TapAndWait(player, "establishToggle");
    // The caret of the empty name stands before its centred hint, where among the hint's letters it passed for one.
    player.Tap("guildNameInputFiled");
    const Screenshot shot = player.Shot("guild_name_caret");
    const auto field = player.Find("guildNameInputFiled")->GetComponent<InputField>();
    const Color ink = field->TextLabel()->GetColor();
    const Rect box = field->GetRect().ScreenRect();
    // Counts the pixels within the field's height, between two x positions, whose colour is close
    // to that of typed text. The differences of red, green and blue are added and must stay below
    // 0.1: 0.03 in each channel gives 0.09 and counts, 0.04 gives 0.12 and does not. Alpha is
    // ignored.
    const auto inked = [&](float from, float to) {
      int count = 0;
      for (int x = RoundToInt(from); x < to; ++x) {
        for (int y = RoundToInt(box.min.y); y < box.max.y; ++y) {
          const Color off = shot.At(x, y) - ink;
          count += std::abs(off.r) + std::abs(off.g) + std::abs(off.b) < 0.1f;
        }
      }
      return count;
    };
    // Splits the field into an 80 pixel strip around its centre, where the hint's letters stand,
    // and the part to the left of it. The strip must hold no ink and the left part more than 10
    // pixels of it. This works because the hint is drawn in a colour other than the ink.
    const float middle = box.Center().x;
    EXPECT_EQ(inked(middle - 40, middle + 40), 0) << "a caret among the hint's letters";
    EXPECT_GT(inked(box.min.x, middle - 40), 10) << "no caret before the hint";
    // Old Grove is the name of a guild that already exists. The balance checked after the second
    // attempt also shows that this refusal cost nothing.
    FillIn(player, "guildNameInputFiled", "Old Grove");
    TapAndWait(player, "createButton");
    EXPECT_TRUE(IsShown("That name is taken"));
    FillIn(player, "guildNameInputFiled", "Acorns");
    // One step to the left from the first emblem wraps round to the last, which is why GuildIcon
    // is expected to be 16 below.
    TapAndWait(player, "selectLeftButton");
    player.Shot("guild_founding");
    TapAndWait(player, "createButton");
    player.Shot("guild_created");
    TapAndWait(player, "CreateGuildSuccessUI/confirmButton");
    // 100 diamonds at the start less 50 for one founding.
    EXPECT_EQ(PlayerModel::GameData().Diamond(), 50);
    EXPECT_EQ(GuildModel::GuildIcon(), 16);

    // A guild founded with the editor's initial settings asks for approval, so both of these
    // become applications and not members.
    Join(ann, GuildModel::GuildId);
    Join(bob, GuildModel::GuildId);
    // Waits for the mark on the button as well as for the list, since the president is to notice
    // the applications without opening anything.
    player.WaitUntil([&] { return player.Find("applyRedDot") && GuildModel::guildApplyList.size() == 2; });
    TapAndWait(player, "applyListButton");
    player.Shot("guild_applications");
    // The same tap twice answers both applicants: the first row goes once it is answered, and the
    // button then found is that of the next.
    TapAndWait(player, "agreeButton");
    TapAndWait(player, "agreeButton");
    // The toast of the last newcomer leaves the empty list's note readable.
    const auto toasts = thirdLevelTipPool.Live();
    // Must stop the test here if no toast is up, because back() on an empty list is undefined.
    ASSERT_FALSE(toasts.empty());
    EXPECT_FALSE(toasts.back()->panel->GetComponent<RectTransform>()->ScreenRect().Overlaps(
        player.Find("noPeopleApplyText")->GetComponent<RectTransform>()->ScreenRect()));
    player.Shot("guild_applications_done");
    TapAndWait(player, "GuildApplyListUI/closeButton");
    // The founder and the two admitted make three of thirty, and with no application left the mark
    // goes.
    EXPECT_TRUE(IsShown("3/30") && !player.Find("applyRedDot"));

    TapAndWait(player, "editorButton");
    player.RunFor(2s);  // for the toast of the newcomers to go
    player.Shot("guild_editor");
    // Beside "Applications: Need approval", the rule that no level is asked for does not read as if anyone came in.
    EXPECT_TRUE(IsShown("Any level") && IsShown("Need approval"));
    TapAndWait(player, "limitButton");
    player.Shot("guild_limits");
    TapAndWait(player, "GuildLimitUI/confirmButton");
    TapAndWait(player, "accessionButton");
    // The entry choice that lets players in without an application. It takes effect with
    // modifyButton, after which the guild screen reads "Join at once".
    TapAndWait(player, "notAttendButton");
    player.Shot("guild_battle_entry_choice");
    TapAndWait(player, "GuildCombatJionSelectUI/confirmButton");
    TapAndWait(player, "modifyButton");
    EXPECT_TRUE(IsShown("Join at once"));
    player.RunFor(3s);  // for the toast of the saved changes to go

    ChooseForMember(player, ann.Id(), "appointElderButton");
    EXPECT_TRUE(IsShown("Elder"));
    ChooseForMember(player, bob.Id(), "kickOutMemberButton");
    EXPECT_FALSE(IsShown("Bob"));
    ChooseForMember(player, ann.Id(), "appointLeaderButton");
    // Handing over leaves the founder a plain member; he does not step down to elder, who would
    // still be an officer.
    EXPECT_FALSE(GuildModel::IsOfficer());
    Open<GuildBuildInfoUICtrl>(player);
    player.Shot("guild_hall");
    TapAndWait(player, "GuildBuildInfoUI/closeButton");
    Open<ChooseGuildIconUICtrl>(player, 3);
    player.Shot("guild_emblems");
  });
  // Read back from the server as Ann, to show that the handover is stored there and not merely
  // drawn on the founder's screen.
  EXPECT_EQ(ann.Ask<network::GuildDataResponse>(cmd::GetGuildData).data().basedata().leaderid(), ann.Id());
  // Sent past the client, where a plain member gets no such choice: the server itself refuses to
  // let him remove the president.
  EXPECT_EQ(world.Me().Try(cmd::KickUserOut, About<network::KickOutGuildEvent>(ann)), network::StatusGuildAppointError);
}

// Has the server reject the guild model's requests one at a time and expects, for each, the error
// line that belongs to that request. The guild has to outlast all of them, since later entries
// rely on it.
TEST(Guild, EachRefusedRequestIsLoggedByItsOwnLine) {
  World world{Veteran()};
  const TestUser ann = world.Server().AddUser(Veteran("Ann"));
  const std::string guildId = Found(world.Me(), /*needsApproval=*/false);
  ASSERT_EQ(Join(ann, guildId), network::StatusSuccess);
  // The language is filled in only once the game runs, because it comes from the device. The
  // requests below capture settings by reference and so see the completed value.
  GuildSettings settings{.announcement = "Hello", .curGuildIcon = 3};
  // Pairs a command to reject with the line expected in the log and the call that sends it.
  // GetGuildData and DeleteApply occur more than once with different lines, so the command alone
  // does not settle the text. The lines are compared with what the client logs and must match it
  // character for character.
  const struct {
    int command;
    const char* line;
    std::function<void()> send;
  } requests[] = {
      {cmd::GetGuildData, "请求公会数据", [] { GuildModel::ReqeustGetGuildData(); }},
      {cmd::GetUserGuildPrivateData, "请求联盟用户私有数据", [] { GuildModel::RequestPrivateData(); }},
      {cmd::SearchGuild, "请求查找公会", [] { GuildModel::RequestFindGuild("Acorns", {}); }},
      {cmd::CreateGuild, "请求创建公会", [&] { GuildModel::RequestCreateGuild("Oaks", settings, {}); }},
      {cmd::JoinGuild, "请求加入公会", [&] { GuildModel::RequestJoinGuild(guildId, {}); }},
      {cmd::GetGuildData, "请求公会申请列表", [] { GuildModel::ReqeustGuildApplyList({}); }},
      {cmd::AgreeApply, "请求同意加入申请", [] { GuildModel::RequestAgreeJoinApply(42, {}); }},
      {cmd::DeleteApply, "请求拒绝玩家申请", [] { GuildModel::RequestRefuseJoinApply(42, {}); }},
      {cmd::DeleteApply, "请求拒绝所有用户申请", [] { GuildModel::RequestRefuseAllJoinApply({}); }},
      {cmd::AppointGuildMember, "请求委任盟主",
       [&] { GuildModel::RequestAppointLeader(ann.Id(), config::PositionIdElder, {}); }},
      {cmd::QuitGuild, "请求离开公会", [] { GuildModel::RequestLeaveGuild({}); }},
      {cmd::UpdateGuildData, "请求更新公会信息", [&] { GuildModel::RequestEditGuildInfo(settings, {}); }},
      {cmd::GuildRecruitEvent, "请求发送公会招募信息", [] { GuildModel::RequestGuildRecruit(); }},
      {cmd::GuildShopBuyItem, "请求购买联盟商店物品",
       [] { GuildModel::SendGuildShopBuyItemEvent(1, 10, [](bool) {}); }},
      {cmd::GuildActivityCmdSetJoinUserEvent, "请求设置公会战成员列表",
       [] { GuildModel::RequestSetGuildBattleMemberList({}, {}); }},
      {cmd::GuildActivityCmdAssistanceEvent, "请求支援盟友",
       [&] { GuildModel::RequestAssistMember(ann.Id(), kMonster, {}); }},
      {cmd::GuildActivityCmdMatchScheduleEvent, "请求赛程数据", [] { GuildModel::RequestMatchSchedule({}); }},
      {cmd::GuildActivityCmdAttackResultEvent, "请求上报战斗结果", [] { GuildModel::RequestAttackResult({}); }},
  };
  world.Play([&](Player& player) {
    settings.currentLanguageData = L10Mgr::GetDeviceLanguageData();
    for (const auto& request : requests) {
      SCOPED_TRACE(request.line);
      // Rejects with the plain failure status, whose number is the 1 in both expected messages.
      // Changing the status means changing those texts too.
      world.Server().Reject(request.command, network::StatusFailed);
      // The errors are announced before the request is sent, so that they are already expected
      // when the refusal is logged.
      player.ExpectError(Format("{0}服务器反馈错误 Code : 1 - ", request.line));
      player.ExpectError("ResponseCode：1");
      request.send();
      // The refusal closes the connection, and the next login takes the guild back as the server holds it.
      Reconnect(player);
      // Even the rejected QuitGuild must leave the player in the guild. Checking this in each
      // round keeps one request from spoiling the ones after it.
      EXPECT_EQ(GuildModel::GuildId, guildId);
    }
  });
}

// Covers what reaches a member by push while screens are open: the acceptance, a newcomer, and the
// removal. In between it walks the guild screen's other pages and buys once in the shop.
TEST(Guild, AnApplicantIsPushedInShopsAndIsPushedOut) {
  World world{Veteran()};
  const TestUser ann = world.Server().AddUser(Veteran("Ann")), bob = world.Server().AddUser(Veteran("Bob"));
  Found(ann, /*needsApproval=*/true);
  world.Play([&](Player& player) {
    Open<NoGuildUICtrl>(player);
    // The world's own guilds are listed with hers.
    TapAndWait(player, "searchToggle");
    Search(player, "acorns");
    TapAndWait(player, "applyButton");
    // Ann accepts on the server while the player's client only waits, so HaveGuild below can
    // become true by the server's push alone.
    ann.Ask(cmd::AgreeApply, About<network::AgreeGuildApplyEvent>(world.Me()));
    player.WaitUntil(GuildModel::HaveGuild);
    TapAndWait(player, "JoinGuildSuccessUI/confirmButton");

    Open<GuildUICtrl>(player, GuildUIEnum::Main);
    TapAndWait(player, "activityToggle");
    player.Shot("guild_activity");
    // In every stage of the page a member reads when the sign-up is.
    EXPECT_TRUE(IsShown("Sign-up opens on each season's first day"));
    TapAndWait(player, "helpButton");
    player.Shot("guild_activity_tip");
    TapAndWait(player, "GuildActivityTipUI/closeButton");
    TapAndWait(player, "donateToggle");
    player.Shot("guild_donate");
    TapAndWait(player, "guildLevelTipButton");
    player.Shot("guild_level_tip");
    // The pop-up fits its text: nothing but the frame's margins around it.
    const auto height = [&](std::string_view name) {
      return player.Find(name)->GetComponent<RectTransform>()->Size().y;
    };
    // What the panel adds to the text's height must stay under 140. A text of 300 in a panel of
    // 430 passes with 130; in a panel of 450 it fails with 150.
    EXPECT_LT(height("DesPopupUI/panel") - height("DesPopupUI/contentText"), 140);
    TapAndWait(player, "DesPopupUI/closeButton");
    Open<GuildLevelUPUICtrl>(player);
    player.Shot("guild_level_up");
    TapAndWait(player, "GuildLevelUPUI/closeButton");
    TapAndWait(player, "shopToggle");
    player.Shot("guild_shop");
    // Holds back the reply to the first purchase, so that the second tap falls while it is still
    // under way. The client must not send that one, and the server is expected to have received a
    // single request.
    world.Server().Withhold(cmd::GuildShopBuyItem);
    player.Tap("good1");
    player.Tap("good1");
    world.Server().Release();
    player.WaitUntil([] { return UIMgr::GetUI("GainNewObjectUI") && GuildModel::GuildGold() == 170; });
    EXPECT_EQ(world.Server().Received(cmd::GuildShopBuyItem).size(), 1);
  });
  world.Play([&](Player& player) {
    // A new session, so the 170 gold now comes from the server and shows that the purchase was
    // stored there.
    player.WaitUntil([] { return GuildModel::HaveGuild() && GuildModel::GuildGold() == 170; });
    Open<GuildUICtrl>(player, GuildUIEnum::Shop);
    // A newcomer changes the member list, but the shop stays in front.
    Join(bob, GuildModel::GuildId);
    ann.Ask(cmd::AgreeApply, About<network::AgreeGuildApplyEvent>(bob));
    player.WaitUntil([] { return GuildModel::guildData->MemberCount() == 3; });
    player.RunFor(300ms);
    // Both halves matter: a redraw for the changed member list might bring the member page up
    // beside the shop or in its place.
    EXPECT_TRUE(player.Find("shopInterface") && !player.Find("memberInterface"));
    // The president removes the player while his shop is open. The notice has to appear and the
    // guild screen has to close without a tap from him.
    ann.Ask(cmd::KickUserOut, About<network::KickOutGuildEvent>(world.Me()));
    player.RunFor(1s);
    EXPECT_TRUE(IsShown("You have been removed from Acorns."));
    player.Shot("guild_removed");
    EXPECT_FALSE(GuildModel::HaveGuild() || UIMgr::IsOpen<GuildUICtrl>());
  });
}

/// Taps a button on the row of that applicant.
void AnswerApplicant(Player& player, int userId, std::string_view button) {
  for (const auto& row :
       UIMgr::GetUI<GuildApplyListUICtrl>()->GetNode().GetComponentsInChildren<GuildApplyListUI_Item>()) {
    // Searches for the button inside the row, because the rows all have buttons of the same names
    // and a search by name alone could hit another applicant's.
    if (row->Data().userId == userId) player.Tap(*row->GetNode().Find(button));
  }
  player.RunFor(600ms);
}

// Alternates between the founder's device and Ann's tablet, with the server holding the guild in
// between. What one does has to be found by the other after logging in, or to arrive by push while
// the other is playing.
TEST(Guild, TwoPlayersMeetInAGuildEachOnTheirOwnDevice) {
  World world{Veteran()};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann"));
  const TestUser bob = world.Server().AddUser(Veteran("Bob"));
  world.Play([&](Player& player) {
    Open<NoGuildUICtrl>(player);
    TapAndWait(player, "establishToggle");
    FillIn(player, "guildNameInputFiled", "Acorns");
    TapAndWait(player, "accessionButton");
    // The counterpart of notAttendButton: players must apply. NeedApply confirms it after the
    // founding, and Ann's tap below then brings an application instead of a membership.
    TapAndWait(player, "attendButton");
    TapAndWait(player, "GuildCombatJionSelectUI/confirmButton");
    TapAndWait(player, "createButton");
    TapAndWait(player, "CreateGuildSuccessUI/confirmButton");
    ASSERT_TRUE(GuildModel::HaveGuild());
    EXPECT_TRUE(GuildModel::guildData->NeedApply());
  });

  // Ann finds the guild by a part of its name, and asks to join.
  world.PlayOn("tablet", [&](Player& player) {
    Open<NoGuildUICtrl>(player);
    TapAndWait(player, "searchToggle");
    Search(player, "acorn");
    EXPECT_TRUE(IsShown("Acorns") && IsShown("1/30"));
    player.Tap("applyButton");
    player.WaitUntil([] { return IsShown("Your application has been sent"); });
    player.Shot("guild_two_applied");
    EXPECT_FALSE(GuildModel::HaveGuild());
  });

  // The president finds her application waiting, sees Bob's arrive, takes her and turns him down.
  world.Play([&](Player& player) {
    player.WaitUntil(GuildModel::HaveGuild);
    Open<GuildUICtrl>(player, GuildUIEnum::Main);
    // Ann applied while this device was not playing, so her application comes with the login.
    // Bob's, a few lines on, arrives while the list is open.
    player.WaitUntil([&] { return player.Find("applyRedDot") && GuildModel::guildApplyList.size() == 1; });
    TapAndWait(player, "applyListButton");
    EXPECT_TRUE(IsShown("Ann"));
    Join(bob, GuildModel::GuildId);
    player.WaitUntil([] { return IsShown("Bob"); });
    player.Shot("guild_two_applications");
    AnswerApplicant(player, ann.Id(), "agreeButton");
    AnswerApplicant(player, bob.Id(), "refuseButton");
    EXPECT_TRUE(GuildModel::guildApplyList.empty());
    TapAndWait(player, "GuildApplyListUI/closeButton");
    EXPECT_TRUE(IsShown("2/30") && IsShown("Ann") && !player.Find("applyRedDot"));
    ChooseForMember(player, ann.Id(), "appointElderButton");
    EXPECT_TRUE(IsShown("Elder"));
  });

  // On her tablet Ann is a member. The president hands her the guild; she sees it happen, and sends him off.
  world.PlayOn("tablet", [&](Player& player) {
    player.WaitUntil(GuildModel::HaveGuild);
    Open<GuildUICtrl>(player, GuildUIEnum::Main);
    EXPECT_TRUE(IsShown("Acorns") && IsShown("Tester") && IsShown("Elder"));
    EXPECT_EQ(GuildModel::office, config::PositionIdElder);
    // Sent in the founder's name from within Ann's session. His own device is not playing, and her
    // client learns of its new rank only from the server.
    network::AppointGuildMemberEvent handOver = About<network::AppointGuildMemberEvent>(ann);
    handOver.set_position(config::PositionIdPresident);
    world.Me().Ask(cmd::AppointGuildMember, handOver);
    player.WaitUntil(GuildModel::IsLeader);
    player.RunFor(600ms);
    player.Shot("guild_two_handed_over");
    // Works only because of the handover just before: the former president is now a member whom
    // Ann may remove.
    ChooseForMember(player, world.Me().Id(), "kickOutMemberButton");
    EXPECT_FALSE(IsShown("Tester"));
    EXPECT_TRUE(IsShown("1/30"));
  });

  // Sent off, he must wait a day as one who quit; then her acceptance brings him back by push.
  const auto reapply = [](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    player.RunFor(1s);
    EXPECT_FALSE(GuildModel::HaveGuild());
    Open<NoGuildUICtrl>(player);
    TapAndWait(player, "searchToggle");
    Search(player, "acorns");
    player.Tap("applyButton");
  };
  world.Play([&](Player& player) {
    reapply(player);
    // Seconds after the removal the remaining time is 23 hours and 59 minutes, so the text is
    // matched up to the hours.
    player.WaitUntil([] { return IsShown("You can join a guild again in 23:"); });
  });
  world.Skip(24h);
  world.Play([&](Player& player) {
    reapply(player);
    player.WaitUntil([] { return IsShown("Your application has been sent"); });
    ann.Ask(cmd::AgreeApply, About<network::AgreeGuildApplyEvent>(world.Me()));
    // The window is expected too: a player accepted while playing is greeted just like one who
    // joined by his own tap.
    player.WaitUntil([] { return GuildModel::HaveGuild() && UIMgr::IsOpen<JoinGuildSuccessUICtrl>(); });
    EXPECT_EQ(GuildModel::guildData->leaderId, ann.Id());
    player.Shot("guild_two_back_in");
  });
}

/// The guild screen's activity tab, which asks for the season and shows the page of its stage.
void OpenActivity(Player& player) {
  player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
  player.WaitUntil(GuildModel::HaveGuild);
  Open<GuildUICtrl>(player, GuildUIEnum::Activity);
  player.WaitUntil([] { return GuildModel::guildBattleData != nullptr; });
  player.RunFor(600ms);
}

void CloseWindow(Player& player, const std::string& window) { TapAndWait(player, window + "/closeButton"); }

// The dialog must keep the order of the taps, stop at fifteen, and give a place back when a
// fighter is deselected. The list the server receives is compared with the taps, in order.
TEST(Guild, AnOfficerChoosesFifteenFightersInTheOrderChosenAndNoMore) {
  World world{Veteran()};
  const std::string guildId = Found(world.Me(), /*needsApproval=*/false);
  // The cells show names while the request carries ids, so this map translates what was tapped
  // into what should be sent.
  std::map<std::string, uint32_t> idByName{{"Tester", world.Me().Id()}};
  // Sixteen joiners and the president make 17 candidates, enough for a sixteenth tap to be turned
  // away.
  for (int i = 0; i < 16; ++i) {
    const TestUser member = world.Server().AddUser(Veteran(Format("Member{0}", i)));
    ASSERT_EQ(Join(member, guildId), network::StatusSuccess);
    idByName[Format("Member{0}", i)] = member.Id();
  }

  world.Play([&](Player& player) {
    OpenActivity(player);
    TapAndWait(player, "leaderJoinCombatButton");
    const auto dialog = UIMgr::GetUI<GuildBattleSelectBattleMemberUICtrl>();
    const auto cells = dialog->GetNode().GetComponentsInChildren<GuildBattleSelectBattleMemberUI_MemberItem>();
    ASSERT_EQ(cells.size(), 17u);
    // Taps a cell, scrolling to the end of the list if it is out of reach, and returns the id of
    // the member whose name the cell shows. It scrolls only downwards: before going back to an
    // upper cell, the caller has to scroll up.
    const auto choose = [&](size_t cell) {
      if (!player.CanTap(cells[cell]->GetNode())) {
        dialog->GetNode().GetComponentInChildren<ScrollRect>()->SetVerticalNormalizedPosition(0);
        player.RunFor(300ms);
      }
      player.Tap(cells[cell]->GetNode());
      player.RunFor(100ms);
      return idByName.at(cells[cell]->GetNode().FindDescendant("nameText")->GetComponent<Label>()->Text());
    };
    std::vector<uint32_t> chosen;
    for (size_t cell = 0; cell < 15; ++cell) chosen.push_back(choose(cell));
    // The sixteenth tap is meant to fail, so its id is not added to chosen.
    choose(15);
    EXPECT_TRUE(IsShown("No more than 15 members can fight"));
    EXPECT_FALSE(cells[15]->Data().beSelected);
    player.Shot("guild_fighters_full");

    // A chosen member can still be let go, and then another chosen.
    dialog->GetNode().GetComponentInChildren<ScrollRect>()->SetVerticalNormalizedPosition(1);
    player.RunFor(300ms);
    // A tap on a chosen cell deselects it, which leaves fourteen and frees one place.
    choose(0);
    std::erase(chosen, chosen[0]);
    chosen.push_back(choose(15));
    TapAndWait(player, "GuildBattleSelectBattleMemberUI/confirmButton");
    player.WaitUntil([] { return !UIMgr::IsOpen<GuildBattleSelectBattleMemberUICtrl>(); });
    const auto sent =
        world.Server().Received<network::GuildActivitySetJoinUserEvent>(cmd::GuildActivityCmdSetJoinUserEvent);
    ASSERT_EQ(sent.size(), 1u);
    // Cells 1 to 14 and then 15 are expected, in that order. Comparing the vectors as sequences
    // also catches a dialog that sends its fighters in the order of the list.
    EXPECT_EQ(std::vector<uint32_t>(sent[0].userlist().begin(), sent[0].userlist().end()), chosen);
  });
}

// Plays a season on one clock: sign-up, a day later the ready day, another day later the first
// battle day, and five days after that the settlement. Each stage uses what the earlier ones
// stored, such as the fighters' order, the lent monster and the attack.
TEST(Guild, ASeasonGoesFromTheSignUpThroughAnAttackToTheReward) {
  World world{Veteran().WithMonsters(kMonster)};
  const TestUser ann = world.AddPlayer("ann", Veteran("Ann"));
  Join(ann, Found(world.Me(), /*needsApproval=*/false));

  // On her own phone, Ann says that she fights.
  world.PlayOn("ann", [&](Player& player) {
    OpenActivity(player);
    EXPECT_FALSE(player.CanTap("leaderJoinCombatButton"));
    // An answer that arrives once the sign-up is over is told so, and the connection stays.
    world.Server().Reject(cmd::GuildActivityCmdSelectEvent, network::StatusGuildActivityNotUnderway);
    // The 321 in this text is the number of the status rejected above, so the two have to change
    // together.
    player.ExpectError("请求是否加入工会战服务器反馈错误 Code : 321");
    TapAndWait(player, "memberJoinCombatButton");
    player.WaitUntil([] { return IsShown("This stage of the guild battle is over"); });
    // A refused answer must not be kept by the client, or the second attempt below could not be
    // made.
    EXPECT_EQ(GuildModel::SelfJoinBattleState(), GuildBattleActivityMemberJoinBattleState::UnSelect);
    player.WaitUntil([] { return !IsShown("This stage of the guild battle is over"); });
    TapAndWait(player, "memberJoinCombatButton");
    player.WaitUntil(
        [] { return GuildModel::SelfJoinBattleState() == GuildBattleActivityMemberJoinBattleState::Join; });
    player.RunFor(600ms);
    // An answer counts once for the season, so the button can no longer be used.
    EXPECT_TRUE(IsShown("You have answered") && !player.CanTap("memberJoinCombatButton"));
    player.Shot("guild_sign_up_answered");
    // Removed from the guild while the season is asked for again, as the stage timer does: the guild's push tells.
    world.Server().Reject(cmd::GuildActivityCmdGetDataEvent, network::StatusGuildNotInGuild);
    player.ExpectError("请求工会战数据服务器反馈错误 Code : 306");
    // Raised by hand in place of the stage timer, to make the client ask for the season again at
    // this moment. The refusal has to leave the page as it stands.
    GuildModel::Event_GuildBattleActivityStateChange.Raise();
    player.RunFor(1s);
    EXPECT_TRUE(IsShown("You have answered"));
  });

  // The sign-up day: the president answers and would choose fifteen fighters; a guild of two sends its two.
  world.Play([&](Player& player) {
    OpenActivity(player);
    EXPECT_EQ(GuildModel::GuildBattleStage(), GuildBattleActivityState::SignUp);
    player.Shot("guild_sign_up");
    TapAndWait(player, "helpButton");
    TapAndWait(player, "battleDaily");
    EXPECT_TRUE(player.Find("battleDailyClickArrow"));
    EXPECT_FALSE(player.Find("signUpDailyClickArrow"));
    player.Shot("guild_battle_tip");
    CloseWindow(player, "GuildActivityTipUI");
    // The tip opens on the sign-up again, whatever stage was read last.
    TapAndWait(player, "helpButton");
    EXPECT_TRUE(IsShown("Every member says whether to fight this season."));
    EXPECT_TRUE(player.Find("signUpDailyClickArrow"));
    EXPECT_FALSE(player.Find("battleDailyClickArrow"));
    CloseWindow(player, "GuildActivityTipUI");
    TapAndWait(player, "leaderJoinCombatButton");
    // Ann, who said that she fights, is among those who join; the president, who has not answered, below.
    EXPECT_TRUE(player.CanTap("unSelectBattleMemberItem") && !player.CanTap("refuseBattleMemberItem"));
    TapAndWait(player, "selectBattleMemberItem");
    EXPECT_TRUE(player.Find("selectBattleMemberItem/maskSceneObject"));
    // One fighter is chosen where fifteen are required, so confirming brings the message and the
    // dialog stays open.
    TapAndWait(player, "confirmButton");
    EXPECT_TRUE(IsShown("Choose 15 members"));
    player.Shot("guild_fighters");
    CloseWindow(player, "GuildBattleSelectBattleMemberUI");
    // Sent through the model because the dialog insists on fifteen. The order fixes the camps for
    // the rest of the test: the president has camp 0 and Ann camp 1.
    GuildModel::RequestSetGuildBattleMemberList({world.Me().Id(), ann.Id()}, {});
    // Gives the request time to reach the server before the session ends and the clock moves on.
    player.RunFor(200ms);
  });

  // The ready day: the president lends a monster to Ann's camp, which then takes no more.
  world.Skip(24h);
  world.Play([&](Player& player) {
    OpenActivity(player);
    ASSERT_EQ(GuildModel::GuildBattleStage(), GuildBattleActivityState::Ready);
    EXPECT_EQ(GuildModel::guildBattleData->ReadyDailyBattleSelfGuild()->guildName, "Acorns");
    TapAndWait(player, "camp1");
    TapAndWait(player, "camp1/donateButton");
    player.Shot("guild_ready_day");
    TapAndWait(player, "selectButton");
    // Index 1 is Ann, the second on the list of fighters. A single loan fills her camp.
    EXPECT_TRUE(GuildModel::guildBattleData->ReadyDailyBattleSelfGuild()->memberList[1]->GiveFull());
    TapAndWait(player, "guildScheduleButton");
    player.WaitUntil([] { return UIMgr::IsOpen<GuildBattleScheduleUICtrl>(); });
    player.RunFor(600ms);
    player.Shot("guild_schedule");
    CloseWindow(player, "GuildBattleScheduleUI");
    // The camps' defences are laid out on the defence map, to which the guild screen gives way.
    TapAndWait(player, "editorButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap; });
    EXPECT_FALSE(UIMgr::IsOpen<GuildUICtrl>());
  });

  // The first battle day: the president attacks a camp of the other guild, whose fighters attack through the day.
  world.Skip(24h);
  world.Play([&](Player& player) {
    OpenActivity(player);
    ASSERT_EQ(GuildModel::GuildBattleStage(), GuildBattleActivityState::Battle_FirstDay);
    const auto enemy = GuildModel::guildBattleData->CurBattleGuild();
    // The steps below read the first camp of the enemy by index, so the guild must be there and
    // have at least one.
    ASSERT_TRUE(enemy && !enemy->memberList.empty());
    TapAndWait(player, "enemySide/camp0");
    // Before an attack there is nothing to replay. Afterwards the same camp is opened again and
    // backPlayButton can be used.
    EXPECT_TRUE(player.CanTap("attackButton") && !player.CanTap("backPlayButton"));
    TapAndWait(player, "attackButton");
    player.WaitUntil([] { return UIMgr::IsOpen<GuildActivityGuildBattleAttackConfirmUICtrl>(); });
    player.RunFor(600ms);
    player.Shot("guild_attack_confirm");
    TapAndWait(player, "GuildActivityGuildBattleAttackConfirmUI/attackButton");
    // The attack is known to be settled once the camp names the president as its attacker. Only
    // then do its stars and destruction hold the result.
    player.WaitUntil([&] {
      const auto camp = GuildModel::guildBattleData->CurBattleGuild()->memberList[0];
      return camp->beAttackedPlayerId == world.Me().Id();
    });
    // A count of one star reads as well as any other.
    const auto attacked = GuildModel::guildBattleData->CurBattleGuild()->memberList[0];
    // The outcome is not fixed by the test, so the expected sentence is built from the numbers in
    // the model.
    EXPECT_TRUE(
        IsShown(Format("Stars won by your attack: {0}. Destroyed: {1}%", attacked->star, attacked->beDestoryRate)));
    player.RunFor(600ms);
    player.Shot("guild_battle_day");
    TapAndWait(player, "enemySide/camp0");
    TapAndWait(player, "backPlayButton");
    EXPECT_TRUE(IsShown("Tester attacked this camp"));
    TapAndWait(player, "enemySide/camp0");
    TapAndWait(player, "attackButton");
    // A fighter has one attack a day; the second attempt is told so and nothing is started.
    EXPECT_TRUE(IsShown("You have already attacked today"));
    TapAndWait(player, "enemySide/camp1");
    TapAndWait(player, "scoutButton");
    EXPECT_TRUE(IsShown("Monsters lent to it: 0"));
    TapAndWait(player, "selfSide/camp1");
    TapAndWait(player, "scoutButton");
    // The loan made on the ready day still stands on the battle day. The enemy's camp above, to
    // which nobody lent, serves as the contrast with 0.
    EXPECT_TRUE(IsShown("You have scouted Ann's camp. Monsters lent to it: 1"));
    // Tomorrow's camps take loans today.
    TapAndWait(player, "GuildBattleDay/rightButton");
    TapAndWait(player, "camp1");
    TapAndWait(player, "camp1/donateButton");
    TapAndWait(player, "selectButton");
    // Loans are kept by lender: looking up the president's id gives the monster he lent. The same
    // monster can be lent again because this camp belongs to the next battle day.
    EXPECT_EQ(
        GuildModel::guildBattleData->ReadyDailyBattleSelfGuild()->memberList[1]->donateList.ValueOr(world.Me().Id()),
        kMonster);
    player.Shot("guild_next_ready_day");
    TapAndWait(player, "GuildReadyDay/leftButton");
    TapAndWait(player, "memberRangeButton");
    player.Shot("guild_member_ranking");
    CloseWindow(player, "GuildBattleMemberRankedUI");
    TapAndWait(player, "guildRangeButton");
    player.WaitUntil([] { return UIMgr::IsOpen<GuildBattleGuildRankedUICtrl>(); });
    player.RunFor(600ms);
    player.Shot("guild_guild_ranking");
    CloseWindow(player, "GuildBattleGuildRankedUI");
  });

  // The settlement: the guilds ranked, and the president hands the reward to himself.
  world.Skip(5 * 24h);
  world.Play([&](Player& player) {
    OpenActivity(player);
    ASSERT_EQ(GuildModel::GuildBattleStage(), GuildBattleActivityState::Settlement);
    // The ranking arrives separately from the season's data, so the test waits until all six
    // guilds are there before it captures the page.
    player.WaitUntil([] { return GuildModel::settlementDailyGuildRankedDatas.size() == 6; });
    player.RunFor(600ms);
    player.Shot("guild_settlement");

    const int gold = GuildModel::GuildGold();
    TapAndWait(player, "distriButton");
    // Confirming with nobody chosen must bring the request to choose and leave the dialog open for
    // the steps below.
    TapAndWait(player, "GuildActivityDistributionUI/confirmButton");
    EXPECT_TRUE(IsShown("Choose the members who get the reward"));
    const auto& members = GuildModel::guildBattleMemberRankedDatas;
    const auto self = std::ranges::find(members, world.Me().Id(), &GuildBattleMemberRankedData::playerId);
    // Has to hold before the rows are searched: if he were missing, the difference below would be
    // the size of the list and match no row.
    ASSERT_NE(self, members.end());
    const auto rows = UIMgr::GetUI<GuildActivityDistributionUICtrl>()
                          ->GetNode()
                          .GetComponentsInChildren<GuildActivityDistributionUI_Item>();
    for (const auto& row : rows) {
      // A row's Index counts from 0 in the order of the ranking, so the distance from begin()
      // gives his row. If he is ranked second, it is row 1.
      if (row->Index() == self - members.begin()) player.Tap(*row->GetNode().FindDescendant("choiceButton"));
    }
    player.RunFor(600ms);
    player.Shot("guild_distribution");
    TapAndWait(player, "GuildActivityDistributionUI/confirmButton");
    // The president gave the reward to himself, so his own guild gold has to rise.
    player.WaitUntil([&] { return GuildModel::GuildGold() > gold; });
    EXPECT_TRUE(IsShown("The season's reward has been handed out"));
  });
}

// The season's answer may rank the members anew while the reward's dialog stands: its rows stay those it drew.
TEST(Guild, TheRewardsRowsKeepTheirMembersWhenTheSeasonRanksThemAnew) {
  World world{Veteran()};
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    // Trophies are derived from the place so that both tell the same order: places 1, 2 and 3 have
    // 3, 2 and 1.
    const auto member = [](int place, int id, std::string name) {
      return GuildBattleMemberRankedData{
          .index = place, .playerId = id, .name = std::move(name), .trophyCount = 4 - place};
    };
    GuildModel::guildBattleMemberRankedDatas = {member(1, 11, "Ann"), member(2, 22, "Bob"), member(3, 33, "Cid")};
    UIMgr::ShowUI<GuildActivityDistributionUICtrl>();
    player.RunFor(600ms);
    // Now Cid comes first, Ann second, and Bob is gone. A dialog that looked its rows up in the
    // model again would take row 0 for Cid and send 33 instead of 11.
    GuildModel::guildBattleMemberRankedDatas = {member(1, 33, "Cid"), member(2, 11, "Ann")};
    const auto rows = UIMgr::GetUI<GuildActivityDistributionUICtrl>()
                          ->GetNode()
                          .GetComponentsInChildren<GuildActivityDistributionUI_Item>();
    // Three rows remain although the ranking now has two entries, because the dialog keeps what it
    // drew.
    ASSERT_EQ(rows.size(), 3u);
    // Ann's row, the first drawn, is chosen, and the rows are drawn again.
    for (const auto& row : rows) {
      if (row->Index() == 0) player.Tap(*row->GetNode().FindDescendant("choiceButton"));
    }
    player.RunFor(300ms);
    // The ranking was put into the model by hand and the server has no such season, so only the
    // request matters here and it is left unanswered.
    world.Server().Ignore(cmd::GuildActivityCmdAssignRewardEvent);
    TapAndWait(player, "GuildActivityDistributionUI/confirmButton");
    const auto sent =
        world.Server().Received<network::GuildActivityAssignRewardEvent>(cmd::GuildActivityCmdAssignRewardEvent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::vector<uint32_t>(sent[0].userlist().begin(), sent[0].userlist().end()), std::vector<uint32_t>{11});
  });
}

/// An officer taps his screens as fast as a finger can, a press and a release each two frames, while the network holds
/// their replies back: the editor's emblem and its save in turn, three times as many changes as the server takes at
/// once, and the refusal of all applications as often, though none waits. The server refuses none, which would close
/// his connection, and keeps the last emblem.
TEST(Guild, AnOfficersScreensAsFastAsAFingerTapsThemAreNeverRefused) {
  constexpr size_t kTaps = 90;
  World world{Veteran()};
  Found(world.Me(), /*needsApproval=*/true);
  world.Play([&](Player& player) {
    player.WaitUntil(GuildModel::HaveGuild);
    Open<GuildUICtrl>(player, GuildUIEnum::Main);
    TapAndWait(player, "editorButton");
    // Holds back the replies until Release, so that none of the changes is answered while the
    // finger is still tapping.
    world.Server().Withhold(cmd::UpdateGuildData, TestServer::kAlways);
    const Vec2 arrow = player.Locate("selectRightButton"), save = player.Locate("modifyButton");
    for (size_t change = 0; change < kTaps; ++change) {
      // The arrow first, then the save: each save carries an emblem one further than the last, so
      // that the emblem left at the end tells which save the server kept.
      for (const Vec2 button : {arrow, save}) {
        player.Press(button);
        player.Release();
      }
    }
    world.Server().Release();
    player.RunFor(1s);
    EXPECT_EQ(world.Server().Received<network::UpdateGuildEvent>(cmd::UpdateGuildData).size(), kTaps);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
    // The replies let through by Release close the editor, as a save normally does.
    EXPECT_FALSE(UIMgr::IsOpen<GuildEditorUICtrl>());

    player.RunFor(3s);  // for the toast of the saved changes to go
    TapAndWait(player, "applyListButton");
    world.Server().Withhold(cmd::DeleteApply, TestServer::kAlways);
    const Vec2 refuseAll = player.Locate("deleteAllButton");
    for (size_t refusal = 0; refusal < kTaps; ++refusal) {
      player.Press(refuseAll);
      player.Release();
    }
    world.Server().Release();
    player.RunFor(1s);
    // The list was empty throughout, yet each tap sends its request, so these too have to be
    // spaced to stay within what the server takes.
    EXPECT_EQ(world.Server().Received(cmd::DeleteApply).size(), kTaps);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
  });
  const auto guild = world.Me().Ask<network::GuildDataResponse>(cmd::GetGuildData).data();
  // Emblems run from 1 to 16 and wrap round, so the sum counts from 0 and adds the 1 back. From
  // emblem 3 with 90 steps: 2 + 90 = 92, 92 % 16 = 12, and 12 + 1 = 13.
  EXPECT_EQ(guild.basedata().icon(), (3 - 1 + kTaps) % 16 + 1) << "the emblem of the last save";
}

/// A president goes through the applications of a guild with room for one more, as full as applications grow, and
/// turns each down as soon as the row before it has gone. Members and applicants have names and pictures of a
/// platform's length. The server refuses none, which would close his connection, and nobody waits after the last.
TEST(Guild, APresidentTurnsDownEveryApplicationOneAfterTheOtherAndIsNeverRefused) {
  // With the founder, 29 members leave one of the 30 places free, so the guild can still take
  // applications.
  constexpr int kMembers = 29, kApplicants = 30;
  World world{Veteran()};
  const std::string guildId = Found(world.Me(), /*needsApproval=*/false);
  int made = 0;
  // Members and applicants share the counter, which gives each a name and a picture of their own.
  // The picture is captured by copy, so the edit of the saved game does not depend on this
  // function's local variable.
  const auto newcomer = [&] {
    const std::string number = std::to_string(++made);
    // As long as a platform's picture address, which needs no download here.
    const std::string picture = "platform-pictures.invalid/profile/" + std::string(160, 'p') + number;
    return world.Server().AddUser(Veteran("Player with a long name " + number).Edited([picture](SavedGame& game) {
      game.mutable_base()->set_avatarurl(picture);
    }));
  };
  // Starts at 1 because the founder is the first member: 28 joiners make 29. Approval is still
  // off, so they enter at once.
  for (int member = 1; member < kMembers; ++member) ASSERT_EQ(Join(newcomer(), guildId), 0);
  network::UpdateGuildEvent approval;
  *approval.mutable_data() = world.Me().Ask<network::GuildDataResponse>(cmd::GetGuildData).data().basedata();
  // Turned on only after the members are in. The update carries the guild's whole base data, so it
  // starts from the current one and changes this single rule.
  approval.mutable_data()->mutable_condition()->set_apply(true);
  world.Me().Ask(cmd::UpdateGuildData, approval);
  std::vector<TestUser> applicants;
  for (int applicant = 0; applicant < kApplicants; ++applicant) {
    applicants.push_back(newcomer());
    // The 0 is the same success as for the members above, but now it means that the application
    // was stored.
    ASSERT_EQ(Join(applicants.back(), guildId), 0);
  }
  world.Play([&](Player& player) {
    player.WaitUntil(GuildModel::HaveGuild);
    Open<GuildUICtrl>(player, GuildUIEnum::Main);
    player.WaitUntil([] { return GuildModel::guildApplyList.size() == kApplicants; });
    TapAndWait(player, "applyListButton");
    for (size_t left = kApplicants; left > 0; --left) {
      player.Tap("refuseButton");
      player.WaitUntil(
          [&] { return GuildModel::guildApplyList.size() < left && (left == 1 || player.CanTap("refuseButton")); });
    }
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
  });
  // One request for each applicant: none was lost, and none was sent twice by a tap on a row that
  // was about to go.
  EXPECT_EQ(world.Server().Received(cmd::DeleteApply).size(), static_cast<size_t>(kApplicants));
  EXPECT_EQ(world.Me().Ask<network::GuildDataResponse>(cmd::GetGuildData).data().applylist().list_size(), 0);
}

/// A fighter taps the guild ranking of the ready day as fast as a finger can while the network holds its replies back,
/// three times as many as the server takes at once. The server refuses none, which would close his connection, and the
/// ranking opens.
TEST(Guild, TheGuildRankingAsFastAsAFingerTapsItIsNeverRefused) {
  constexpr size_t kTaps = 90;
  World world{Veteran()};
  Found(world.Me(), /*needsApproval=*/false);
  network::GuildActivitySetJoinUserEvent fighters;
  // Naming the president as the only fighter enters the guild in the season, so that a day later
  // the activity tab shows the ready day with its ranking button.
  fighters.add_userlist(world.Me().Id());
  world.Me().Ask(cmd::GuildActivityCmdSetJoinUserEvent, fighters);
  world.Skip(24h);
  world.Play([&](Player& player) {
    OpenActivity(player);
    ASSERT_EQ(GuildModel::GuildBattleStage(), GuildBattleActivityState::Ready);
    world.Server().Withhold(cmd::GuildActivityCmdGuildRankEvent, TestServer::kAlways);
    const Vec2 ranking = player.Locate("guildRangeButton");
    for (size_t tap = 0; tap < kTaps; ++tap) {
      player.Press(ranking);
      player.Release();
    }
    world.Server().Release();
    player.WaitUntil([] { return UIMgr::IsOpen<GuildBattleGuildRankedUICtrl>(); });
    player.RunFor(1s);
    // The client sends one request for each tap and spaces them out; the ranking opening earlier
    // does not cut the rest short.
    EXPECT_EQ(world.Server().Received(cmd::GuildActivityCmdGuildRankEvent).size(), kTaps);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
  });
}

// Puts a name of the greatest width beside the level on the guild screen and checks that neither
// text is cut and that the two do not overlap.
TEST(Guild, TheWidestNameLeavesItsLevelWholeBesideIt) {
  World world{Veteran()};
  const TestUser president = world.Server().AddUser(Veteran("Founder"));
  // Written out here because Found fixes the name. The condition is left unset, so approval is off
  // and Join makes the player a member at once.
  network::CreateGuildEvent event;
  event.mutable_data()->set_name(std::string(24, 'W'));  // as many of the widest letter as a name may hold
  event.mutable_data()->set_language(kEnglish);
  event.mutable_data()->set_icon(3);
  const std::string guildId = president.Ask<network::GuildDataResponse>(cmd::CreateGuild, event).data().id();
  ASSERT_EQ(Join(world.Me(), guildId), network::StatusSuccess);
  world.Play([](Player& player) {
    player.WaitUntil(GuildModel::HaveGuild);
    Open<GuildUICtrl>(player, GuildUIEnum::Main);
    // Settles pending layout first, so that the sizes and boxes read below belong to the long
    // name.
    RectTransform::FlushLayout();
    const Label& name = *player.Find("GuildUI/guildNameText")->GetComponent<Label>();
    const Label& level = *player.Find("GuildUI/guildLevelText")->GetComponent<Label>();
    EXPECT_FALSE(name.Layout().overflows);
    EXPECT_FALSE(level.Layout().overflows) << "the level's chip was squeezed";
    const Rect nameBox = name.GetComponent<RectTransform>()->ScreenRect();
    const Rect chip = level.GetNode().Parent()->GetComponent<RectTransform>()->ScreenRect();
    // The level's chip is the parent of its text. The name's box may touch its left edge but not
    // pass it.
    EXPECT_LE(nameBox.max.x, chip.min.x);
    player.Shot("guild_widest_name");
  });
}

}  // namespace
