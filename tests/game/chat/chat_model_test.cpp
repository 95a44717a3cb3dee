/*
 * Sends pushes, histories, saves and logins through the static chat model and checks the lines
 * that stay, the unread counts and the stored row, and then how the chat's views show them. A push
 * goes through NotificationHandler, or GuildNotification for guild notices, into a channel's list
 * and its msgAmount. SwitchChatMode marks a channel as read, and SaveCacheData writes the row that
 * LoadLocalGuildData reads back. Channels, flags and the open database outlive a test, so the
 * fixture opens one user's database and empties what the tests filled.
 */
#include "game/chat/chat_model.h"
#include "base/json_form.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/model_mgr.h"
#include "game/chat/chat_items.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/friends/friend_model.h"
#include "game/guild/guild_assistance.h"
#include "storage/kd_sqlite_mgr.h"
#include "support/ui/interface_test.h"

// Both are declared by hand for the tests that go through ModelMgr's logins and logouts; the
// others call the chat model directly and need no registration.
void RegisterChatModel();
void RegisterFriendModel();

namespace {

using namespace std::chrono_literals;

class ChatLines : public InterfaceTest {
 protected:
  ChatLines() {
    TimerMgr::ResetSeverTimestamp(1'700'000'000'000, 0);
    KDSqliteMgr::SqlInit(kUser);
    ChatModel::InitChatConfiguration();
  }
  // Empties the lists but keeps the public channels' own list objects, which the tests look up
  // again through ChannelList. Only the private channel drops its conversations whole, since those
  // are opened per partner. The flags go back to false so that the next test starts as before any
  // history has come.
  ~ChatLines() override {
    for (const auto& [channel, data] : ChatModel::playerMsgDic) {
      for (const auto& list : data->dataList) list->list.clear();
      data->msgAmount = 0;
    }
    ChatModel::Channel(data::ChatChannelPrivateChat)->dataList.clear();
    ChatModel::allPrivateRemoveData.clear();
    ChatModel::privateDataGet = false;
    GuildModel::LoadCacheData = false;
    KDSqliteMgr::CloseAllDB();
  }

  static constexpr int kUser = 42;

  // A text line from player 7 unless told otherwise. Tests change the type or remove the sender
  // afterwards to make notices.
  static data::ChatBroadcastData Push(data::ChatChannel channel, std::string text, uint32_t sender = 7) {
    data::ChatBroadcastData push;
    push.set_channel(channel);
    push.set_type(data::ChatMessageTypeText);
    push.set_content(std::move(text));
    push.mutable_playerdata()->set_userid(sender);
    push.mutable_playerdata()->set_nickname("Ann");
    return push;
  }

