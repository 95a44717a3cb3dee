// Friends, mail, the leaderboards and guild reinforcements, without a client; what others are shown of a player, on
// the sockets.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "base/json.h"
#include "base/strings.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "support/server/attacks.h"
#include "support/server/test_server.h"
#include "support/server/wire_client.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"

using namespace std::chrono_literals;

namespace {

template <class Event>
Event To(const TestUser& user) {
  Event event;
  event.set_destuserid(user.Id());
  return event;
}

Account Veteran() { return Account::PastTutorial().AtLevel(10); }

/// A text of the game's own table in one language ("English" or "Chinese"); empty when the table lacks it.
std::string TextIn(const char* language, uint64_t id) {
  static const Json table = Json::Parse(Files::Read(Folders::Assets() / "Table" / "TextTableData.json"));
  for (const Json& record : table.AsArray())
    if (record["id"].AsInt64() == static_cast<int64_t>(id)) return record["textDic"][language].AsString();
  return "";
}

/// A mail's title as a player who reads English sees it.
std::string EnglishTitle(const data::MailItem& mail) {
  return mail.titleid() != 0 ? TextIn("English", mail.titleid()) : mail.title();
}

TEST(Social, FriendshipsHaveTwoSidesAndAnApplicationIsMadeOnce) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  EXPECT_EQ(ann.Try(cmd::AddFriend, To<network::FriendRequestEvent>(ann)), network::StatusFriendDestUserNotExisted);
  ann.Ask(cmd::AddFriend, To<network::FriendRequestEvent>(bob));
  EXPECT_EQ(ann.Try(cmd::AddFriend, To<network::FriendRequestEvent>(bob)), network::StatusFriendAlreadyInApplication);
  EXPECT_EQ(ann.Try(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(bob)),
            network::StatusFriendUserNotInList);
  bob.Ask(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(ann));
  const auto annFriends = ann.Ask<network::GetFriendDataResponse>(cmd::GetFriendData);
  ASSERT_EQ(annFriends.data().friendlist_size(), 1);
  EXPECT_EQ(annFriends.data().friendlist(0).userid(), static_cast<uint32_t>(bob.Id()));
  EXPECT_EQ(ann.Try(cmd::AddFriend, To<network::FriendRequestEvent>(bob)), network::StatusFriendDestUserExisted);

  ann.Ask(cmd::DeleteFriend, To<network::FriendDeleteEvent>(bob));
  EXPECT_EQ(bob.Ask<network::GetFriendDataResponse>(cmd::GetFriendData).data().friendlist_size(), 0);

  // A refusing player takes applications silently and never sees them.
  network::UpdateApplyFlagEvent refuse;
  refuse.set_apply(true);
  bob.Ask(cmd::UpdateApplyFlag, refuse);
  ann.Ask(cmd::AddFriend, To<network::FriendRequestEvent>(bob));
  EXPECT_EQ(bob.Ask<network::GetFriendDataResponse>(cmd::GetFriendData).data().applicationlist_size(), 0);
}

TEST(Social, AVisitCarriesBothMapsOfAnyPlayer) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  network::VisitFriendEvent visit;
  visit.set_userid(bob.Id());
  const auto reply = ann.Ask<network::VisitFriendResponse>(cmd::VisitFriend, visit);
  EXPECT_TRUE(reply.has_base() && reply.camp().has_mapsize() && reply.defensive().has_size());
}

