// The developer's debug canvas and its menus, played as a developer would.

#include "engine/application.h"
#include "engine/canvas/dropdown.h"
#include "engine/input/collider.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/render_queue.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "framework/com_util/layers.h"
#include "framework/game_config.h"
#include "framework/player_profile.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/start_game.h"
#include "game/battle/battle_system.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/screens/chapter_win_screens.h"
#include "game/common/com_util/supplies.h"
#include "game/debug/debug_ui.h"
#include "game/debug/player_data_menu.h"
#include "game/defence/defence_seal_locks.h"
#include "game/defence/laboratory_model.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/map_mgr.h"
#include "game/pvp/battle_model.h"
#include "game/tutorial/novice_guide_system.h"
#include "game/weather/weather_model.h"
#include "net/net_mgr.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/confirm_ui_ctrl.h"
#include "ui/ui_mgr.h"

namespace {

constexpr int kSprout = 100101;
/// The opening's section, and its first step that a tap anywhere moves on.
constexpr int kSection = 1, kTapAnywhere = 10040;
constexpr int kAddedGold = 500;
constexpr int kStartGold = 1000;
constexpr int kMossling = 520306;
constexpr int kFirstChapter = 1;
/// The step of the first merge, before which the camp's lower buttons are hidden.
constexpr int kFirstMergeStep = 90010;

Handle<Node> CanvasPart(std::string_view name) {
  const Handle<Node> canvas = Scene::Find("DebugUICanvas");
  return canvas ? canvas->FindDescendant(name) : Handle<Node>();
}

bool IsCanvasOpen() {
  const Handle<Node> content = CanvasPart("content");
  return content && content->ActiveInHierarchy();
}

/// Opens the drop-down and picks that entry, scrolling its list down to it if need be.
void Choose(Player& player, std::string_view dropdown, int entry) {
  player.Tap(dropdown);
  const std::string option = Format("{0}/option{1}", dropdown, entry);
  for (int drags = 0; drags < 8 && !player.CanTap(option); ++drags) {
    const Vec2 middle = player.Locate(Format("{0}/list", dropdown));
    player.Drag(middle, middle + Vec2(0, 90));
  }
  player.Tap(option);
  player.RunFor(300ms);
}

/// Opens the canvas if it is closed, and shows that menu.
void OpenMenu(Player& player, DebugModeEnum mode) {
  if (!IsCanvasOpen()) player.PressKey(Key::Z);
  Choose(player, "modelSelectDropDown", static_cast<int>(mode));
}

int Gold() { return PlayerModel::GameData().Gold(); }

int CountSaved(const TestUser& user, int id) {
  const SavedGame saved = user.Saved();
  const auto& cells = saved.game().camp().griddata().grid();
  return static_cast<int>(
      std::ranges::count_if(cells, [id](const auto& cell) { return std::cmp_equal(cell.second.entity().id(), id); }));
}

std::string Digits(std::string text) {
  std::erase_if(text, [](char c) { return c < '0' || c > '9'; });
  return text;
}

Account WithAnArmy(const Account& account = Account::PastTutorial()) {
  return account.AtLevel(8).WithMonsters(kMossling).With(data::VariableLightning, 50).Edited([](SavedGame& game) {
    game.mutable_defensive()->mutable_battlearray()->add_list()->add_monsterlist()->set_monsterid(kMossling);
  });
}

/// Fingers side by side, from the left of the middle, that slide together and quickly by the same way.
void Swipe(Player& player, int fingers, Vec2 way) {
  const auto place = [](int finger, Vec2 moved) { return Vec2(420 + 120 * finger, 400) + moved; };
  for (int finger = 0; finger < fingers; ++finger) InputFeed::FingerDown(finger, place(finger, Vec2(0)));
  player.Step();
  constexpr int kFrames = 12;
  for (int frame = 1; frame <= kFrames; ++frame) {
    for (int finger = 0; finger < fingers; ++finger) {
      InputFeed::FingerMove(finger, place(finger, way * (static_cast<float>(frame) / kFrames)));
    }
    player.Step();
  }
  for (int finger = 0; finger < fingers; ++finger) InputFeed::FingerUp(finger);
  player.Step(2);
}

/// Where the canvas that draws the node comes in the drawing order; -1 when nothing draws it.
std::ptrdiff_t DrawnAt(Node& node) {
  Handle<Canvas> drawer;
  for (Handle<Node> up(node); up; up = up->Parent()) {
    if (const auto canvas = up->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
      drawer = canvas;
      if (canvas->overrideSorting) break;
    }
  }
  if (!drawer) return -1;
  RenderQueue::Instance().Sort();
  for (std::size_t index = 0; index < RenderQueue::Instance().Size(); ++index) {
    if (RenderQueue::Instance().At(index) == drawer.Get()) return static_cast<std::ptrdiff_t>(index);
  }
  return -1;
}

/// A point in the middle of the screen at which a finger meets only the ground, and so moves the view.
Vec2 OpenGround() {
  const LayerMask pickable = ~Layers::Mask({ComUtil::L_MAP_LAND}) & ScreenGestureTool::MapCamera()->cullingMask;
  for (float y = 250; y <= 500; y += 25) {
    for (float x = 400; x <= 934; x += 25) {
      if (!Physics2D::OverlapPoint(ScreenGestureTool::ScreenToMap({x, y}), pickable)) return {x, y};
    }
  }
  throw std::runtime_error("Objects cover the whole middle of the screen");
}

}  // namespace