  // Builds a line directly, without a push, so it counts nowhere as unread. The age is taken off
  // the current server time, and the sender is the same player 7 as in Push.
  static Ref<PlayerChatData> Line(data::ChatMessageType type, int64_t ageMinutes = 0) {
    auto line = MakeRef<PlayerChatData>();
    line->msgAttributes = type;
    line->userId = 7;
    line->SetCurrentString("a b");
    line->time = TimerMgr::TimestampMillisecond() - ageMinutes * 60000;
    return line;
  }
};

TEST_F(ChatLines, APublicChannelKeepsOneLineFewerThanItsCapAndCountsOnlyThoseUnread) {
  ChatModel::LoadLocalGuildData();  // reads the settings row
  // Of the lines "0" to "99" the first is dropped, which leaves 99 with "1" in front.
  for (int i = 0; i < 100; ++i) ChatModel::NotificationHandler(Push(data::ChatChannelWorld, std::to_string(i)));
  const auto& list = ChatModel::ChannelList(data::ChatChannelWorld)->list;
  ASSERT_EQ(list.size(), 99);
  EXPECT_EQ(list.front()->CurrentString(), "1");
  EXPECT_EQ(ChatModel::GetAllRedCount(), 99);  // the line that went is not there to be read
  ChatModel::cacheSetData->SetWorldMsgSwitch(false);
  EXPECT_EQ(ChatModel::GetAllRedCount(), 0);
  // Switched on again first, so that the zero below comes from opening the channel and not from
  // the muting.
  ChatModel::cacheSetData->SetWorldMsgSwitch(true);
  ChatModel::SwitchChatMode(data::ChatChannelWorld, 0);
  EXPECT_EQ(ChatModel::GetAllRedCount(), 0);
}

TEST_F(ChatLines, TheGuildTabCountsItsTwoChannelsOnceHoweverOftenTheyAreToldAgain) {
  const Handle<RedDotComponent> badge =
      UIMgr::ShowUI<ChatUICtrl>()->GetNode().FindDescendant("allianceButtonRedTip")->GetComponent<RedDotComponent>();
  // The tab keeps the last count of each channel and shows the sum, 3 + 1. Telling the 3 again
  // replaces it; adding it would show 7.
  ChatModel::Channel(data::ChatChannelGuild)->Event_RedDotChange.Raise(3);
  ChatModel::Channel(data::ChatChannelGuildRecruit)->Event_RedDotChange.Raise(1);
  ChatModel::Channel(data::ChatChannelGuild)->Event_RedDotChange.Raise(3);
  EXPECT_EQ(badge->ShowCount(), 4);
  EXPECT_EQ(badge->tipCountText->Text(), "4");
  RunFor(600ms);
  Shot("guild_tab_badge");
  ChatModel::Channel(data::ChatChannelGuild)->Event_RedDotChange.Raise(0);
  EXPECT_EQ(badge->ShowCount(), 1);
  // With both channels at 0 the badge hides altogether and does not show a zero.
  ChatModel::Channel(data::ChatChannelGuildRecruit)->Event_RedDotChange.Raise(0);
  EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(ChatLines, APrivateLineOpensItsConversationAndANoticeWithoutSenderIsDropped) {
  ChatModel::LoadLocalGuildData();
  ChatModel::NotificationHandler(Push(data::ChatChannelPrivateChat, "psst", 9));
  data::ChatBroadcastData notice = Push(data::ChatChannelPrivateChat, "system");
  notice.set_type(data::ChatMessageTypeNotice);
  // Without the player's data there is no partner to file the line under. It must not open a
  // conversation for a user 0 or raise the count.
  notice.clear_playerdata();
  ChatModel::NotificationHandler(notice);
  const auto& conversations = ChatModel::Channel(data::ChatChannelPrivateChat)->dataList;
  ASSERT_EQ(conversations.size(), 1);
  EXPECT_EQ(conversations.front()->userID, 9);
  EXPECT_EQ(conversations.front()->list.size(), 1);
  EXPECT_EQ(ChatModel::Channel(data::ChatChannelPrivateChat)->msgAmount, 1);
  // Starts at -1 so that a listener that was never called can be told from one that heard 0.
  int badge = -1;
  ChatModel::Event_ChatRedDotChange.Add(Node::Create("badge"), [&](int count) { badge = count; });
  ChatModel::DeletePrivateMsg(9);
  EXPECT_EQ(ChatModel::GetAllRedCount(), 0);
  EXPECT_EQ(badge, 0);  // the HUDs hear of it
}

TEST_F(ChatLines, TheGuildCountsALineThatTakesThePlaceOfItsSendersEarlierOneOnceAndAHelpWithoutARequestNot) {
  ChatModel::LoadLocalGuildData();
  const auto guild = ChatModel::Channel(data::ChatChannelGuild);
  // Each type is sent twice by the same player, and the second takes the first one's place. Two
  // lines stay, one of each type, and the count is 2 and not 4.
  for (const auto type : {data::ChatMessageTypeRequestGuildHelp, data::ChatMessageTypeStartFriendlyMatch}) {
    data::ChatBroadcastData push = Push(data::ChatChannelNotification, "help");
    push.set_type(type);
    ChatModel::GuildNotification(push);
    ChatModel::GuildNotification(push);
  }
  EXPECT_EQ(ChatModel::ChannelList(data::ChatChannelGuild)->list.size(), 2);
  EXPECT_EQ(guild->msgAmount, 2);

  data::ChatBroadcastData help = Push(data::ChatChannelNotification, "");
  help.set_type(data::ChatMessageTypeGuildHelp);
  // Player 8 has no request in the list, so the help has nothing to answer: it adds no line and
  // leaves the count alone.
  help.mutable_reinforcement()->set_userid(8);  // asked nothing
  ChatModel::GuildNotification(help);
  EXPECT_EQ(guild->msgAmount, 2);

  // Leaving the guild leaves nothing to read.
  int badge = -1;
  ChatModel::Event_ChatRedDotChange.Add(Node::Create("badge"), [&](int count) { badge = count; });
  ChatModel::BKickOutGuildHandler();
  EXPECT_EQ(guild->msgAmount, 0);
  EXPECT_EQ(badge, 0);
}

TEST_F(ChatLines, TheGuildCountsNoLongerALineThatGoesFromAmongTheUnread) {
  ChatModel::LoadLocalGuildData();
  const auto guild = ChatModel::Channel(data::ChatChannelGuild);
  const auto& list = ChatModel::ChannelList(data::ChatChannelGuild)->list;
  // A help names player 7 as the one who is helped, so it answers the request that Ann sent,
  // whoever the sender is.
  const auto notify = [](data::ChatMessageType type, uint32_t sender) {
    data::ChatBroadcastData push = Push(data::ChatChannelNotification, "help", sender);
    push.set_type(type);
    if (type == data::ChatMessageTypeGuildHelp) push.mutable_reinforcement()->set_userid(7);
    ChatModel::GuildNotification(push);
  };
  // Three read lines stand before the unread ones, so the count and the list's length differ and
  // cannot be mixed up below.
  for (int i = 0; i < 3; ++i) ChatModel::NotificationHandler(Push(data::ChatChannelGuild, "old"));
  ChatModel::SwitchChatMode(data::ChatChannelGuild, 0);  // read
  ASSERT_EQ(guild->msgAmount, 0);

  notify(data::ChatMessageTypeRequestGuildHelp, 7);
  ChatModel::NotificationHandler(Push(data::ChatChannelGuild, "new", 8));
  ASSERT_EQ(guild->msgAmount, 2);
  // Ann asks again: her first request goes from among the two unread lines.
  notify(data::ChatMessageTypeRequestGuildHelp, 7);
  // The three old lines, "new" and the second request. The first request leaves with its unread
  // mark and the second brings its own: 2 - 1 + 1 = 2.
  EXPECT_EQ(list.size(), 5);
  EXPECT_EQ(guild->msgAmount, 2);

  // A mate's help takes her request away, and the guild tab's badge hears that one line is left to read.
  int badge = -1;
  guild->Event_RedDotChange.Add(Node::Create("badge"), [&](int count) { badge = count; });
  notify(data::ChatMessageTypeGuildHelp, 9);
  // The request goes and the help adds no line of its own, so only "new" is left unread after the
  // three old lines.
  EXPECT_EQ(list.size(), 4);
  EXPECT_EQ(guild->msgAmount, 1);
  EXPECT_EQ(badge, 1);

  // An offer that was read goes without taking from the count.
  notify(data::ChatMessageTypeStartFriendlyMatch, 7);
  ChatModel::SwitchChatMode(data::ChatChannelGuild, 0);
  ChatModel::NotificationHandler(Push(data::ChatChannelGuild, "later", 8));
  // The first offer was read by the switch above, so only "later" and this second offer count.
  // Taking one off for the read offer would give 1.
  notify(data::ChatMessageTypeStartFriendlyMatch, 7);
  EXPECT_EQ(guild->msgAmount, 2);

  // The result of a match takes its unread offer away, the only line to read before it: the result is left to read.
  ChatModel::SwitchChatMode(data::ChatChannelGuild, 0);
  notify(data::ChatMessageTypeStartFriendlyMatch, 7);
  ASSERT_EQ(guild->msgAmount, 1);
  data::ChatBroadcastData result = Push(data::ChatChannelNotification, "", 9);
  result.set_type(data::ChatMessageTypeFriendlyMatchResult);
  // Names player 7, whose offer this result settles; the push itself comes from player 9.
  result.mutable_friendmatch()->set_defensiveid(7);
  ChatModel::GuildNotification(result);
  EXPECT_EQ(list.back().As<PlayerChatData>()->msgAttributes, data::ChatMessageTypeFriendlyMatchResult);
  // One taken off for the unread offer and one added for the result. The badge hears the 1 as
  // well.
  EXPECT_EQ(guild->msgAmount, 1);
  EXPECT_EQ(badge, 1);
}

TEST_F(ChatLines, TimeLabelsShowWhereTheAgeBucketChanges) {
  struct Case {
    int64_t older, newer;
    bool newerShows;
  };
  // The ages are in minutes, and the bucket decides, not the gap. 7 and 3 are close but fall into
  // two buckets, so both lines are labelled. 25 and 12 lie 13 minutes apart in one bucket, so the
  // newer line has no label. The first line of a list has its label in every case.
  for (const Case& c : {Case{7, 3, true}, Case{25, 12, false}, Case{90, 70, false}, Case{1500, 59, true}}) {
    std::vector<ChatLine> list{Line(data::ChatMessageTypeText, c.older), Line(data::ChatMessageTypeText, c.newer)};
    ChatModel::SetShowTimeState(list);
    EXPECT_TRUE(list[0]->showTime);
    EXPECT_EQ(list[1]->showTime, c.newerShows) << c.older << " and " << c.newer;
  }
}

TEST_F(ChatLines, TheGuildCacheLeavesOutRequestsAndKeepsResultsThatItCannotDrawOnLoading) {
  ChatModel::LoadLocalGuildData();
  // Marks the guild's history as loaded. Without it a save leaves the stored guild lines as they
  // are, and the row would stay empty here.
  GuildModel::LoadCacheData = true;
  const auto row = SqliteMgr_ChatData::Find(0);
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->WorldMsgSwitch() && row->RegionMsgSwitch() && row->AllianceMsgSwitch());
  EXPECT_EQ(row->privateChatMsg, "");

  auto& guild = ChatModel::ChannelList(data::ChatChannelGuild)->list;
  guild = {Line(data::ChatMessageTypeText), Line(data::ChatMessageTypeRequestGuildHelp),
           Line(data::ChatMessageTypeStartFriendlyMatch), Line(data::ChatMessageTypeFriendlyMatchResult)};
  ChatModel::SaveCacheData();
  const auto saved = FromJson<std::vector<PrivateChatLocalSingleData>>(row->guildChatMsg);
  // Of the four lines only the text and the match result are stored; the request for help and the
  // open offer are left out.
  ASSERT_EQ(saved.size(), 2);
  // Spaces are stored as the character 0x0e. The literal is split because b is a hex digit and
  // would be read as part of the escape.
  EXPECT_EQ(saved[0].messages,
            "a\x0e"
            "b");
  EXPECT_EQ(saved[1].chatType, data::ChatMessageTypeFriendlyMatchResult);
  // Without the private history of this run, the stored conversations stay as they were.
  EXPECT_EQ(row->privateChatMsg, "");

  KDSqliteMgr::CloseAllDB();
  KDSqliteMgr::SqlInit(kUser);
  ChatModel::LoadLocalGuildData();
  const auto& loaded = ChatModel::ChannelList(data::ChatChannelGuild)->list;
  // The result was stored as the second line but is skipped on loading, so only the text comes
  // back.
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_EQ(loaded[0]->msgAttributes, data::ChatMessageTypeText);

  // A stored text may hold the space's stand-in raw, and unknown members.
  row->guildChatMsg =
      "[{\"messages\": \"a\x0e"
      "b\", \"chatType\": 1, \"extra\": 1}]";
  // Stores the edited row, so that the next load meets the raw character and the extra member.
  SqliteMgr_ChatData::UpdateOneData(0);
  ChatModel::LoadLocalGuildData();
  ASSERT_EQ(ChatModel::ChannelList(data::ChatChannelGuild)->list.size(), 1);
  EXPECT_EQ(ChatModel::ChannelList(data::ChatChannelGuild)->list[0]->CurrentString(),
            "a\x0e"
            "b");
}

TEST_F(ChatLines, ABubbleFitsItsTextAndTheCellMakesRoomForTheTimeLabel) {
  const auto cell = Templates::Instantiate("ChatItem")->GetComponent<ChatItemCtrl>();
  const auto bubble = cell->GetNode().Find("chatItemLeftCtrl/scale/dialogImage")->GetComponent<Image>();
  auto line = Line(data::ChatMessageTypeText);
  line->SetCurrentString("Hi");
  // GetSize fills and lays out the cell before it returns, so the bubble's rectangle can be read
  // right after it.
  const Vec2 shortLine = cell->GetSize(line);
  EXPECT_LT(shortLine.y - 125, 31);
  EXPECT_EQ(bubble->GetRect().Height(), 55);
  EXPECT_LT(bubble->GetRect().Width(), 150);

  line->SetCurrentString(
      "Hi Tester, welcome to the isle! This line is long enough to wrap onto more lines of the bubble.");
  const Vec2 longLine = cell->GetSize(line);
  // The long text stops at the greatest width and wraps, and from there on only the height grows,
  // for the bubble and the cell alike.
  EXPECT_EQ(bubble->GetRect().Width(), ChatModel::ImageMaxWidth);
  EXPECT_EQ(bubble->GetRect().Height(), longLine.y - 125 + 28);
  line->showTime = false;
  // The time label accounts for exactly 40 of the cell's height, whatever the text.
  EXPECT_EQ(cell->GetSize(line).y, longLine.y - 40);

  line->msgAttributes = data::ChatMessageTypeImg;
  line->SetCurrentString("99");  // names no expression
  // An unknown expression still gets a picture's cell size, so the list keeps its layout.
  EXPECT_EQ(cell->GetSize(line), Vec2(500, 162));
  line->msgAttributes = data::ChatMessageTypeBountyLevelUp;
  EXPECT_EQ(cell->GetSize(line), Vec2(500, 125));
}

TEST_F(ChatLines, ARequestShowsItsProgressAndWithoutItsRecordCannotBeHelped) {
  const auto cell = Templates::Instantiate("ChatItem")->GetComponent<ChatItemCtrl>();
  const Handle<Node> panel = cell->GetNode().Find("chatItemLeftCtrl/scale/requestAssistance");
  const auto progress = [&] { return panel->FindDescendant("progressText")->GetComponent<Label>()->Text(); };
  // A button that cannot help also looks so.
  const auto helpable = [&] {
    // Checks on each call that the grey look and the button's state agree, so every use of the
    // helper tests both.
    const auto button = panel->FindDescendant("assistanceButton")->GetComponent<Button>();
    EXPECT_EQ(button->GetImage()->material.grey, !button->Interactable());
    return button->Interactable();
  };
  auto line = Line(data::ChatMessageTypeRequestGuildHelp);
  // Player 77 is the key under which the request's record is looked up. There is none yet, so the
  // cell shows 0/1 and its button is off.
  line->userId = 77;
  cell->GetSize(line);
  EXPECT_EQ(progress(), "0/1");
  EXPECT_FALSE(helpable());

  // The same cell, filled again once the record has come, can help; a given monster fills the bar.
  auto request = MakeRef<AssistanceData>();
  GuildModel::allAssistanceDic.Add(77, request);
  cell->GetSize(line);
  EXPECT_EQ(progress(), "0/1");
  EXPECT_TRUE(helpable());
  request->monsterId = 520302;
  cell->GetSize(line);
  EXPECT_EQ(progress(), "1/1");
  // The dictionary is static and the fixture does not clear it.
  GuildModel::allAssistanceDic.clear();
}

TEST_F(ChatLines, ALogoutForgetsTheLinesAndAnotherAccountTheExpiredOnesToo) {
  RegisterChatModel();
  PlayerModel::UpdateAccountData(kUser);
  ModelMgr::LoadGameDataFromLocal();
  // Marks the friends, the private history and the guild cache as loaded, as after a full login.
  // Otherwise the save below would leave the private and guild lines out of the row.
  ChatModel::friendDataGet = ChatModel::privateDataGet = GuildModel::LoadCacheData = true;
  ChatModel::NotificationHandler(Push(data::ChatChannelPrivateChat, "psst", 9));
  ChatModel::NotificationHandler(Push(data::ChatChannelWorld, "hello"));
  ChatModel::ChannelList(data::ChatChannelGuild)->list = {Line(data::ChatMessageTypeText)};
  ChatModel::ChannelList(data::ChatChannelGuild)->list[0]->SetCurrentString("guild");
  // An expired conversation with player 5, put aside until that partner writes again.
  ChatModel::allPrivateRemoveData[5] = {Line(data::ChatMessageTypeText)};
  ChatModel::SaveCacheData();
  // Copies of the stored texts, to compare with the row after the logout and the second save.
  const std::string stored = SqliteMgr_ChatData::Find(0)->privateChatMsg;
  const std::string storedGuild = SqliteMgr_ChatData::Find(0)->guildChatMsg;
  EXPECT_NE(stored.find("psst"), std::string::npos);
  EXPECT_NE(storedGuild.find("guild"), std::string::npos);

  ModelMgr::OnLogout();
  EXPECT_TRUE(ChatModel::Channel(data::ChatChannelPrivateChat)->dataList.empty());
  EXPECT_TRUE(ChatModel::ChannelList(data::ChatChannelWorld)->list.empty());
  EXPECT_EQ(ChatModel::Channel(data::ChatChannelWorld)->msgAmount, 0);
  // The next login reads the guild cache again, and a save before the next login's histories leaves the stored
  // conversations and guild lines alone.
  EXPECT_FALSE(ChatModel::friendDataGet || ChatModel::privateDataGet || GuildModel::LoadCacheData);
  // The lists are empty now. Saving them would wipe the stored lines, so the cleared flags have to
  // hold this save back.
  ChatModel::SaveCacheData();
  EXPECT_EQ(SqliteMgr_ChatData::Find(0)->privateChatMsg, stored);
  EXPECT_EQ(SqliteMgr_ChatData::Find(0)->guildChatMsg, storedGuild);

  ModelMgr::LoadGameDataFromLocal();
  EXPECT_EQ(ChatModel::allPrivateRemoveData.size(), 1);  // the same account comes back
  // The account has to change before the local data is loaded, since the load is where the expired
  // lines are kept or dropped.
  PlayerModel::UpdateAccountData(kUser + 1);
  ModelMgr::LoadGameDataFromLocal();
  EXPECT_TRUE(ChatModel::allPrivateRemoveData.empty());
  ModelMgr::Reset();
}

TEST_F(ChatLines, AWorldLineOfABlockedPlayerThatCameBeforeTheLocalDataGoesWhenTheBlackListIsLoaded) {
  RegisterChatModel();
  RegisterFriendModel();
  PlayerModel::UpdateAccountData(kUser);
  ModelMgr::LoadGameDataFromLocal();
  FriendModel::blackDataList.push_back({.userID = 7, .nickName = "Ann"});
  ModelMgr::OnLogout();                // keeps the black list on the device
  FriendModel::blackDataList.clear();  // as in a new run of the app

  // The chat server sends its kept lines as soon as the chat login is done, before the game data.
  ChatModel::NotificationHandler(Push(data::ChatChannelWorld, "visit my shop", 7));
  ChatModel::NotificationHandler(Push(data::ChatChannelWorld, "morning", 8));
  ChatModel::NotificationHandler(Push(data::ChatChannelCountry, "visit my shop", 7));
  // Loading brings the black list back, and the lines of player 7 then leave both public channels
  // together with their unread counts: world keeps 1 of 2, country 0 of 1.
  ModelMgr::LoadGameDataFromLocal();
  ASSERT_TRUE(FriendModel::IsInBlackList(7));
  const auto& world = ChatModel::ChannelList(data::ChatChannelWorld)->list;
  ASSERT_EQ(world.size(), 1);
  EXPECT_EQ(world.front()->CurrentString(), "morning");
  EXPECT_TRUE(ChatModel::ChannelList(data::ChatChannelCountry)->list.empty());
  EXPECT_EQ(ChatModel::Channel(data::ChatChannelWorld)->msgAmount, 1);
  EXPECT_EQ(ChatModel::Channel(data::ChatChannelCountry)->msgAmount, 0);
  EXPECT_EQ(ChatModel::GetAllRedCount(), 1);
  // The fixture knows nothing of the black list, so player 7 would stay blocked for the later
  // tests, whose pushes come from him by default.
  FriendModel::blackDataList.clear();
  ModelMgr::Reset();
}

TEST_F(ChatLines, TheHistoryAddsOnlyNewLinesAndOldConversationsExpireUntilThePartnerWritesAgain) {
  ChatModel::LoadLocalGuildData();
  auto& conversations = ChatModel::Channel(data::ChatChannelPrivateChat)->dataList;
  data::PlayerData bob, cy;
  bob.set_userid(8);
  cy.set_userid(9);
  const auto recent = ChatModel::FindAndCreatePrivateChatPlayer(bob);
  // The newest line held with this partner: 60 minutes old and already read. The history below is
  // measured against it.
  auto last = Line(data::ChatMessageTypeText, 60);
  last->SetCurrentString("same");
  last->hasRead = true;
  recent->list.push_back(last);
  const auto old = ChatModel::FindAndCreatePrivateChatPlayer(cy);
  old->list.push_back(Line(data::ChatMessageTypeText, 8 * 24 * 60));  // older than a week
  data::PlayerData dan;
  dan.set_userid(10);
  ChatModel::FindAndCreatePrivateChatPlayer(dan);  // nothing in it can expire

  network::GetPrivateChatDataResponse reply;
  auto& item = *reply.mutable_data()->add_list();
  item.set_userid(8);
  // "same" repeats the text of the last held line, although its time differs, and "older" lies 30
  // minutes before that line. Only "new" is added.
  for (const auto& [text, minutesAgo] : {std::pair{"same", 1}, std::pair{"older", 90}, std::pair{"new", 1}}) {
    auto& line = *item.add_chat();
    line.set_type(data::ChatMessageTypeText);
    line.set_messages(text);
    line.set_time(TimerMgr::TimestampMillisecond() - minutesAgo * 60000);
  }
  reply.mutable_data()->add_list()->set_userid(77);  // neither open nor a friend
  ChatModel::GetPrivateChatDataHandler(reply);

  // The conversations with 8 and 10 stay. That with 9 has expired, and the history's entry for 77
  // opens none.
  ASSERT_EQ(conversations.size(), 2);
  ASSERT_EQ(recent->list.size(), 2);
  EXPECT_EQ(recent->list.back()->CurrentString(), "new");
  // The held line was read, so only "new" counts, for the conversation and for the channel.
  EXPECT_EQ(recent->msgAmount, 1);
  EXPECT_EQ(ChatModel::Channel(data::ChatChannelPrivateChat)->msgAmount, 1);
  EXPECT_TRUE(ChatModel::privateDataGet);

  ChatModel::NotificationHandler(Push(data::ChatChannelPrivateChat, "back again", 9));
  const auto returned = conversations.front();
  EXPECT_EQ(returned->userID, 9);
  // The expired line was put aside and not deleted, so it comes back in front of the new one, and
  // the conversation moves to the top of the list.
  ASSERT_EQ(returned->list.size(), 2);  // the old line first
  EXPECT_EQ(returned->list.back()->CurrentString(),
            "back\x0e"
            "again");
}

}  // namespace