TEST(Social, AClaimedMailPaysOnceAndAnOpenedOneIsGone) {
  TestServer server;
  const TestUser ann = server.AddUser();
  const auto mails = ann.Ask<data::MailData>(cmd::GetMailList);
  ASSERT_EQ(mails.list_size(), 2);  // a greeting and a gift
  const auto gift = std::ranges::find_if(mails.list(), [](const auto& mail) { return mail.reward_size() > 0; });
  const auto note = std::ranges::find_if(mails.list(), [](const auto& mail) { return mail.reward_size() == 0; });

  network::GetMailRewardAndDeleteEvent claim;
  claim.add_list(gift->onlyid());
  EXPECT_GT(ann.Ask<network::CommonRewardResponse>(cmd::GetMailReward, claim).reward().ByteSizeLong(), 0u);
  EXPECT_EQ(ann.Try(cmd::GetMailReward, claim), network::StatusIdNotExist);

  network::DeleteMailWithoutRewardEvent open;
  open.set_onlyid(note->onlyid());
  ann.Ask(cmd::DeleteMail, open);
  EXPECT_EQ(ann.Ask<data::MailData>(cmd::GetMailList).list_size(), 0);
}

/// Only what happened to the account: a reply to a message it sent, and the diamonds of a card it holds, once a day.
TEST(Social, MailComesOfWhatHappensToTheAccountNewestFirst) {
  TestServer server;
  const int64_t created = server.UnixMs() / 1000;
  const TestUser ann = server.AddUser();
  const auto titles = [&] {
    std::vector<std::string> list;
    const auto mails = ann.Ask<data::MailData>(cmd::GetMailList);
    for (const auto& mail : mails.list()) {
      EXPECT_GE(mail.time(), created) << mail.title();
      list.push_back(EnglishTitle(mail));
    }
    return list;
  };
  ann.Login();
  EXPECT_EQ(titles(), (std::vector<std::string>{"Welcome to Vuzi's Isle!", "A gift for every gardener"}));

  server.Advance(1h);
  network::FeedbackRequest feedback;
  feedback.set_userid(ann.Id());
  feedback.mutable_data()->set_content("The bridge is hard to find.");
  server.CallWeb("/api/v1/tool/feedback", feedback.SerializeAsString(), ann.Token());
  EXPECT_EQ(titles().front(), "About your message");

  ann.Edit<SavedGame>([](SavedGame& game) {
    data::MonthCardItem& card = *game.mutable_base()->mutable_monthcard()->add_list();
    card.set_type(config::MonthCardTypeSuper);
    card.set_endtimestamp(std::numeric_limits<int>::max());
  });
  server.Advance(1h);
  ann.Login();
  ann.Login();  // once a day, titled with the card's name
  EXPECT_EQ(std::ranges::count(titles(), "Super Month Card"), 1);
  EXPECT_EQ(titles().front(), "Super Month Card");
  server.Advance(24h);
  ann.Login();
  EXPECT_EQ(std::ranges::count(titles(), "Super Month Card"), 2);
}