TEST(Debug, ThreeFingersSwipedDownOpenTheCanvasAndSwipedUpCloseIt) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    player.RunFor(1s);
    constexpr Vec2 kDown{0, -400}, kUp{0, 400}, kSideways{400, 0};
    Swipe(player, 2, kDown);
    EXPECT_FALSE(IsCanvasOpen()) << "two fingers are not enough";
    Swipe(player, 3, kDown / 8.f);
    EXPECT_FALSE(IsCanvasOpen()) << "too short for a swipe";
    Swipe(player, 3, kSideways);
    EXPECT_FALSE(IsCanvasOpen()) << "only down opens";
    Swipe(player, 3, kDown);
    EXPECT_TRUE(IsCanvasOpen());
    EXPECT_TRUE(player.CanTap("modelSelectDropDown"));
    player.Shot("debug_swiped_open");
    Swipe(player, 3, kSideways);
    EXPECT_TRUE(IsCanvasOpen()) << "only up closes";
    Swipe(player, 3, kUp);
    EXPECT_FALSE(IsCanvasOpen());
    player.Shot("debug_swiped_closed");
    Swipe(player, 4, kDown);
    EXPECT_TRUE(IsCanvasOpen()) << "more fingers than three do as well";
  });
}

TEST(Debug, ZOpensAndClosesTheCanvasAndItsDropDownSwitchesTheEightMenus) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    EXPECT_FALSE(player.CanTap("modelSelectDropDown"));
    player.PressKey(Key::Z);
    EXPECT_TRUE(player.CanTap("modelSelectDropDown"));
    EXPECT_EQ(player.Find("modelSelectDropDown")->GetComponent<Dropdown>()->Options(),
              DebugUI::DebugModeEnumArrNames());
    const std::array<const char*, 8> menus{
        "accountLoginMenus", "playerDataMenus", "guidePanel", "objectManagementMenus",
        "levelMenus",        "combatMenus",     "setMenus",   "otherMenus"};
    for (int mode = 0; mode < std::ssize(menus); ++mode) {
      OpenMenu(player, static_cast<DebugModeEnum>(mode));
      for (int other = 0; other < std::ssize(menus); ++other) {
        EXPECT_EQ(CanvasPart(menus[other])->ActiveInHierarchy(), other == mode) << menus[other];
      }
      player.Shot(Format("debug_menu_{0}", mode));
    }
    player.Tap("hideButton");
    EXPECT_TRUE(player.CanTap("modleChoiceDropdown"));
    player.PressKey(Key::Z);
    EXPECT_FALSE(player.CanTap("modelSelectDropDown"));
    player.PressKey(Key::Z);
    EXPECT_TRUE(player.CanTap("modelSelectDropDown"));
  });
}

