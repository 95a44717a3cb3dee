/*
 * Drives the game's chat from end to end and checks it from three sides: what the screen shows,
 * what ChatModel holds and what the server received. A test builds a World around a Talker
 * account, then scripts one or more launches with Play or PlayOn, while other users act straight
 * on the server through Ask and Try. Inside a launch the order matters: a map must be up before
 * OpenChat, and a tap needs time to run before its effect is read. ChatModel and UIMgr are reached
 * through static calls, so the helpers take no game object, and what must outlive a launch is
 * checked in a further Play.
 */
#include "base/format.h"
#include "base/strings.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/input_field.h"
#include "engine/text/label.h"
#include "framework/com_util/constants.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/chat/chat_items.h"
#include "game/chat/chat_model.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/chat/player_card.h"
#include "game/chat/report_ui_ctrl.h"
#include "game/friends/friend_model.h"
#include "game/friends/friend_ui_ctrl.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_notices.h"
#include "game/hud/player_widgets.h"
#include "game/map/manager/map_mgr.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/game_constants.h"
#include "tables/lookups.h"

namespace {

// Level 10 is also the value that the last test expects to read back from an avatar's badge, so
// the two change together.
Account Talker(std::string name = "Tester") { return Account::PastTutorial().Named(std::move(name)).AtLevel(10); }

// Builds the event that a user sends with cmd::ChatSendEvent. The receiver's id matters for
// private lines, whose callers pass it; the public and guild ones leave it at 0.
network::ChatMessageEvent Line(data::ChatChannel channel, std::string text, uint32_t to = 0,
                               data::ChatMessageType type = data::ChatMessageTypeText) {
  network::ChatMessageEvent event;
  event.set_channel(channel);
  event.set_type(type);
  event.set_content(std::move(text));
  event.set_destuserid(to);
  return event;
}

// Runs the game for 600 ms after the tap, so that callers can read the result on the next line. A
// test that must act while the first press is still pending calls player.Tap by itself instead.
void TapAndWait(Player& player, std::string_view widget) {
  player.Tap(widget);
  player.RunFor(600ms);
}

/// Whether a chat line shows the text; the input row may hold it too.
bool IsSaid(std::string_view text) {
  // Searches the labels under every scene root but accepts just running ones on a node named
  // "msgText", which keeps text still standing in the input row from counting as said. The match
  // is by substring, so a short text is also found inside a longer line; texts checked for absence
  // should not be part of another line in the same test.
  for (const Handle<Node>& root : Scene::Roots()) {
    for (const Handle<Label>& label : root->GetComponentsInChildren<Label>()) {
      if (label->IsRunning() && label->GetNode().Name() == "msgText" && Strings::Contains(label->Text(), text)) {
        return true;
      }
    }
  }
  return false;
}

/// The frames around the avatars of the player's own lines that the chat shows.
std::vector<std::string> OwnFrames() {
  // Reads the avatars of the open chat UI, so it must be called while that UI exists. Bubbles
  // whose frame image is not running are passed over, and the order is that of the node tree.
  std::vector<std::string> frames;
  for (const auto& bubble : UIMgr::GetUI<ChatUICtrl>()->GetNode().GetComponentsInChildren<ChatItemRightCtrl>()) {
    const Handle<Image> frame = bubble->GetNode().FindDescendant("avatarFrame")->GetComponent<Image>();
    if (frame->IsRunning()) frames.push_back(frame->GetSprite()->name);
  }
  return frames;
}

// Counts the model's lines rather than the bubbles, so it also works while the chat is closed or
// shows another tab.
int Lines(data::ChatChannel channel) { return static_cast<int>(ChatModel::ChannelList(channel)->list.size()); }

// Both conditions are needed: the state can name the main scene while its map is still loading.
void OnHomeMap(Player& player) {
  player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
}

// Unlike OnHomeMap, this one asks for the change of scene itself, then gives the new map two more
// seconds to settle once it has loaded.
void OnDefenceMap(Player& player) {
  GameMgr::InFightDefScene();
  player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
  player.RunFor(2s);
}

void OpenChat(Player& player, data::ChatChannel channel) {
  UIMgr::ShowUI<ChatUICtrl>(channel);
  player.RunFor(1s);
}

// Founds the guild on the server as the given user, who becomes its first member, and returns the
// id that JoinGuild takes.
std::string FoundGuild(const TestUser& president, std::string name = "Acorns") {
  network::CreateGuildEvent event;
  event.mutable_data()->set_name(std::move(name));
  event.mutable_data()->set_language(102);
  event.mutable_data()->set_icon(3);
  return president.Ask<network::GuildDataResponse>(cmd::CreateGuild, event).data().id();
}

// An ASSERT leaves just the function it stands in. If the join is refused, the failure is recorded
// here but the calling test runs on.
void JoinGuild(const TestUser& user, const std::string& guildId) {
  network::JoinGuildEvent event;
  event.set_guildid(guildId);
  ASSERT_EQ(user.Try(cmd::JoinGuild, event), network::StatusSuccess);
}

// Runs three launches: the tablet's, then two of the main player's. The last one exists to show
// that a setting changed in the second was kept.
TEST(Chat, PlayersTalkOnTheWorldChannelWithCoolingAndExpressions) {
  World world{Talker()};
  const TestUser ann = world.AddPlayer("tablet", Talker("Ann"));
  Befriend(ann, world.Me());  // for her private line, further on
  world.PlayOn("tablet", [&](Player& player) {
    OnHomeMap(player);
    OpenChat(player, data::ChatChannelWorld);
    // Blanks alone are no line: nothing is said, and the channel does not cool for it.
    const int seeded = Lines(data::ChatChannelWorld);
    FillIn(player, "inputField", "   ");
    TapAndWait(player, "sendMsgButton");
    EXPECT_TRUE(IsShown("Please type something first"));
    EXPECT_EQ(Lines(data::ChatChannelWorld), seeded);
    FillIn(player, "inputField", "Morning from the tablet");
    TapAndWait(player, "sendMsgButton");
    EXPECT_TRUE(IsSaid("Morning from the tablet"));
  });
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    UIMgr::ShowUI<ChatUICtrl>(data::ChatChannelWorld);
    player.RunFor(1s);
    // A fresh world has lines of its own, and those of players who were here before.
    EXPECT_TRUE(IsSaid("Good morning, islanders! Who else is merging sprouts today?"));
    EXPECT_TRUE(IsSaid("Morning from the tablet"));
    player.Shot("chat_world_seeded");

    FillIn(player, "inputField", "Hello everybody");
    TapAndWait(player, "sendMsgButton");
    EXPECT_TRUE(IsSaid("Hello everybody"));
    // This press comes about 600 ms after the last line went out. The refused text may stay in the
    // input row, which IsSaid leaves out of its search.
    FillIn(player, "inputField", "Too soon");
    TapAndWait(player, "sendMsgButton");
    EXPECT_FALSE(IsSaid("Too soon"));  // the channel is cooling

    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld,
                                     "Hi Tester, welcome to the isle! This line is long "
                                     "enough to wrap onto a second line of the bubble."));
    // Seven is the world's 4 opening lines, the tablet's one, "Hello everybody" and this one from
    // Ann. Had "Too soon" gone through, the count would pass 7 and the wait would not be met.
    player.WaitUntil([] { return Lines(data::ChatChannelWorld) == 7; });
    player.RunFor(300ms);  // the new bubble grows in
    player.Shot("chat_world_two_players");

    // The jump in time comes first because "Hello everybody" left the channel cooling, and the
    // expression goes out on that same channel.
    player.Skip(15s);
    TapAndWait(player, "expressionButton");
    player.Shot("chat_expressions");
    const auto cells = UIMgr::GetUI<ChatUICtrl>()->GetNode().GetComponentsInChildren<ChatChatExpressionItem>();
    ASSERT_EQ(cells.size(), 8);
    // The button that opens the panel and the one inside a cell share the name "expressionButton",
    // so the cell's own child is looked up and tapped as a node, not by name.
    player.Tap(*cells.front()->GetNode().Find("expressionButton"));
    player.RunFor(600ms);
    EXPECT_EQ(ChatModel::ChannelList(data::ChatChannelWorld)->list.back()->msgAttributes, data::ChatMessageTypeImg);

    // With the chat closed an arriving line stays unread. The count of exactly 1 also shows that
    // the lines seen while it was open had been marked as read.
    UIMgr::HideUI<ChatUICtrl>();
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "Anyone there?"));
    player.WaitUntil([] { return ChatModel::GetAllRedCount() == 1; });
    player.Shot("chat_badge");

    // The world's lines can be left out of the badge.
    OpenChat(player, data::ChatChannelCountry);
    TapAndWait(player, "friendButton");
    EXPECT_TRUE(IsShown("No private conversations yet."));
    // With nobody to talk to, nothing can be sent: such a line went to nobody, and the server refused it.
    FillIn(player, "inputField", "Anybody?");
    TapAndWait(player, "sendMsgButton");
    // With no conversation open the expression button must do nothing either, so the panel that it
    // opened earlier is not to be found.
    TapAndWait(player, "expressionButton");
    EXPECT_FALSE(player.Find("chatExpressionParent"));
    player.Shot("chat_no_private");
    // The first conversation takes the place of the words that there is none, and can be answered.
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "Over here", world.Me().Id()));
    player.WaitUntil([] { return IsSaid("Over here"); });
    EXPECT_FALSE(IsShown("No private conversations yet."));
    EXPECT_TRUE(player.Find("sendMsgButton")->GetComponent<Button>()->Interactable());
    TapAndWait(player, "setButton");
    player.Shot("chat_settings");
    // Each switch's words stand on one line, as long as the panel leaves them.
    for (const char* name : {"worldText", "regionText", "allianceText"}) {
      const Label& label = *player.Find(name)->GetComponent<Label>();
      EXPECT_LE(label.PreferredWidth(), label.GetRect().Width()) << name;
    }
    // Turns the world's switch off. The total below and WorldMsgSwitch() in the next launch both
    // rest on this press.
    player.Tap(*player.Find("worldTipButton"));
    player.RunFor(600ms);
    TapAndWait(player, "chatSetCtrl/closeButton");
    UIMgr::HideUI<ChatUICtrl>();
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "Still nobody?"));
    player.RunFor(1s);
    // Zero needs two things at once: the private "Over here" was read when it showed, and the
    // world's lines, "Anyone there?" and "Still nobody?", are left out by the switch. The second
    // of run time before it gives the last line the chance to arrive and be counted wrongly.
    EXPECT_EQ(ChatModel::GetAllRedCount(), 0);
  });
  world.Play([&](Player& player) {
    OnHomeMap(player);
    EXPECT_FALSE(ChatModel::cacheSetData->WorldMsgSwitch());  // kept on the device
  });
  // The record holds what the game itself sent, not what Ann sent through Ask. Its three entries
  // are the tablet's line at index 0, then "Hello everybody" and the expression, so the blanks,
  // "Too soon" and "Anybody?" never reached the server.
  const auto sent = world.Server().Received<network::ChatMessageEvent>(cmd::ChatSendEvent);
  ASSERT_EQ(sent.size(), 3);
  EXPECT_EQ(sent[1].content(), "Hello everybody");
  // An expression travels as a line of type Img whose content is a number in text form; the first
  // cell sends "1".
  EXPECT_EQ(sent[2].content(), "1");
  EXPECT_EQ(sent[2].type(), data::ChatMessageTypeImg);
}