/// The server's own mails carry text ids, which the client shows in the language that the player reads; an
/// announcement, which has only texts, comes in the language that the asking player stored in his settings, or that his
/// country reads while he has stored none, or else that of his device.
TEST(Social, AChinesePlayerReadsTheGreetingAndTheAnnouncementInChinese) {
  TestServer server;
  const Files::Path empty = server.DataFolder().parent_path() / "empty";
  Files::CreateFolder(empty);
  server.Restart(empty);  // a new world, which starts with its welcome announcement
  const TestUser li = server.AddUser(Account::New()), ann = server.AddUser(Account::New());
  const TestUser mei = server.AddUser(Account::New());
  network::UpdateGameSettingEvent chinese;
  chinese.set_switch_(1 << 16 | TableDataMgr::LanguageID_CN);
  li.Ask(cmd::UpdateGameSetting, chinese);
  mei.Edit<server::AccountData>([](server::AccountData& account) { account.set_country("CN"); });

  network::FeedbackRequest feedback;
  feedback.set_userid(li.Id());
  feedback.mutable_data()->set_content("桥很难找。");
  server.CallWeb("/api/v1/tool/feedback", feedback.SerializeAsString(), li.Token());
  const auto mails = li.Ask<data::MailData>(cmd::GetMailList);
  ASSERT_EQ(mails.list_size(), 3);
  for (const auto& mail : mails.list()) {
    EXPECT_NE(TextIn("Chinese", mail.titleid()), "") << mail.titleid();
    EXPECT_NE(TextIn("Chinese", mail.contentid()), "") << mail.contentid();
  }
  EXPECT_EQ(TextIn("Chinese", mails.list(1).titleid()), "欢迎来到Vuzi的小岛！");

  const auto announcements = [&](const std::string& query) {
    return server.CallWeb("/api/v1/tool/announcement?package_id=1" + query)["data"]["list"].AsArray();
  };
  for (const TestUser* reader : {&li, &mei}) {
    const auto forHim = announcements("&user_id=" + std::to_string(reader->Id()));
    ASSERT_EQ(forHim.size(), 1);
    EXPECT_EQ(forHim[0]["title"].AsString(), "欢迎来到小岛") << reader->Id();
    EXPECT_NE(forHim[0]["content"].AsString().find("<b>WELCOME</b>"), std::string::npos);
  }
  for (const std::string query : {"&user_id=" + std::to_string(ann.Id()), std::string("&user_id=0"), std::string()})
    EXPECT_EQ(announcements(query).at(0)["title"].AsString(), "Welcome to the isle") << query;
  // Before he has stored a language, as before he has an account, a player reads it in the language of his device.
  const auto titleOnDevice = [&](const std::string& query, const std::string& language) {
    const HttpResponse answer = Http::Fetch(
        {server.Address() + "/api/v1/tool/announcement?package_id=1" + query, "GET", {{"Accept-Language", language}}});
    return Json::Parse(answer.body)["data"]["list"].AsArray().at(0)["title"].AsString();
  };
  EXPECT_EQ(titleOnDevice("&user_id=0", "zh"), "欢迎来到小岛");
  EXPECT_EQ(titleOnDevice("&user_id=" + std::to_string(ann.Id()), "zh"), "欢迎来到小岛");
  EXPECT_EQ(titleOnDevice("&user_id=0", "fr"), "Welcome to the isle");
  EXPECT_EQ(titleOnDevice("&user_id=" + std::to_string(li.Id()), "en"), "欢迎来到小岛");  // his own stands
  // Once the player has used the welcome's gift code, the welcome no longer sends him to it.
  const auto annsWelcome = [&] { return announcements("&user_id=" + std::to_string(ann.Id())).at(0)["content"]; };
  EXPECT_NE(annsWelcome().AsString().find("WELCOME"), std::string::npos);
  ASSERT_EQ(server.CallWeb("/api/v1/tool/use-redemption-code", R"({"Code": "welcome"})", ann.Token())["code"].AsInt(),
            0);
  EXPECT_EQ(annsWelcome().AsString().find("WELCOME"), std::string::npos);
  EXPECT_NE(annsWelcome().AsString().find("Merge three of a kind"), std::string::npos);
  EXPECT_NE(announcements("&user_id=" + std::to_string(li.Id())).at(0)["content"].AsString().find("WELCOME"),
            std::string::npos);

  server.SetAnnouncements({{"Egg week", "Eggs everywhere."}});  // an operator's own words stand as written
  EXPECT_EQ(announcements("&user_id=" + std::to_string(li.Id())).at(0)["title"].AsString(), "Egg week");
}

