#include "game/app/game_mgr.h"
#include "game/chat/chat_model.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/map/manager/map_mgr.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"

namespace {

Account Talker(std::string name = "Tester") { return Account::PastTutorial().Named(std::move(name)).AtLevel(10); }

network::ChatMessageEvent Line(data::ChatChannel channel, std::string text, uint32_t to = 0,
                               data::ChatMessageType type = data::ChatMessageTypeText) {
  network::ChatMessageEvent event;
  event.set_channel(channel);
  event.set_type(type);
  event.set_content(std::move(text));
  event.set_destuserid(to);
  return event;
}

/// As a line shows a text: its spaces do not break.
std::string Shown(std::string text) {
  std::string shown;
  for (const char c : text) shown += c == ' ' ? std::string("\u00a0") : std::string(1, c);
  return shown;
}

void TapAndWait(Player& player, std::string_view widget) {
  player.Tap(widget);
  player.RunFor(600ms);
}

int Lines(data::ChatChannel channel) { return static_cast<int>(ChatModel::ChannelList(channel)->list.size()); }

TEST(Chat, PlayersTalkOnTheWorldChannelWithCoolingAndExpressions) {
  World world{Talker()};
  const TestUser ann = world.Server().AddUser(Talker("Ann"));
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    UIMgr::ShowUI<ChatUICtrl>(data::ChatChannelWorld);
    player.RunFor(1s);
    // A fresh world has lines of its own.
    EXPECT_TRUE(IsShown(Shown("Good morning, islanders! Who else is merging sprouts today?")));
    player.Shot("chat_world_seeded");

    FillIn(player, "inputField", "Hello everybody");
    TapAndWait(player, "sendMsgButton");
    EXPECT_TRUE(IsShown(Shown("Hello everybody")));
    FillIn(player, "inputField", "Too soon");
    TapAndWait(player, "sendMsgButton");
    EXPECT_FALSE(IsShown(Shown("Too soon")));  // the channel is cooling

    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld,
                                     "Hi Tester, welcome to the isle! This line is long "
                                     "enough to wrap onto a second line of the bubble."));
    player.WaitUntil([] { return Lines(data::ChatChannelWorld) == 6; });
    player.Shot("chat_world_two_players");

    player.Skip(15s);
    TapAndWait(player, "expressionButton");
    player.Shot("chat_expressions");
    const auto cells = UIMgr::GetUI<ChatUICtrl>()->GetNode().GetComponentsInChildren<ChatChatExpressionItem>();
    ASSERT_EQ(cells.size(), 8);
    player.Tap(*cells.front()->GetNode().Find("expressionButton"));
    player.RunFor(600ms);
    EXPECT_EQ(ChatModel::ChannelList(data::ChatChannelWorld)->list.back()->msgAttributes, data::ChatMessageTypeImg);

    UIMgr::HideUI<ChatUICtrl>();
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "Anyone there?"));
    player.WaitUntil([] { return ChatModel::GetAllRedCount() == 1; });
    player.Shot("chat_badge");
  });
  const auto sent = world.Server().Received<network::ChatMessageEvent>(cmd::ChatSendEvent);
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[0].content(), "Hello everybody");
  EXPECT_EQ(sent[1].content(), "1");
}

}  // namespace