/// The input row takes no more than a line carries, so that its sender sees what its readers read, then and after a
/// launch.
TEST(Chat, TheInputRowTakesNoMoreThanALineCarries) {
  World world{Talker()};
  std::string typed;
  // The numbered words make a cut at the wrong place visible. "word0 " to "word9 " take 6
  // characters each, 60 in all, and "word10 " to "word19 " take 7, so the loop stops at exactly
  // 130. The first 100 then end in "word14 word1", on a character that is not a blank, so trimming
  // blanks at the end would not change what is compared.
  for (int word = 0; typed.size() < 130; ++word) typed += "word" + std::to_string(word) + " ";
  const std::string carried = typed.substr(0, 100);
  world.Play([&](Player& player) {
    OnHomeMap(player);
    OpenChat(player, data::ChatChannelWorld);
    FillIn(player, "inputField", typed);
    // The cut must already show in the input field, before anything is sent; the bubble and the
    // server's record are then held to the same text.
    EXPECT_EQ(player.Find("inputField")->GetComponent<InputField>()->Text(), carried);
    TapAndWait(player, "sendMsgButton");
    EXPECT_TRUE(IsSaid(carried));
  });
  const auto sent = world.Server().Received<network::ChatMessageEvent>(cmd::ChatSendEvent);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].content(), carried);
}