/// The client shows the long-running offers' titles and descriptions as they come, so the server words them for the
/// player who asks: by the language stored in his settings, or by his country while he has stored none.
TEST(Social, TheOffersAreWordedInTheLanguageThatThePlayerReads) {
  TestServer server;
  const TestUser li = server.AddUser(), ann = server.AddUser(), mei = server.AddUser();
  network::UpdateGameSettingEvent chinese;
  chinese.set_switch_(1 << 16 | TableDataMgr::LanguageID_CN);
  li.Ask(cmd::UpdateGameSetting, chinese);
  mei.Edit<server::AccountData>([](server::AccountData& account) { account.set_country("TW"); });
  const auto offers = [](const TestUser& user) {
    return user.Ask<network::GetRechargeActivityResponse>(cmd::GetRechargeActivity).activity();
  };
  const auto forLi = offers(li), forAnn = offers(ann);
  ASSERT_EQ(forLi.list_size(), forAnn.list_size());
  for (int i = 0; i < forLi.list_size(); ++i) {
    EXPECT_NE(forLi.list(i).title(), forAnn.list(i).title()) << i;
    EXPECT_EQ(forLi.list(i).describe().empty(), forAnn.list(i).describe().empty()) << i;
  }
  EXPECT_EQ(forLi.list(0).title(), "园丁礼包");
  EXPECT_EQ(forAnn.list(0).title(), "Gardener's kit");
  EXPECT_EQ(offers(mei).list(0).title(), "园丁礼包");
}

TEST(Social, TheBoardsComeTogetherInTrophyOrderWithinTheirSeason) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().With(data::VariablePVPPoints, 300));
  server.AddUser(Account::PastTutorial().With(data::VariablePVPPoints, 900));
  const auto reply = ann.Ask<network::GetRankResponse>(cmd::GetRank);
  const auto& players = reply.trophy().list();
  EXPECT_TRUE(std::ranges::is_sorted(players, std::greater{}, &data::PlayerData::trophy));
  EXPECT_LT(reply.trophy().starttime(), reply.trophy().endtime());
  ASSERT_GT(reply.guild().list_size(), 0);  // the seeded guilds
  EXPECT_TRUE(reply.guild().list(0).has_base() && !reply.guild().list(0).leadername().empty());
}

/// The players that a new world seeds for one alone on it, the friends' neighbours and the guilds' members, each start
/// as a new account starts, with his own name, level, trophies and guild, and the store finds them by those. They are
/// made as the server starts, before anybody signs in, just after the ladder's opponents.
TEST(Social, TheSeededPlayersEachHaveANewAccountsStartUnderTheirOwnNamesAndGuilds) {
  using google::protobuf::util::MessageDifferencer;
  TestServer server;
  const TestUser ann = server.AddUser();
  const auto boards = ann.Ask<network::GetRankResponse>(cmd::GetRank);
  const int fresh = server.Control("create-user", Json::Object{{"nickname", "Fresh"}})["userId"].AsInt();
  ASSERT_EQ(fresh, ann.Id() + 1);
  const SavedGame start = TestUser(server, fresh).Saved();
  data::GameData startGame = start.game();
  startGame.mutable_camp()->clear_weather();
  const auto unnamed = [](data::BaseData base) {
    for (const auto clear : {&data::BaseData::clear_nickname, &data::BaseData::clear_level,
                             &data::BaseData::clear_offlinetime, &data::BaseData::clear_guildid}) {
      (base.*clear)();
    }
    return base;
  };
  const auto isLadder = [&](int id) {
    return server.Control("seeded-opponent", Json::Object{{"userId", id}}).AsBool();
  };
  std::set<std::string> names;
  std::map<std::string, int> members;
  int seeded = 0;
  for (int id = ann.Id() - 1; !isLadder(id); --id, ++seeded) {
    SCOPED_TRACE(id);
    const SavedGame saved = TestUser(server, id).Saved();
    // The weather that follows the first is drawn once for all of them.
    data::GameData game = saved.game();
    game.mutable_camp()->clear_weather();
    EXPECT_TRUE(MessageDifferencer::Equals(game, startGame));
    EXPECT_TRUE(MessageDifferencer::Equals(saved.level(), start.level()));
    EXPECT_TRUE(MessageDifferencer::Equals(saved.defensive(), start.defensive()));
    EXPECT_TRUE(MessageDifferencer::Equals(unnamed(saved.base()), unnamed(start.base())));
    EXPECT_GE(saved.base().level(), 9u);
    EXPECT_GT(saved.trophy(), 0u);
    EXPECT_LT(saved.base().offlinetime(), start.base().offlinetime());
    names.insert(saved.base().nickname());
    if (!saved.base().guildid().empty()) ++members[saved.base().guildid()];
  }
  EXPECT_GT(seeded, 40);
  EXPECT_GT(names.size(), 20u);
  // Each guild lists those whose saved games name it, its president among them, and the boards show each by the
  // store's sums and cards.
  ASSERT_EQ(boards.guild().list_size(), std::ssize(members));
  for (const auto& guild : boards.guild().list()) {
    SCOPED_TRACE(guild.base().name());
    EXPECT_EQ(guild.base().membercount(), static_cast<uint32_t>(members[guild.id()]));
    EXPECT_FALSE(guild.leadername().empty());
    EXPECT_GT(guild.totaltrophy(), 0u);
  }
  EXPECT_TRUE(std::ranges::any_of(ann.Ask<network::GetRankResponse>(cmd::GetRank).trophy().list(),
                                  [&](const data::PlayerData& card) { return names.contains(card.nickname()); }));
  network::SearchUserEvent search;
  search.set_nickname("thornfield");
  const auto found = ann.Ask<network::SearchUserResponse>(cmd::SearchFriend, search);
  ASSERT_EQ(found.list_size(), 1);
  EXPECT_EQ(found.list(0).nickname(), "Rosa Thornfield");
  EXPECT_EQ(found.list(0).trophy(), 420u);
}