/// The canvas lies over the lessons: a tap on it is the canvas's alone, even while a lesson waits for a tap anywhere.
TEST(Debug, ATapOnTheCanvasLeavesTheOpeningLessonWhereItWas) {
  World world;
  world.Play([](Player& player) {
    player.WaitUntil([] { return NoviceGuideSystem::CurrentStep(kSection) == kTapAnywhere; }, 40s);
    player.WaitUntil([&] { return player.CanTap("forwardButton"); }, 40s);
    player.RunFor(500ms);
    player.PressKey(Key::Z);
    player.Tap("modelSelectDropDown");
    player.RunFor(300ms);
    EXPECT_TRUE(player.CanTap("modelSelectDropDown/option1"));
    player.Tap("modelSelectDropDown/option1");
    player.RunFor(300ms);
    EXPECT_TRUE(CanvasPart("playerDataMenus")->ActiveInHierarchy());
    player.Tap("changePlayerDataButton");
    player.RunFor(2s);
    EXPECT_EQ(NoviceGuideSystem::CurrentStep(kSection), kTapAnywhere);
  });
}

TEST(Debug, TheCurrencyListOpensAtItsTopEachTime) {
  World world{Account::PastTutorial()};
  world.Play([&](Player& player) {
    OpenMenu(player, DebugModeEnum::PlayerData);
    player.Tap("playerDataDropDowm");
    const Vec2 gold = player.Locate("playerDataDropDowm/option1");
    player.Tap("playerDataDropDowm/option1");
    Choose(player, "playerDataDropDowm", 11);
    const Handle<Dropdown> list = player.Find("playerDataDropDowm")->GetComponent<Dropdown>();
    EXPECT_EQ(list->SelectedText(), "闪电");
    player.Tap("playerDataDropDowm");
    player.Step(1);
    player.Shot("currency_list_reopened");
    player.Tap(gold);  // where gold stood when the list first opened
    player.RunFor(300ms);
    EXPECT_EQ(list->SelectedText(), "金币");
  });
}

/// The list starts hidden, and only its button shows or hides it. A search or a choice of group fills it, hidden or
/// not; once shown, the list button shows the current group again.
TEST(Debug, ASearchOrAGroupFillsTheListThatItsButtonShows) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    OpenMenu(player, DebugModeEnum::ObjectManagement);
    const auto firstRow = [&] { return player.Find("scrollView/articleDescribe")->GetComponent<Label>()->Text(); };
    EXPECT_FALSE(player.CanTap("scrollView/selectedButton"));
    FillIn(player, "objectManagementMenus/inputField", "Leafhopper");
    player.Tap("searchButton");
    player.RunFor(300ms);
    EXPECT_FALSE(player.CanTap("scrollView/selectedButton")) << "a search does not show the list";
    Choose(player, "typeSelectDropDown", 1);
    EXPECT_FALSE(player.CanTap("scrollView/selectedButton")) << "a group does not show the list";

    player.Tap("addArticleButton");
    player.RunFor(300ms);
    ASSERT_TRUE(player.CanTap("scrollView/selectedButton"));
    EXPECT_NE(firstRow(), "Leafhopper") << "the list button shows the chosen group, not the last search";
    player.Tap("searchButton");
    player.RunFor(300ms);
    player.Shot("debug_object_search_by_name");
    ASSERT_TRUE(player.CanTap("scrollView/selectedButton"));
    EXPECT_EQ(firstRow(), "Leafhopper");
    player.Tap("addArticleButton");
    EXPECT_FALSE(player.CanTap("scrollView/selectedButton")) << "the list button hides the list";
  });
}