// Plays three launches without ever opening the chat. The world's list starts empty each time and
// gets just what this player has not been sent yet: 4 and then 5 lines, next 1, finally 0. Unread
// world lines of an earlier launch are not carried over, which is why the second total is 1 and
// not 6.
TEST(Chat, AWorldLineReachesEachPlayerOnceAcrossLaunches) {
  World world{Talker()};
  const TestUser ann = world.Server().AddUser(Talker("Ann"));
  world.Play([&](Player& player) {
    OnHomeMap(player);
    player.RunFor(1s);
    EXPECT_EQ(Lines(data::ChatChannelWorld), 4);  // what the world said before this player came
    EXPECT_EQ(ChatModel::GetAllRedCount(), 4);
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "Live!"));
    player.WaitUntil([] { return Lines(data::ChatChannelWorld) == 5; });
  });
  // Said between two launches, so it can reach the player just through what the server hands over
  // at the next start.
  ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "Meanwhile..."));
  world.Play([&](Player& player) {
    OnHomeMap(player);
    player.RunFor(1s);
    // Only the line that is new to this player comes, and counts as unread.
    ASSERT_EQ(Lines(data::ChatChannelWorld), 1);
    EXPECT_EQ(ChatModel::ChannelList(data::ChatChannelWorld)->list.back()->CurrentString(), "Meanwhile...");
    EXPECT_EQ(ChatModel::GetAllRedCount(), 1);
  });
  world.Play([&](Player& player) {
    OnHomeMap(player);
    player.RunFor(1s);
    EXPECT_EQ(Lines(data::ChatChannelWorld), 0);
    EXPECT_EQ(ChatModel::GetAllRedCount(), 0);
  });
}

/// The world's first speakers talk in the language that the player chose, whatever the device's country.
TEST(Chat, APlayerWhoChoseChineseReadsTheWorldsFirstLinesInChinese) {
  World world{Talker().Edited([](SavedGame& game) {
    data::GameSetting& setting = *game.mutable_game()->mutable_setting();
    // The language sits in the low 16 bits of the setting's switch word. The mask clears those and
    // keeps the flags above: 0x00050001 becomes 0x00050000 before the new id is put in. The id
    // must fit in 16 bits, or it would spill into the flags. The underscore at the end of the
    // field's name comes from protobuf, as switch is a C++ keyword.
    setting.set_switch_((setting.switch_() & ~0xFFFFu) | TableDataMgr::LanguageID_CN);
  })};
  world.Play([&](Player& player) {
    OnHomeMap(player);
    OpenChat(player, data::ChatChannelWorld);
    EXPECT_TRUE(IsSaid("早上好，岛民们！今天还有谁在合成嫩芽？"));
    EXPECT_FALSE(IsSaid("Good morning, islanders!"));
    player.Shot("chat_world_seeded_zh");
  });
}