/// A world has its seeded players once in its life, made at its first start: a start on a store that has them makes
/// none again.
TEST(Social, AWorldIsSeededOnlyAtItsFirstStart) {
  TestServer server;
  const auto newId = [&] { return server.Control("create-user", Json::Object{{"nickname", "New"}})["userId"].AsInt(); };
  const auto guilds = [&] {
    std::multiset<std::string> names;
    const auto boards = server.AddUser().Ask<network::GetRankResponse>(cmd::GetRank);
    for (const auto& guild : boards.guild().list()) names.insert(guild.base().name());
    return names;
  };
  const auto seededGuilds = guilds();
  ASSERT_FALSE(seededGuilds.empty());
  const int before = newId();
  server.Restart();
  EXPECT_EQ(newId(), before + 1);
  EXPECT_EQ(guilds(), seededGuilds);
  network::SearchUserEvent search;
  search.set_nickname("thornfield");
  EXPECT_EQ(server.AddUser().Ask<network::SearchUserResponse>(cmd::SearchFriend, search).list_size(), 1);
}

/// The ladder's opponents stand on the player board and among the friend search's answers under the names that the
/// reader's matches and world channel give them, and are found by them: in Chinese for a player who chose Chinese, in
/// English for one who chose nothing.
TEST(Social, TheLaddersNamesOnThePlayerBoardAndInTheSearchAreInTheReadersLanguage) {
  TestServer server;
  const TestUser li = server.AddUser(Account::PastTutorial()), ann = server.AddUser(Account::PastTutorial());
  network::UpdateGameSettingEvent chinese;
  chinese.set_switch_(1 << 16 | TableDataMgr::LanguageID_CN);
  li.Ask(cmd::UpdateGameSetting, chinese);
  using Names = std::function<std::set<std::string>(const TestUser&)>;
  const Names onTheBoard = [](const TestUser& reader) {
    std::set<std::string> seen;
    const auto boards = reader.Ask<network::GetRankResponse>(cmd::GetRank);
    for (const auto& card : boards.trophy().list()) seen.insert(card.nickname());
    return seen;
  };
  const Names found = [](const TestUser& reader) {
    std::set<std::string> seen;
    network::SearchUserEvent search;
    search.set_nickname("e");
    const auto answers = reader.Ask<network::SearchUserResponse>(cmd::SearchFriend, search);
    for (const auto& card : answers.list()) seen.insert(card.nickname());
    return seen;
  };
  for (const auto& [where, names] : {std::pair{"board", onTheBoard}, std::pair{"search", found}}) {
    const std::set<std::string> liReads = names(li), annReads = names(ann);
    for (const auto& [english, chinese] :
         {std::pair{"Grey Warden", "灰色守望"}, std::pair{"Nettle Queen", "荨麻女王"}}) {
      EXPECT_TRUE(liReads.contains(chinese) && !liReads.contains(english)) << where << ": " << english;
      EXPECT_TRUE(annReads.contains(english) && !annReads.contains(chinese)) << where << ": " << english;
    }
  }
  // The names that he reads find them too, and only for him.
  const auto search = [](const TestUser& reader, const std::string& text) {
    network::SearchUserEvent search;
    search.set_nickname(text);
    return reader.Ask<network::SearchUserResponse>(cmd::SearchFriend, search);
  };
  const auto byTheNameHeReads = search(li, "守望");
  ASSERT_EQ(byTheNameHeReads.list_size(), 1);
  EXPECT_EQ(byTheNameHeReads.list(0).nickname(), "灰色守望");
  EXPECT_EQ(search(ann, "守望").list_size(), 0);
}