TEST(Debug, AddedGoldAndAnObjectFoundBySearchAreStillThereAtTheNextLogin) {
  World world{Account::PastTutorial().With(data::VariableMoney, kStartGold)};
  world.Play([&](Player& player) {
    OpenMenu(player, DebugModeEnum::PlayerData);
    Choose(player, "playerDataDropDowm", 1);
    EXPECT_EQ(player.Find("playerDataDropDowm")->GetComponent<Dropdown>()->SelectedText(), "金币");
    FillIn(player, "changePlayerDataInputField", "x");
    player.Tap("changePlayerDataButton");
    player.RunFor(1s);
    EXPECT_EQ(Gold(), kStartGold);
    FillIn(player, "changePlayerDataInputField", Format("{0}", kAddedGold));
    player.Tap("changePlayerDataButton");
    player.WaitUntil([] { return Gold() == kStartGold + kAddedGold; });
    player.RunFor(2s);
    EXPECT_EQ(Digits(player.Find("goldCount")->GetComponent<Label>()->Text()), Format("{0}", kStartGold + kAddedGold));

    // Taking more than the player holds leaves none, here as on the server.
    Choose(player, "playerDataDropDowm", 2);
    const int diamonds = PlayerModel::GameData().Diamond();
    FillIn(player, "changePlayerDataInputField", Format("{0}", -diamonds - 50));
    player.Tap("changePlayerDataButton");
    player.RunFor(2s);
    EXPECT_EQ(PlayerModel::GameData().Diamond(), 0);
    EXPECT_EQ(world.Me().Saved().game().currencymaterial().diamond(), 0);

    const int sprouts = CountOnMap(kSprout);
    const Point camera = MapMgr::GetPointByWorld(Vec3(ScreenGestureTool::MapCameraPos(), 0));
    const auto sproutsNearCamera = [camera] {
      std::vector<Point> cells;
      for (int x = camera.x - 3; x <= camera.x + 3; ++x) {
        for (int y = camera.y - 3; y <= camera.y + 3; ++y) {
          if (IdAt({x, y}) == kSprout) cells.push_back({x, y});
        }
      }
      return cells;
    };
    const size_t nearBefore = sproutsNearCamera().size();
    OpenMenu(player, DebugModeEnum::ObjectManagement);
    player.Tap("addArticleButton");
    FillIn(player, "objectManagementMenus/inputField", Format("{0}", kSprout));
    player.Tap("searchButton");
    player.RunFor(300ms);
    player.Shot("debug_object_search");
    player.Tap("scrollView/selectedButton");
    player.RunFor(1s);
    EXPECT_EQ(CountOnMap(kSprout), sprouts + 1);
    EXPECT_EQ(sproutsNearCamera().size(), nearBefore + 1);
    player.WaitUntil([&] { return CountSaved(world.Me(), kSprout) == sprouts + 1; });
    player.Shot("debug_object_placed");
  });
  world.Play([&](Player&) {
    EXPECT_EQ(Gold(), kStartGold + kAddedGold);
    EXPECT_EQ(CountOnMap(kSprout), CountSaved(world.Me(), kSprout));
  });
}

/// A sentry post that the object menu puts on the defence map is built: the laboratory offers its research, now and
/// at the next login.
TEST(Debug, APlacedSentryPostOpensItsResearch) {
  const int post = ObjectIdOf(ObjectKind::kSentryPost, 1);
  World world{Account::PastTutorial()};
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    ASSERT_FALSE(LaboratoryModel::CurrentRow(ObjectKind::kSentryPost));
    OpenMenu(player, DebugModeEnum::ObjectManagement);
    player.Tap("addArticleButton");
    FillIn(player, "objectManagementMenus/inputField", Format("{0}", post));
    player.Tap("searchButton");
    player.RunFor(300ms);
    player.Tap("scrollView/selectedButton");
    player.RunFor(1s);
    ASSERT_EQ(CountOnMap(post), 1);
    player.PressKey(Key::Z);
    player.Tap("laboratoryButton");
    player.RunFor(1s);
    player.Shot("debug_sentry_post_research");
    const Handle<Node> note = player.Find("LaboratoryItem_0")->FindDescendant("needBaseCampText");
    EXPECT_FALSE(note->ActiveSelf()) << note->GetComponent<Label>()->Text();
    ASSERT_TRUE(LaboratoryModel::CurrentRow(ObjectKind::kSentryPost));
    EXPECT_EQ(LaboratoryModel::CurrentRow(ObjectKind::kSentryPost)->id, post);
  });
  world.Play([&](Player&) {
    ASSERT_TRUE(LaboratoryModel::CurrentRow(ObjectKind::kSentryPost));
    EXPECT_EQ(LaboratoryModel::CurrentRow(ObjectKind::kSentryPost)->id, post);
  });
}