TEST(Chat, NeighboursTalkOnTheCountryChannelAndOthersDoNotHearThem) {
  World world{Talker()};
  const TestUser ann = world.AddPlayer("tablet", Talker("Ann"));
  const TestUser bob = world.Server().AddUser(Talker("Bob"));  // his country is not theirs
  world.PlayOn("tablet", [&](Player& player) {
    OnHomeMap(player);
    OpenChat(player, data::ChatChannelWorld);
    TapAndWait(player, "areaButton");
    // Pressing a tab moves the model's current channel too, and that decides where the next line
    // goes.
    EXPECT_EQ(ChatModel::chatTypeEnum, data::ChatChannelCountry);
    FillIn(player, "inputField", "Anyone nearby?");
    TapAndWait(player, "sendMsgButton");
    EXPECT_TRUE(IsSaid("Anyone nearby?"));
    TapAndWait(player, "worldButton");
    EXPECT_FALSE(IsSaid("Anyone nearby?"));
  });
  world.Play([&](Player& player) {
    OnHomeMap(player);
    OpenChat(player, data::ChatChannelWorld);
    TapAndWait(player, "areaButton");
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelCountry, "Hello, neighbour"));
    bob.Ask(cmd::ChatSendEvent, Line(data::ChatChannelCountry, "Greetings from afar"));
    player.WaitUntil([] { return IsSaid("Hello, neighbour"); });
    // Bob's line is sent after Ann's, so seeing hers does not prove that his had its chance. An
    // absence cannot be waited for, hence the extra second before the check.
    player.RunFor(1s);
    EXPECT_FALSE(IsSaid("Greetings from afar"));
    FillIn(player, "inputField", "Hi Ann");
    TapAndWait(player, "sendMsgButton");
    FillIn(player, "inputField", "Too quick");
    TapAndWait(player, "sendMsgButton");
    EXPECT_TRUE(IsSaid("Hi Ann") && !IsSaid("Too quick"));  // the channel is cooling
    player.Shot("chat_country");
    // The two are "Hello, neighbour" and "Hi Ann". The tablet's "Anyone nearby?" was said before
    // this launch and is not delivered again, unlike a world line said while the player was away.
    EXPECT_EQ(Lines(data::ChatChannelCountry), 2);

    TapAndWait(player, "worldButton");
    EXPECT_FALSE(IsSaid("Hello, neighbour") || IsSaid("Hi Ann"));
    UIMgr::HideUI<ChatUICtrl>();
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelCountry, "Still there?"));
    player.WaitUntil([] { return ChatModel::GetAllRedCount() == 1; });
  });
  const auto sent = world.Server().Received<network::ChatMessageEvent>(cmd::ChatSendEvent);
  // Leaves out "Too quick" by its text, so the count stays 2 whether or not the refused line got
  // as far as the server.
  const auto country = std::ranges::count_if(sent, [](const auto& line) {
    return line.channel() == data::ChatChannelCountry && line.content() != "Too quick";
  });
  EXPECT_EQ(country, 2);  // one from each device
}

TEST(Chat, GuildMatesAndPrivatePartnersTalkBothWays) {
  World world{Talker()};
  const TestUser ann = world.Server().AddUser(Talker("Ann"));
  Befriend(ann, world.Me());
  JoinGuild(world.Me(), FoundGuild(ann));
  world.Play([&](Player& player) {
    OnDefenceMap(player);
    player.WaitUntil(GuildModel::HaveGuild);
    OpenChat(player, data::ChatChannelGuild);
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelGuild, "Welcome to Acorns!"));
    player.WaitUntil([] { return IsSaid("Welcome to Acorns!"); });
    FillIn(player, "inputField", "Glad to be here");
    TapAndWait(player, "sendMsgButton");
    player.Shot("chat_guild");
    // Looks the field up anew at each call, since the chat is hidden and shown again between the
    // two measurements.
    const auto inputRect = [&] { return player.Find("inputField")->GetComponent<RectTransform>()->ScreenRect(); };
    const Rect guildInput = inputRect();

    UIMgr::HideUI<ChatUICtrl>();
    // The card is filled by hand, so the conversation can start without waiting for the friend
    // list to load.
    data::PlayerData annCard;
    annCard.set_userid(ann.Id());
    annCard.set_nickname("Ann");
    annCard.set_level(10);  // a card carries the player's level, which the contact's badge shows
    ChatModel::StartPrivateChat(annCard);
    ChatModel::chatTypeEnum = data::ChatChannelPrivateChat;
    OpenChat(player, data::ChatChannelPrivateChat);
    FillIn(player, "inputField", "Psst, Ann");
    TapAndWait(player, "sendMsgButton");
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "Psst yourself", world.Me().Id()));
    player.WaitUntil([] { return IsSaid("Psst yourself"); });
    EXPECT_EQ(ChatModel::Channel(data::ChatChannelPrivateChat)->msgAmount, 0);  // read as it arrived
    player.RunFor(300ms);                                                       // the new bubble grows in
    player.Shot("chat_private");
    // The guild's buttons stand above the input row, so its input fills the row as the other tabs' does.
    EXPECT_EQ(inputRect(), guildInput);

    UIMgr::HideUI<ChatUICtrl>();
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "Are you there?", world.Me().Id()));
    // The same kind of line that left the amount at 0 while the conversation was open raises it to
    // 1 now that the chat is closed.
    player.WaitUntil([] { return ChatModel::Channel(data::ChatChannelPrivateChat)->msgAmount == 1; });
    player.Shot("chat_private_badge");
  });
  world.Play([&](Player& player) {
    OnDefenceMap(player);
    player.WaitUntil(GuildModel::HaveGuild);
    OpenChat(player, data::ChatChannelGuild);
    // The guild's lines come back from the server.
    player.WaitUntil([] { return IsSaid("Welcome to Acorns!") && IsSaid("Glad to be here"); });
  });
  const auto guildLines = ann.Ask<network::GetGuildChatResponse>(cmd::GetGuildChat).list();
  ASSERT_EQ(guildLines.size(), 2);
  // The list runs from oldest to newest, so index 1 is the player's answer to Ann's welcome.
  EXPECT_EQ(guildLines[1].content(), "Glad to be here");
  const auto privateLines = ann.Ask<network::GetPrivateChatDataResponse>(cmd::GetPrivateChatData).data().list();
  ASSERT_EQ(privateLines.size(), 1);
  // One conversation holds the three lines in the order they were said: "Psst, Ann", "Psst
  // yourself" and "Are you there?". The request flag is seen from the side of the user who asks:
  // Ann gets false for the line sent to her and true for her own.
  ASSERT_EQ(privateLines[0].chat_size(), 3);
  EXPECT_FALSE(privateLines[0].chat(0).request());
  EXPECT_TRUE(privateLines[0].chat(1).request());
}