TEST(Social, EveryoneWhoHasSeenAPlayersCardSeesItRenamedAndNotARefusedRename) {
  ReadTables();
  TestServer server;
  const TestUser ann = server.AddUser(Veteran()
                                          .Named("Elmsworth")
                                          .With(data::VariablePVPPoints, 900'000)
                                          .With(data::VariableDiamond, 100 + 10 * ConstValue(GameConst::kRenamePrice)));
  const TestUser bob = server.AddUser(Veteran());
  network::CreateGuildEvent found;
  found.mutable_data()->set_name("Acorns");
  found.mutable_data()->set_language(102);
  found.mutable_data()->set_icon(3);
  ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, found);
  ann.Ask(cmd::AddFriend, To<network::FriendRequestEvent>(bob));
  bob.Ask(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(ann));
  WireClient annGame(server, ann), annChat(server, ann, "chat_address");
  WireClient bobGame(server, bob), bobChat(server, bob, "chat_address");

  // Ann's name in each place where Bob is shown her card; empty where she is not.
  const auto namesSeen = [&](const std::string& searched) {
    const auto nameOf = [&](const auto& cards) {
      const auto card = std::ranges::find(cards, static_cast<uint32_t>(ann.Id()), &data::PlayerData::userid);
      return card == cards.end() ? std::string() : card->nickname();
    };
    std::map<std::string, std::string> seen;
    seen["friend list"] = nameOf(bobGame.Ask<network::GetFriendDataResponse>(cmd::GetFriendData).data().friendlist());
    const auto boards = bobGame.Ask<network::GetRankResponse>(cmd::GetRank);
    seen["player board"] = nameOf(boards.trophy().list());
    const auto guild = std::ranges::find(boards.guild().list(), "Acorns",
                                         [](const network::GuildRankItem& item) { return item.base().name(); });
    seen["guild board"] = guild == boards.guild().list().end() ? "" : guild->leadername();
    network::SearchUserEvent search;
    search.set_nickname(searched);
    seen["search"] = nameOf(bobGame.Ask<network::SearchUserResponse>(cmd::SearchFriend, search).list());
    network::ChatMessageEvent line;
    line.set_channel(data::ChatChannelWorld);
    line.set_type(data::ChatMessageTypeText);
    line.set_content("hello");
    EXPECT_EQ(annChat.Ask(cmd::ChatSendEvent, line), 0);
    // His reply follows the lines pushed before it.
    EXPECT_EQ(bobChat.Ask(cmd::ChatHeartEvent), 0);
    data::ChatBroadcastData pushed;
    EXPECT_TRUE(pushed.ParseFromString(bobChat.LastPush(cmd::ChatNotification)));
    seen["world line"] =
        pushed.playerdata().userid() == static_cast<uint32_t>(ann.Id()) ? pushed.playerdata().nickname() : "";
    return seen;
  };
  const auto shownEverywhere = [](const std::string& name) {
    return std::map<std::string, std::string>{
        {"friend list", name}, {"player board", name}, {"guild board", name}, {"search", name}, {"world line", name}};
  };
  const std::string first = "Elmsworth";
  ASSERT_EQ(namesSeen(first), shownEverywhere(first));

  // A free rename, one that pays wrongly and is refused, and one that pays; each seen by Bob, who has seen the last.
  const int price = ConstValue(GameConst::kRenamePrice);
  const struct {
    const char* name;
    int diamonds;
    int code;
  } renames[] = {{"Fernwood", 0, 0},
                 {"Galewind", price - 1, network::StatusDiamondNotMatch},
                 {"Hollyhock", price, 0},
                 {"Ivybloom", price, 0}};
  std::vector<std::string> names{first};
  for (const auto& rename : renames) {
    network::UpdateNicknameEvent event;
    event.set_nickname(rename.name);
    event.set_diamond(rename.diamonds);
    ASSERT_EQ(annGame.Ask(cmd::UpdateNickname, event), rename.code) << rename.name;
    if (rename.code == 0) names.emplace_back(rename.name);
    EXPECT_EQ(namesSeen(Strings::ToLower(names.back())), shownEverywhere(names.back())) << rename.name;
    // No other name of hers finds her.
    for (const std::string& other :
         {first, std::string("Fernwood"), std::string("Galewind"), std::string("Hollyhock")}) {
      if (other == names.back()) continue;
      network::SearchUserEvent search;
      search.set_nickname(Strings::ToLower(other));
      const auto found = bobGame.Ask<network::SearchUserResponse>(cmd::SearchFriend, search).list();
      EXPECT_EQ(std::ranges::count(found, static_cast<uint32_t>(ann.Id()), &data::PlayerData::userid), 0)
          << other << " after " << rename.name;
    }
  }
}