namespace {

class DebugConnection : public testing::Test {
 protected:
  /// A change that has reached the server once, which has neither applied nor answered it.
  void SpendUnanswered(Player& player, int gold) {
    server.Ignore(cmd::UpdateMaterial);
    ComUtil::ModifySupplies(data::VariableMoney, -gold);
    network::UpdateMaterialEvent event;
    event.mutable_updatematerial()->set_variable(data::VariableMoney);
    event.mutable_updatematerial()->set_count(-gold);
    GameMgr::GameNetMgr().CacheSend(cmd::UpdateMaterial, event);
    player.Step();
  }

  void Test(Player& player, int entry) {
    OpenMenu(player, DebugModeEnum::AccountLogin);
    Choose(player, "internetTest", entry);
    EXPECT_EQ(player.Find("internetTest")->GetComponent<Dropdown>()->Value(), 0);
  }

  World world{Account::PastTutorial().With(data::VariableMoney, kStartGold)};
  TestServer& server = world.Server();
};

TEST_F(DebugConnection, EachOfTheFiveTestsLeadsToItsKindOfReconnection) {
  world.Play([&](Player& player) {
    // Rollback: the unanswered change is dropped, and the server's gold comes back.
    SpendUnanswered(player, 10);
    Test(player, 1);
    EXPECT_EQ(GameMgr::GameNetMgr().DisconnectedType(), DisconnectionType::Test_MaulDisconnectRollback);
    player.Shot("debug_disconnect_rollback");
    Reconnect(player);
    EXPECT_EQ(Gold(), kStartGold);

    // No rollback: the change is resent and kept.
    SpendUnanswered(player, 20);
    Test(player, 2);
    EXPECT_EQ(GameMgr::GameNetMgr().DisconnectedType(), DisconnectionType::Test_MaulDisconnectNoRollback);
    Reconnect(player);
    EXPECT_EQ(Gold(), kStartGold - 20);

    Test(player, 3);
    EXPECT_EQ(GameMgr::GameNetMgr().DisconnectedType(), DisconnectionType::Test_AutoDisconnect);
    // An automatic reconnection asks nothing.
    player.WaitUntil([&] { return IsPlaying() && !player.CanTap("reconnectButton"); });

    // The next two wait for the next frame that goes out, and fire once.
    Test(player, 4);
    player.RunFor(2s);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
    SpendUnanswered(player, 30);
    EXPECT_EQ(GameMgr::GameNetMgr().DisconnectedType(), DisconnectionType::Test_NextStepManualDisconnected);
    Reconnect(player);
    EXPECT_EQ(Gold(), kStartGold - 50);
    EXPECT_FALSE(GameMgr::GameNetMgr().nextStepManualDisconnect);

    Test(player, 5);
    SpendUnanswered(player, 40);
    EXPECT_EQ(GameMgr::GameNetMgr().DisconnectedType(), DisconnectionType::Test_NextStepAutoDisconnected);
    player.WaitUntil([&] { return IsPlaying() && !player.CanTap("reconnectButton"); });
    player.WaitUntil([] { return GameMgr::GameNetMgr().IsConnected(); });
    player.RunFor(1s);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
    EXPECT_EQ(Gold(), kStartGold - 90);
  });
  EXPECT_EQ(world.Me().Saved().game().currencymaterial().money(), kStartGold - 90);
}

}  // namespace