TEST(Chat, APlayerWithoutAGuildJoinsOneFromItsRecruitingLine) {
  World world{Talker()};
  // Both tests that send GuildRecruitEvent give the presidents diamonds; tests that merely found a
  // guild do not.
  const TestUser ann = world.Server().AddUser(Talker("Ann").With(data::VariableDiamond, 100));
  FoundGuild(ann);
  world.Play([&](Player& player) {
    OnDefenceMap(player);
    ann.Ask(cmd::GuildRecruitEvent);
    // The count alone would not do, as the world's unread opening lines already lift it above 0.
    // CheckShowEnum turning to the guild channel is what shows that the recruiting line has come.
    player.WaitUntil(
        [] { return ChatModel::GetAllRedCount() > 0 && ChatModel::CheckShowEnum() == data::ChatChannelGuild; });
    // Shown without a channel, so the chat has to pick the tab itself; the next check expects the
    // one with the recruiting line.
    UIMgr::ShowUI<ChatUICtrl>();
    player.RunFor(1s);
    EXPECT_EQ(ChatModel::chatTypeEnum, data::ChatChannelGuild);
    EXPECT_TRUE(IsShown("Acorns") && IsShown("1/30"));
    EXPECT_FALSE(player.Find("ChatUI/up"));  // nobody outside a guild writes here
    player.Shot("chat_recruit");
    // Holding back the answer keeps the first request pending while the second press is made. That
    // press must be met with the notice alone, and the count of 1 after the launch proves that no
    // second request left the game. Without Release the player would never get the guild.
    world.Server().Withhold(cmd::JoinGuild);
    player.Tap("joinButton");
    TapAndWait(player, "joinButton");
    EXPECT_TRUE(IsShown("Request sent"));  // one press for each line
    world.Server().Release();
    player.WaitUntil(GuildModel::HaveGuild);
    player.RunFor(1s);
    EXPECT_TRUE(UIMgr::IsOpen<JoinGuildSuccessUICtrl>());
  });
  EXPECT_EQ(world.Server().Received(cmd::JoinGuild).size(), 1);
}

/// The join or apply button of the recruiting line of that guild.
Node& JoinButtonOf(std::string_view guild) {
  // Finds the line by the exact guild name, then returns whichever of its two buttons is active,
  // since a line carries both nodes. The chat must be open. The reference belongs to the scene, so
  // callers use it at once and ask again for the next press.
  for (const auto& line : UIMgr::GetUI<ChatUICtrl>()->GetNode().GetComponentsInChildren<ChatJoinAllianceItemCtrl>()) {
    if (line->GetNode().FindDescendant("allianceNameText")->GetComponent<Label>()->Text() != guild) continue;
    for (const char* button : {"joinButton", "applyButton"}) {
      if (const Handle<Node> found = line->GetNode().FindDescendant(button); found->ActiveInHierarchy()) return *found;
    }
  }
  throw std::runtime_error(Format("no button on the line of {0}", guild));
}

/// A press that sends nothing is not spent, so the next says what the first said and never that a request went.
TEST(Chat, ARecruitingLineThatSentNothingNeverSaysThatARequestWasSent) {
  World world{Talker()};
  const TestUser ann = world.Server().AddUser(Talker("Ann").With(data::VariableDiamond, 100));
  const TestUser bob = world.Server().AddUser(Talker("Bob").With(data::VariableDiamond, 100));
  FoundGuild(ann);
  // The language and icon repeat what FoundGuild sent; the refusing join condition is the new
  // part.
  network::UpdateGuildEvent closing;
  closing.mutable_data()->set_language(102);
  closing.mutable_data()->set_icon(3);
  closing.mutable_data()->mutable_condition()->set_join(data::GuildJoinRefuse);
  ann.Ask(cmd::UpdateGuildData, closing);
  const std::string oaks = FoundGuild(bob, "Oaks");
  world.Play([&](Player& player) {
    // Counting starts at 1 because the president already fills one place. With a limit of 30, Oak1
    // to Oak29 join and the line reads "30/30".
    for (int member = 1; member < ConstValue(GameConst::kGuildMemberLimit); ++member) {
      JoinGuild(world.Server().AddUser(Talker(Format("Oak{0}", member))), oaks);
    }
    OnDefenceMap(player);
    ann.Ask(cmd::GuildRecruitEvent);
    bob.Ask(cmd::GuildRecruitEvent);
    // Recruiting lines are kept in a list of their own, although they are shown on the guild tab.
    player.WaitUntil([] { return Lines(data::ChatChannelGuildRecruit) == 2; });
    OpenChat(player, data::ChatChannelGuild);
    EXPECT_TRUE(IsShown("30/30"));
    for (const std::string_view guild : {"Acorns", "Oaks"}) {
      SCOPED_TRACE(guild);
      const bool full = guild == "Oaks";
      for (int press = 0; press < 3; ++press) {
        player.Tap(JoinButtonOf(guild));
        player.RunFor(600ms);
        EXPECT_FALSE(IsShown("Request sent"));
        EXPECT_EQ(IsShown("The guild is full"), full);
        if (full && press == 0) player.Shot("chat_recruit_full");
        // The notice must be gone before the next press, or the check after it could be met by the
        // notice of the press before.
        player.WaitUntil([] { return !IsShown("The guild is full"); });
      }
    }
  });
  // The 29 joins made through Try are not in this record, which holds the game's own requests, so
  // empty means that no press sent one.
  EXPECT_TRUE(world.Server().Received(cmd::JoinGuild).empty());
}