TEST(Social, AReinforcementIsGivenOnceAndStaysUntilItHasFought) {
  TestServer server;
  const TestUser ann = server.AddUser(Veteran()), bob = server.AddUser(Veteran().WithMonsters(520302));
  const TestUser cay = server.AddUser(Veteran().WithMonsters(520302));
  network::CreateGuildEvent found;
  found.mutable_data()->set_name("Acorns");
  found.mutable_data()->set_language(102);
  found.mutable_data()->set_icon(1);
  const std::string guildId = ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, found).data().id();
  network::JoinGuildEvent join;
  join.set_guildid(guildId);
  bob.Ask(cmd::JoinGuild, join);
  cay.Ask(cmd::JoinGuild, join);

  network::GuildRequestHelpEvent request;
  request.set_content("Help!");
  ann.Ask(cmd::RequestGuildHelp, request);
  network::GuildHelpEvent help = To<network::GuildHelpEvent>(ann);
  help.set_monsterid(520302);
  help.set_lighting(1);
  bob.Ask(cmd::GuildHelp, help);
  EXPECT_EQ(cay.Try(cmd::GuildHelp, help), network::StatusGuildHelpListFull);
  EXPECT_EQ(ann.Saved().defensive().monsterid(), 520302u);
  const auto guild = ann.Ask<network::GuildDataResponse>(cmd::GetGuildData).data();
  ASSERT_TRUE(guild.reinforcement().contains(ann.Id()));
  EXPECT_EQ(guild.reinforcement().at(ann.Id()).level(), 4u);  // the limit of level 10 in RoleLevel
  // Asking again while the monster waits to fight is refused.
  EXPECT_EQ(ann.Try(cmd::RequestGuildHelp, request), network::StatusGuildHelpListFull);
}

}  // namespace