TEST(Debug, LoggingInByUserIdEntersThatPlayersGame) {
  World world;
  const TestUser other = world.Server().AddUser(Account::PastTutorial().Named("Ada").With(data::VariableMoney, 4321));
  world.Launch([&](Player& player) {
    WaitForStep(player, LaunchProgress::RegisterAccount);
    player.RunFor(1s);
    OpenMenu(player, DebugModeEnum::AccountLogin);
    EXPECT_TRUE(player.CanTap("loginButton"));
    player.Tap("loginButton");
    EXPECT_TRUE(IsShown("账号不能为空"));
    player.RunFor(3s);
    FillIn(player, "accountLoginMenus/accountInput", "12a");
    player.Tap("loginButton");
    EXPECT_TRUE(IsShown("需要输入正确的账号"));
    player.RunFor(3s);

    player.ExpectError("Debug请求token出现异常");
    FillIn(player, "accountLoginMenus/accountInput", "99999");
    player.Tap("loginButton");
    player.WaitUntil([] { return UIMgr::IsOpen<CommonDialog_1ButtonUICtrl>(); });
    player.Shot("debug_login_refused");
    UIMgr::HideUI<CommonDialog_1ButtonUICtrl>();

    FillIn(player, "accountLoginMenus/accountInput", Format("{0}", other.Id()));
    player.Shot("debug_login");
    player.Tap("loginButton");
    player.WaitUntil(IsPlaying);
    EXPECT_EQ(PlayerModel::AccountData().userId, other.Id());
    EXPECT_EQ(PlayerModel::AccountData().nickName, "Ada");
    EXPECT_EQ(Gold(), 4321);
    EXPECT_FALSE(CanvasPart("loginRow")->ActiveSelf());
  });
  world.Play([&](Player&) { EXPECT_EQ(PlayerModel::AccountData().userId, other.Id()); });
}

/// The canvas lies in front of the dialogs of its layer, but the question that it asks lies in front of it, where it
/// can be answered without closing the canvas first.
TEST(Debug, ClearingTheAccountAsksInFrontOfTheCanvasAndForgetsTheAccount) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    OpenMenu(player, DebugModeEnum::AccountLogin);
    player.Tap("clearAccountButton");
    player.WaitUntil([&] { return player.CanTap("ConfirmUI/cacnelButton") && player.CanTap("ConfirmUI/okButton"); });
    player.RunFor(500ms);  // for the picture: the question has popped in
    player.Shot("debug_clear_account");
    EXPECT_TRUE(IsCanvasOpen());
    player.Tap("ConfirmUI/cacnelButton");
    player.WaitUntil([] { return !UIMgr::IsOpen<ConfirmUICtrl>(); });
    EXPECT_NE(PlayerProfile::LoadAccountData().userId, 0) << "a cancel keeps the account";
    EXPECT_TRUE(player.CanTap("clearAccountButton"));

    player.Tap("clearAccountButton");
    player.Tap("ConfirmUI/okButton");
    player.WaitUntil(Application::RestartRequested);
    EXPECT_EQ(PlayerProfile::LoadAccountData().userId, 0);
  });
}

TEST(Debug, EachBuildTypeCarriesTheCanvasAndTheServerChoicesItShould) {
  using enum ProjectSuffixType;
  const struct {
    ProjectSuffixType type;
    bool canvas, serverChoices, networkTest;
  } builds[] = {
      {dev, true, true, true},    {testflight, true, true, true},   {release, false, false, false},
      {video, true, false, true}, {experience, true, false, false},
  };
  for (const auto& [type, canvas, serverChoices, networkTest] : builds) {
    SCOPED_TRACE(Format("build type {0}", static_cast<int>(type)));
    World world;
    world.PlayWithoutGame([&](Player& player) {
      GameConfig::Override(GameConfigData{.projectSuffixType = static_cast<int>(type)});
      StartGame({world.Server().Address()});
      player.RunFor(3s);
      EXPECT_EQ(static_cast<bool>(Scene::Find("DebugUICanvas")), canvas);
      if (!canvas) {
        player.PressKey(Key::Z);
        EXPECT_FALSE(Scene::Find("DebugUICanvas"));
        return;
      }
      OpenMenu(player, DebugModeEnum::AccountLogin);
      EXPECT_EQ(CanvasPart("gameServer")->ActiveInHierarchy(), serverChoices);
      EXPECT_EQ(CanvasPart("resourceServer")->ActiveInHierarchy(), serverChoices);
      EXPECT_EQ(CanvasPart("internetTest")->ActiveInHierarchy(), networkTest);
    });
  }
}