TEST(Chat, AnAvatarsCardReportsItsPlayerAndABannedPlayerSeesWhy) {
  World world{Talker()};
  const TestUser ann = world.Server().AddUser(Talker("Ann"));
  world.Play([&](Player& player) {
    OnHomeMap(player);
    OpenChat(player, data::ChatChannelWorld);
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "Buy cheap gems"));
    player.WaitUntil([] { return IsSaid("Buy cheap gems"); });
    const ChatLine line = ChatModel::ChannelList(data::ChatChannelWorld)->list.back();
    // Translation runs in the background, so its state is awaited before the bubble's text is
    // read. IsSaid with the bare text would match with or without a translation; the language in
    // brackets is what tells the two apart.
    line->SetShowTranslation(true);
    player.WaitUntil([&] { return line->translteState == TranslateState::TranslateSucceed; });
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "Only kidding"));
    player.WaitUntil([] { return IsSaid("Only kidding"); });
    EXPECT_TRUE(IsSaid("[" + ComUtil::DEVICE_LANGUAGE + "] Buy cheap gems"));
    for (const auto& bubble : UIMgr::GetUI<ChatUICtrl>()->GetNode().GetComponentsInChildren<ChatItemLeftCtrl>()) {
      // The model keeps "\x0e" where the line was sent with a space, so the comparison has to
      // spell it that way. The escape ends at the k because that is no hexadecimal digit; a second
      // word starting with a to f would be swallowed into it.
      if (bubble->Data()->CurrentString() == "Only\x0ekidding") player.Tap(*bubble->GetNode().Find("scale/KDAvatar"));
    }
    player.RunFor(600ms);
    player.Shot("chat_player_card");
    TapAndWait(player, "reportButton");
    // Chooses the kind of report, which the server's record must later show as ReportTypeAd.
    TapAndWait(player, "advertisingText");
    player.Shot("chat_report");
    // The node is named "resportButton", and widgets are looked up by that exact spelling.
    TapAndWait(player, "resportButton");
    player.WaitUntil([&] { return player.CanTap("okButton"); });
    player.Shot("chat_report_sent");
    TapAndWait(player, "okButton");

    // A report that the server refuses, here of a player who is no more, thanks nobody.
    data::PlayerData gone;
    gone.set_userid(987654);
    gone.set_nickname("Gone");
    // Names the expected error before it is provoked. The refused report still counts among those
    // the server received, which is why two are expected below.
    player.AllowError("StatusUserIdNotFind");
    UIMgr::HideUI<ReportUICtrl>();
    UIMgr::ShowUI<ReportUICtrl>(gone);
    player.RunFor(600ms);
    TapAndWait(player, "resportButton");
    player.RunFor(1s);
    EXPECT_FALSE(player.CanTap("okButton"));

    UIMgr::HideUI<ReportUICtrl>();
    // Three of the four bits are set, so three buttons show. That gives the panel's height of 240
    // below: 45 for the frame and 3 times 65 for the buttons.
    constexpr int kWithdrawReportAndLeave = 0b1011;
    const auto brightness = [](Color color) { return color.r + color.g + color.b; };
    // Taken before the panel opens and at the same pixel as the later reading, so the two sums
    // differ by the mask alone.
    const float open = brightness(player.Shot().At(60, 60));
    UIMgr::ShowUI<PlayerMoreMsgCtrl>(kWithdrawReportAndLeave);
    player.RunFor(600ms);
    EXPECT_TRUE(player.CanTap("PlayerMoreMsg/leaveButton") && !player.Find("PlayerMoreMsg/visitButton"));
    // A frame of 45 and 65 for each button that shows, over a dark mask.
    EXPECT_EQ(player.Find("PlayerMoreMsg/panelImage")->GetComponent<RectTransform>()->Size(), Vec2(190, 240));
    const float dimmed = brightness(player.Shot("chat_more_about_player").At(60, 60));
    EXPECT_LT(dimmed, open / 2);
  });
  const auto reports = world.Server().Received<network::ChatReportEvent>(cmd::ChatReport);
  ASSERT_EQ(reports.size(), 2);
  EXPECT_EQ(reports[1].userid(), 987654);
  EXPECT_EQ(reports[0].userid(), ann.Id());
  EXPECT_EQ(reports[0].type(), data::ReportTypeAd);

  constexpr int64_t kLongAfter = 4'102'444'800;  // seconds, in 2100
  // The ban is set between launches, so the next one starts with it in force.
  world.Me().Control("chat-ban", Json::Object{{"type", 4}, {"endTime", kLongAfter}});
  world.Play([&](Player& player) {
    OnHomeMap(player);
    OpenChat(player, data::ChatChannelWorld);
    EXPECT_TRUE(player.Find("limit") && !player.Find("talking"));
    EXPECT_TRUE(IsShown("Time left: no end set"));  // not a clock stuck at its last hour
    TapAndWait(player, "guildButton");
    // The tap on another tab must leave the channel as it was.
    EXPECT_EQ(ChatModel::chatTypeEnum, data::ChatChannelWorld);
    // No tab stands out as the chosen one, since none can be chosen.
    constexpr Color kUnchosen{178 / 255.0f, 153 / 255.0f, 118 / 255.0f, 1};
    for (const std::string_view tab : {"worldButton", "areaButton", "guildButton", "friendButton"}) {
      EXPECT_EQ(player.Find(Format("{0}/Content", tab))->GetComponent<Image>()->GetColor(), kUnchosen) << tab;
    }
    player.Shot("chat_banned");
  });
}

}  // namespace

namespace {

// Serves events that have a destuserid field. The type cannot be deduced from the argument, so
// callers name it.
template <class Event>
Event To(const TestUser& user) {
  Event event;
  event.set_destuserid(user.Id());
  return event;
}

int LinesFrom(data::ChatChannel channel, int userId) {
  const auto& list = ChatModel::ChannelList(channel)->list;
  return static_cast<int>(std::ranges::count_if(list, [userId](const ChatLine& line) {
    // As gives nothing for a line that is not a player's, and such lines are skipped before their
    // user id is read.
    const auto own = line.As<PlayerChatData>();
    return own && own->userId == userId;
  }));
}

TEST(Chat, AConversationOutlastsARestartAndABlockedPlayerFallsSilent) {
  World world{Talker()};
  const TestUser ann = world.Server().AddUser(Talker("Ann")), bob = world.Server().AddUser(Talker("Bob"));
  // Friendship takes two steps in this order: Ann's request to the player, then the player's
  // consent, which is addressed to Ann.
  ann.Ask(cmd::AddFriend, To<network::FriendRequestEvent>(world.Me()));
  world.Me().Ask(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(ann));
  world.Play([&](Player& player) {
    OnHomeMap(player);
    // The friend's data arrives after the map does, and the next line dereferences it.
    player.WaitUntil([&] { return FriendModel::GetPlayerData(ann.Id()) != nullptr; });
    ChatModel::StartPrivateChat(*FriendModel::GetPlayerData(ann.Id()));
    ChatModel::chatTypeEnum = data::ChatChannelPrivateChat;
    OpenChat(player, data::ChatChannelPrivateChat);
    FillIn(player, "inputField", "See you tomorrow");
    TapAndWait(player, "sendMsgButton");
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "Good night", world.Me().Id()));
    player.WaitUntil([] { return IsSaid("Good night"); });

    TapAndWait(player, "worldButton");
    bob.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "Visit my shop"));
    player.WaitUntil([&] { return LinesFrom(data::ChatChannelWorld, bob.Id()) == 1; });
    for (const auto& bubble : UIMgr::GetUI<ChatUICtrl>()->GetNode().GetComponentsInChildren<ChatItemLeftCtrl>()) {
      if (bubble->Data()->userId == bob.Id()) player.Tap(*bubble->GetNode().Find("scale/KDAvatar"));
    }
    player.RunFor(600ms);
    TapAndWait(player, "pullBlackButton");
    bob.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "Hello? Visit my shop"));
    player.RunFor(1s);
    // Still 1: blocking drops Bob's new line, while the one said before it stays in the list.
    EXPECT_EQ(LinesFrom(data::ChatChannelWorld, bob.Id()), 1);
  });
  bob.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "Last chance: visit my shop"));
  ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "Morning all"));
  world.Play([&](Player& player) {
    OnHomeMap(player);
    player.WaitUntil([] { return ChatModel::privateDataGet; });
    OpenChat(player, data::ChatChannelPrivateChat);
    EXPECT_TRUE(IsSaid("See you tomorrow") && IsSaid("Good night"));
    // The kept line is framed as his card is: he has none.
    EXPECT_THAT(OwnFrames(), testing::ElementsAre(testing::EndsWith("bg_avatar_frame_1")));
    player.Shot("chat_private_restored");
    // The world's lines said while the player was away come, but none of his.
    EXPECT_EQ(LinesFrom(data::ChatChannelWorld, ann.Id()), 1);
    EXPECT_EQ(LinesFrom(data::ChatChannelWorld, bob.Id()), 0);

    // A friend's row opens the card that deletes him, with his conversation.
    UIMgr::HideUI<ChatUICtrl>();
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);
    TapAndWait(player, "apAvatar");
    player.Shot("chat_friend_card");
    TapAndWait(player, "deleteButton");
    EXPECT_TRUE(IsShown("Remove Ann from your friends?"));
    TapAndWait(player, "ConfirmUI/okButton");
    // The removal is done when the friend's data is gone; only then is the conversation list
    // expected to be empty.
    player.WaitUntil([&] { return FriendModel::GetPlayerData(ann.Id()) == nullptr; });
    EXPECT_TRUE(ChatModel::Channel(data::ChatChannelPrivateChat)->dataList.empty());
  });
}

TEST(Chat, TheFrameOfTheListStaysInSightAboveALineScrolledPastItsTop) {
  World world{Talker()};
  const TestUser ann = world.Server().AddUser(Talker("Ann"));
  world.Play([&](Player& player) {
    OnHomeMap(player);
    for (int i = 0; i < 6; ++i) {
      ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld,
                                       "Line " + std::to_string(i) + " of a talk long enough to wrap in its bubble"));
      // Time is moved on after each line, so that Ann's next one does not meet a channel still
      // cooling.
      player.Skip(20s);
    }
    OpenChat(player, data::ChatChannelWorld);
    // A bubble is as pale as the panel around the list, so only the frame's rim tells where a cut line ends.
    const Rect list = player.Find("chatPanelKDScrolView")->GetComponent<RectTransform>()->ScreenRect();
    const int rim = static_cast<int>(list.max.y) - 2;
    const Color frame = Color::FromBytes(0xdf, 0xc0, 0x8e);
    // Sixteen drags of 40 make 640 in all, so the list's edge cuts the bubbles at many different
    // heights and not just at one lucky place.
    for (int step = 0; step < 16; ++step) {
      player.Drag({300, 300}, {300, 260});
      player.RunFor(500ms);
      const Screenshot shot = player.Shot();
      for (int x = static_cast<int>(list.min.x) + 24; x < static_cast<int>(list.max.x) - 24; ++x) {
        const Color seen = shot.At(x, rim);
        // The three channel differences together must stay under 0.1, about 25 steps of 255. Pure
        // white would give (32 + 63 + 113) / 255, about 0.82, so a pale bubble over the rim is
        // told apart clearly. The ASSERT leaves the lambda at the first bad pixel instead of
        // reporting a whole row of them.
        ASSERT_LT(std::abs(seen.r - frame.r) + std::abs(seen.g - frame.g) + std::abs(seen.b - frame.b), 0.1f)
            << "a line covers the frame at " << x << " after " << step << " drags";
      }
    }
    player.Shot("chat_scrolled_past_the_top");
  });
}