TEST(Debug, TheMenusSkipTheTutorialEnterAndWinAChapterAttackAPlayerAndStartAWeather) {
  World world{WithAnArmy(Account::New())};
  const TestUser defender = world.Server().AddUser(Account::PastTutorial().AtLevel(8).Named("Bo"));
  world.Play([&](Player& player) {
    OpenMenu(player, DebugModeEnum::Guide);
    player.Tap("skipGuideButtton");
    player.RunFor(1s);
    for (const auto& section : NoviceGuideSystem::Sections()) {
      EXPECT_TRUE(NoviceGuideSystem::IsCompleted(section->section)) << section->section;
    }
    // A new player starts on the defence map, whose menus the skip brings back.
    EXPECT_EQ(GameMgr::GetGameState(), GameState::FightDefMap);
    EXPECT_TRUE(player.CanTap("DefensiveSceneUI/chapterButton"));
    player.Shot("debug_tutorial_skipped");
    player.PressKey(Key::Z);
    GoToBaseCamp(player);

    OpenMenu(player, DebugModeEnum::Other);
    Choose(player, "weatherChangeDropDown", 1);
    player.Tap("weatherChangeButton");
    player.RunFor(2s);
    EXPECT_EQ(WeatherModel::Weather(), WeatherEnum::RainyDay);
    EXPECT_THAT(player.Find("weatherTimeText")->GetComponent<Label>()->Text(), testing::HasSubstr("RainyDay"));
    player.Shot("debug_weather");

    OpenMenu(player, DebugModeEnum::Level);
    FillIn(player, "chapterInput", "one");
    player.Tap("enterButton");
    EXPECT_TRUE(IsShown("格式错误,只能输入数字"));
    FillIn(player, "chapterInput", Format("{0}", kFirstChapter));
    player.Tap("enterButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::ChapterScene && !MapMgr::loadingMap; });
    player.RunFor(2s);
    OpenMenu(player, DebugModeEnum::Level);
    player.Tap("winButton");
    player.WaitUntil([] { return UIMgr::IsOpen<ChapterSettlementUICtrl>(); });
    player.Shot("debug_chapter_won");
    player.Kill();
  });
  EXPECT_EQ(world.Me().Saved().game().camp().weather().curtype(), data::WeatherTypeRainy);
  world.Play([&](Player& player) {
    OpenMenu(player, DebugModeEnum::Combat);
    FillIn(player, "userIdInput", Format("{0}", defender.Id()));
    player.Tap("attackButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightingScene && !MapMgr::loadingMap; }, 120s);
    EXPECT_EQ(BattleModel::CurrentMatchData().player.userid(), static_cast<uint32_t>(defender.Id()));
    EXPECT_EQ(world.Server().Received<network::OrientationMatchEvent>(cmd::OrientationMatch).size(), 1u);
    player.RunFor(2s);
    player.Shot("debug_attack");
  });
}

/// Skipped in the base camp before the first merge, the tutorial gives back the camp's lower buttons at once.
TEST(Debug, SkippingTheTutorialInTheCampShowsItsLowerButtons) {
  World world{Account::PastTutorial().Edited([](SavedGame& game) {
    for (auto& section : *game.mutable_game()->mutable_tutorial()->mutable_data()) {
      if (section.id() == NoviceGuideSection::SyntheticWorldTreeSeed) section.set_progress(kFirstMergeStep);
    }
  })};
  world.Play([](Player& player) {
    if (GameMgr::GetGameState() != GameState::MainScene) GoToBaseCamp(player);
    player.RunFor(1s);
    ASSERT_FALSE(NoviceGuideSystem::IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed));
    EXPECT_FALSE(player.CanTap("defensiveEntranceButton"));
    OpenMenu(player, DebugModeEnum::Guide);
    player.Tap("skipGuideButtton");
    player.PressKey(Key::Z);
    player.RunFor(1s);
    player.Shot("debug_tutorial_skipped_in_camp");
    EXPECT_TRUE(player.CanTap("defensiveEntranceButton"));
    EXPECT_TRUE(player.CanTap("shopButton"));
  });
}

/// Skipped during the opening raid, which frames the view itself, the defence map gets the camera that a finished raid
/// leaves: a pan moves the view over the land rather than snapping it out to sea.
TEST(Debug, SkippingTheTutorialDuringTheOpeningRaidLeavesTheDefenceMapsViewOnItsLand) {
  World world;
  world.Play([](Player& player) {
    player.WaitUntil([] { return NoviceGuideSystem::CurrentStep(kSection) == kTapAnywhere; }, 40s);
    OpenMenu(player, DebugModeEnum::Guide);
    player.Tap("skipGuideButtton");
    player.PressKey(Key::Z);
    player.RunFor(1s);
    player.WaitUntil([] { return !ScreenGestureTool::IsCameraMoving(); });
    EXPECT_EQ(ScreenGestureTool::ViewRange(), MapMgr::CheckMapSizeBySeallock());

    const Vec2 ground = OpenGround();
    const Vec2 before = ScreenGestureTool::MapCameraPos();
    player.Drag(ground, ground + Vec2(-150, 80));
    player.RunFor(1s);
    player.Shot("debug_tutorial_skipped_in_the_raid_panned");
    const Vec2 after = ScreenGestureTool::MapCameraPos();
    EXPECT_GT(after.x, before.x) << "the view follows the finger";
    EXPECT_LT(glm::distance(after, before), 10) << "and keeps to the land";
    EXPECT_TRUE(ScreenGestureTool::ViewRange().Contains(after)) << after.x << ", " << after.y;
  });
}

/// The canvas comes and goes over the game's own screens: a toast shown afterwards still lies over an open window.
TEST(Debug, AToastAfterTheCanvasHasBeenOpenedAndClosedLiesOverTheOpenWindow) {
  constexpr char kNoArmy[] =
      "Put monsters into an army first: Chapters, Raids, Armies (the Raids open once the first five battles are won).";
  World world{Account::PastTutorial().AtLevel(5).WithMonsters(kMossling).Edited([](SavedGame& game) {
    for (int id = 1001; id <= 1005; ++id) (*game.mutable_level()->mutable_fight()->mutable_levelmap())[id].set_star(2);
  })};
  world.Play([&](Player& player) {
    OpenMenu(player, DebugModeEnum::PlayerData);
    player.PressKey(Key::Z);
    player.RunFor(500ms);
    player.WaitUntil([&] { return player.CanTap("chapterButton"); });
    player.RunFor(500ms);
    player.Tap("chapterButton");
    player.WaitUntil([&] { return player.CanTap("matchButton"); });
    player.RunFor(1s);
    OpenMenu(player, DebugModeEnum::Combat);
    player.PressKey(Key::Z);
    player.RunFor(500ms);
    player.Tap("matchButton");
    player.RunFor(300ms);
    player.Shot("debug_closed_toast_over_window");
    Handle<Label> toast;
    for (const Handle<Node>& root : Scene::Roots()) {
      for (const Handle<Label>& label : root->GetComponentsInChildren<Label>()) {
        if (label->IsRunning() && label->Text() == kNoArmy) toast = label;
      }
    }
    ASSERT_TRUE(toast);
    const Handle<UIBase> window = UIMgr::CurrentUI();
    ASSERT_TRUE(window);
    EXPECT_GT(DrawnAt(toast->GetNode()), DrawnAt(window->GetNode())) << window->Name();
  });
}