/// A private line stays unread until it is read, across launches; the public and guild channels count only what comes
/// while the game runs.
TEST(Chat, AnUnreadPrivateLineKeepsItsDotAcrossALaunchUntilItIsRead) {
  World world{Talker()};
  const TestUser ann = world.Server().AddUser(Talker("Ann"));
  ann.Ask(cmd::AddFriend, To<network::FriendRequestEvent>(world.Me()));
  world.Me().Ask(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(ann));
  JoinGuild(world.Me(), FoundGuild(ann));
  const auto privateCount = [] { return ChatModel::Channel(data::ChatChannelPrivateChat)->msgAmount; };
  const auto guildCount = [] { return ChatModel::Channel(data::ChatChannelGuild)->msgAmount; };
  world.Play([&](Player& player) {
    OnDefenceMap(player);
    player.WaitUntil([] { return GuildModel::HaveGuild() && ChatModel::privateDataGet; });
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelGuild, "Welcome to Acorns!"));
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "Are you there?", world.Me().Id()));
    player.WaitUntil([&] { return privateCount() == 1 && guildCount() == 1; });
    // Six is those 4 lines and the 2 just awaited, one private and one of the guild.
    EXPECT_EQ(ChatModel::GetAllRedCount(), 6);  // with the four lines that the world said before this player came
    player.Shot("chat_badge_before_launch");
  });
  world.Play([&](Player& player) {
    OnDefenceMap(player);
    player.WaitUntil([] { return GuildModel::HaveGuild() && ChatModel::privateDataGet; });
    player.RunFor(1s);
    EXPECT_EQ(privateCount(), 1);
    EXPECT_EQ(guildCount(), 0);
    // The private line is all that is left: the guild's count starts again at 0 and the world's 4
    // lines are not sent a second time.
    EXPECT_EQ(ChatModel::GetAllRedCount(), 1);
    player.Shot("chat_badge_after_launch");
    // Opens the channel that the model proposes, which must be the private one, or the line
    // awaited next would not show.
    UIMgr::ShowUI<ChatUICtrl>(ChatModel::CheckShowEnum());
    player.WaitUntil([] { return IsSaid("Are you there?"); });
    EXPECT_EQ(ChatModel::GetAllRedCount(), 0);
  });
  world.Play([&](Player& player) {
    OnDefenceMap(player);
    player.WaitUntil([] { return GuildModel::HaveGuild() && ChatModel::privateDataGet; });
    player.RunFor(1s);
    // The private line was read in the launch before, and that must have been kept, or the count
    // would be 1 again.
    EXPECT_EQ(ChatModel::GetAllRedCount(), 0);
  });
}

}  // namespace

// The unnamed namespace is closed, but its helpers can still be called here, as they are visible
// in the rest of the same source file.
TEST(Chat, AGuildLineOfAMateWhoHasLeftShowsNoCardAndNoLevelOfHis) {
  World world{Talker()};
  const TestUser ann = world.Server().AddUser(Talker("Ann"));
  const TestUser bob = world.Server().AddUser(Talker("Bob"));
  const std::string guild = FoundGuild(ann);
  JoinGuild(world.Me(), guild);
  JoinGuild(bob, guild);
  ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelGuild, "Welcome to Acorns!"));
  bob.Ask(cmd::ChatSendEvent, Line(data::ChatChannelGuild, "Bye, all"));
  // Bob speaks first and leaves afterwards. Both lines are said before the launch, so the game
  // gets them from the server at a time when he is no longer a member.
  ASSERT_EQ(bob.Try(cmd::QuitGuild), network::StatusSuccess);
  world.Play([&](Player& player) {
    OnDefenceMap(player);
    player.WaitUntil(GuildModel::HaveGuild);
    OpenChat(player, data::ChatChannelGuild);
    player.WaitUntil([] { return IsSaid("Welcome to Acorns!") && IsSaid("Bye, all"); });
    // Each bubble's frame and level: the member's as they are, the leaver's none, as he has neither name nor picture.
    std::map<int, std::pair<std::string, std::string>> shown;
    for (const auto& bubble : UIMgr::GetUI<ChatUICtrl>()->GetNode().GetComponentsInChildren<ChatItemLeftCtrl>()) {
      if (!bubble->IsRunning()) continue;
      const Handle<Image> frame = bubble->GetNode().FindDescendant("avatarFrame")->GetComponent<Image>();
      const auto avatar = bubble->GetNode().FindDescendant("KDAvatar")->GetComponent<KDAvatarComponent>();
      shown[bubble->Data()->userId] = {frame->GetSprite()->name, avatar->levelText->Text()};
    }
    // Must come before the lookups below: operator[] on a missing id would insert a pair of empty
    // strings, and the check that the leaver has no level would then pass without any bubble of
    // his.
    ASSERT_TRUE(shown.contains(ann.Id()) && shown.contains(bob.Id()));
    EXPECT_TRUE(shown[ann.Id()].first.ends_with("bg_avatar_frame_1") && shown[ann.Id()].second == "10");
    EXPECT_TRUE(shown[bob.Id()].first.ends_with("bg_avatar_frame_1"))
        << "the frame of a card: " << shown[bob.Id()].first;
    EXPECT_EQ(shown[bob.Id()].second, "") << "a level of nobody's";
    player.Shot("chat_guild_line_of_a_leaver");
  });
}
