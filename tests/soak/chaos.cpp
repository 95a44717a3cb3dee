#include "soak/chaos.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "base/clock.h"
#include "base/strings.h"
#include "engine/canvas/button.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/battle/presentation/reports.h"
#include "game/chapters/attack_ui_ctrl.h"
#include "game/map/loading/map_grid.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_queries.h"
#include "game/map/manager/map_registries.h"
#include "game/map/merge/merge_hints.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tasks/base_camp_task_ui_ctrl.h"
#include "net/net_mgr.h"
#include "net/outbox_files.h"
#include "platform/device.h"
#include "platform/folders.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_base.h"
#include "ui/ui_mgr.h"

namespace {

constexpr Point kLow{8, 8};
constexpr Point kHigh{14, 13};
/// Where an army lands on the opponents' maps.
constexpr Point kLanding{18, 25};
constexpr Point kFarSide{31, 27};
constexpr auto kPatience = 200s;
/// A battle in which no card was played lasts its whole time, after the whole reconnoitre.
constexpr auto kLongestBattle = 300s;
constexpr int kFramesPerSecond = 60;
/// A death comes within this many seconds of play, or not at all.
constexpr int kLongestLife = 60;

/// Buttons that log out, repair, switch accounts or leave the game drop state by design; a soak plays past them.
constexpr std::array kUntouchable = {"logout",     "repair",       "switchbutton", "debug",   "language",
                                     "exitbutton", "exchangecode", "contactus",    "comment", "feedback"};
/// Buttons that lead back.
constexpr std::array kWaysBack = {"close", "return", "back", "cancel", "cacnel", "confirm", "okbutton", "later"};
/// The battle's path finding reports this when an attacker has no way to its target.
constexpr std::string_view kNoPath = "路径与目标圆没有交点";
/// Both texts with which a harvest's count and the end of its recharge, loaded from the server and from the local row,
/// are made to agree.
constexpr std::string_view kRepairedHarvest = "采集相关：本地";

/// A device that has never held a camp, whose harvests come without the rows of their recharges.
bool IsNewDevice() { return Files::ListTree(Folders::Data() / "DB", "*_Map.db").empty(); }

/// The report of a harvest, of the refill of its count, or of a move that carries a harvest to another cell: those
/// whose local row the frame writes after the outbox file, so that a death in the middle of the file leaves the row
/// ahead of the server. A torn move leaves the end of the recharge in the row of the new cell, and the server the
/// harvest on the cell that it left, whose row the move has emptied.
bool IsHarvestReport(const std::string& fileBytes) {
  const OutboxMessage message = OutboxMessage::FromBytes(fileBytes);
  if (message.command == static_cast<int>(cmd::MonsterCollect)) return true;
  network::MoveObjectEvent move;
  if (message.command == static_cast<int>(cmd::MoveObject) && move.ParseFromString(message.body)) {
    return std::ranges::any_of(move.movelist(), [](const network::MoveObject& moved) {
      return static_cast<bool>(TableDataMgr::TryGetSingleHarvestEventTableData(static_cast<int>(moved.before().id())));
    });
  }
  network::UpdateObjectPartDataEvent refill;
  return message.command == static_cast<int>(cmd::UpdateObjectPartData) && refill.ParseFromString(message.body) &&
         refill.type() == network::UpdateObjectPartTypeCollect;
}

Files::Path OutboxFolder(int userId) {
  return Folders::Data() / "Cache" / std::to_string(userId) / std::string(NetMgr::Name_GameNetMgr);
}

bool NameHasAny(std::string_view name, std::span<const char* const> parts) {
  const std::string lower = Strings::ToLower(name);
  return std::ranges::any_of(parts, [&](const char* part) { return lower.find(part) != std::string::npos; });
}

void CollectButtons(Node& node, std::vector<Handle<Node>>& found) {
  if (!node.ActiveInHierarchy()) return;
  if (const auto button = node.GetComponent<Button>(); button && button->IsUsable()) found.emplace_back(node);
  for (const auto& child : node.OwnedChildren()) CollectButtons(*child, found);
}

/// A finger lands where the button is now, though a list that still scrolls may take it away.
void TapWhereItIs(Player& player, Node& button) {
  const Handle<RectTransform> rect = button.GetComponent<RectTransform>();
  rect ? player.Tap(rect->ScreenRect().Center()) : player.Tap(button);
}

bool AllAtRest() {
  for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
    if (object->IsPurified() && !object->Data()->IsEgg() && !object->IsCanBeSelected()) return false;
  }
  return true;
}

bool IsQuiet() {
  if (!IsPlaying() || GameMgr::GetGameState() != GameState::MainScene || !GameMgr::GameNetMgr().IsConnected())
    return false;
  const int userId = PlayerModel::AccountData().userId;
  return !GameMgr::GameNetMgr().HaveNoReplaiedMessage() && Files::List(OutboxFolder(userId), "Sended_*.dat").empty() &&
         AllAtRest();
}

/// Where client and server differ, one line each.
std::vector<std::string> Differences(const SavedGame& saved, bool withExperience) {
  std::vector<std::string> found;
  const auto compare = [&](const std::string& what, int ours, int theirs) {
    if (ours != theirs) found.push_back(Format("{0}: the client has {1}, the server {2}", what, ours, theirs));
  };
  for (const auto& [key, stored] : saved.game().camp().griddata().grid()) {
    const Point point(stored.coordinate().x(), stored.coordinate().y());
    const Ref<MapGrid> cell = MapMgr::GetMapGrid(point);
    if (!cell) {
      found.push_back("the client has no cell " + point.ToString());
      continue;
    }
    const bool isAnchor = cell->entity && cell->entity->StaticPos() == point;
    compare("the object on " + point.ToString(), isAnchor ? cell->entity->Data()->Id() : 0,
            static_cast<int>(stored.entity().id()));
    compare("the state of " + point.ToString(), static_cast<int>(cell->State()), stored.state());
    compare("the lock on " + point.ToString(), cell->data->sealLock ? cell->data->sealLock->Id() : 0,
            static_cast<int>(stored.lockid()));
  }
  std::map<int, int> ours;
  std::map<int, int> theirs;
  for (const Loan<MapObject>& monster : ObjectsOf(MapMgr::GetAllMonster())) ++ours[monster->Data()->Id()];
  for (const auto& [id, kind] : saved.game().monster().list()) theirs[static_cast<int>(id)] = kind.list_size();
  for (const auto& [id, count] : ours) compare(Format("creatures {0}", id), count, theirs[id]);
  for (const auto& [id, count] : theirs) compare(Format("creatures {0}", id), ours[id], count);
  const auto& currencies = saved.game().currencymaterial();
  compare("gold", PlayerModel::GameData().Gold(), static_cast<int>(currencies.money()));
  compare("diamonds", PlayerModel::GameData().Diamond(), currencies.diamond());
  if (withExperience) compare("experience", PlayerModel::GameData().Exp(), static_cast<int>(currencies.exp()));
  return found;
}

bool InCamp() { return IsPlaying() && GameMgr::GetGameState() == GameState::MainScene; }

/// Somewhere on the screen, away from its edges where the HUD sits.
Vec2 AnyPlace(std::mt19937& dice) {
  constexpr int kMargin = 120;
  return {kMargin + static_cast<int>(dice() % (1334 - 2 * kMargin)),
          kMargin + static_cast<int>(dice() % (750 - 2 * kMargin))};
}

int CountNodes(const Node& node) {
  int count = 1;
  for (const auto& child : node.OwnedChildren()) count += CountNodes(*child);
  return count;
}

int NodeCount() {
  int count = 0;
  for (const Handle<Node>& root : Scene::Roots()) count += CountNodes(*root);
  return count;
}

int ObjectCount(const SavedGame& saved) {
  int count = 0;
  for (const auto& [key, cell] : saved.game().camp().griddata().grid()) count += cell.entity().id() != 0;
  for (const auto& [id, kind] : saved.game().monster().list()) count += kind.list_size();
  return count;
}

int ResidentMegabytes() {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages >> pages;
  constexpr long kBytesPerMegabyte = 1 << 20;
  return static_cast<int>(pages * ::sysconf(_SC_PAGESIZE) / kBytesPerMegabyte);
}

/// Ends this run as failed.
[[noreturn]] void Stop(const std::string& why) {
  [&] { GTEST_FAIL() << why; }();
  throw testing::AssertionException({testing::TestPartResult::kFatalFailure, __FILE__, __LINE__, why.c_str()});
}

}  // namespace

Chaos::Chaos(Player& player, TestServer& server, Ledger& ledger, const Plan& plan)
    : player_(player), server_(server), ledger_(ledger), plan_(plan), dice_(plan.seed) {
  if (!plan_.calm && Chance(75)) {
    deathFrame_ = 1 + Roll(kLongestLife * kFramesPerSecond);
    tearOnDeath_ = Chance(50);
  }
  player_.AllowError(std::string(kNoPath));
  // A death while the outbox wrote a harvest's report or its refill tears the report, yet keeps the local row that the
  // frame wrote after it, which a real death in the middle of the write would not have reached: the first load of the
  // camp repairs the two. After any other death row and report agree. A new device loads its camp with no rows at all.
  // A visited camp comes without them too, which is no fault and tells of none.
  repairsAtLoad_ = std::exchange(ledger_.Counts().toreHarvest, false) || IsNewDevice();
  player_.AllowErrorWhile(std::string(kRepairedHarvest), [this] {
    // The line comes in the frame in which the camp loads, which is reported once that frame is over.
    const bool repairs = repairsAtLoad_ && (campLoadedFrame_ < 0 || frame_ <= campLoadedFrame_ + 1);
    repairedAtLoad_ = repairedAtLoad_ || repairs;
    return repairs;
  });
  loadListener_ = MapMgr::OnMapLoadFinish.Add([this] {
    if (campLoadedFrame_ < 0 && GameMgr::GetGameState() == GameState::MainScene) campLoadedFrame_ = frame_;
  });
  frameListener_ = Scene::onLayout.Add([this] { OnFrame(); });
}

Chaos::~Chaos() {
  Scene::onLayout.Remove(frameListener_);
  MapMgr::OnMapLoadFinish.Remove(loadListener_);
}

void Chaos::Play() {
  {
    const testing::ScopedTrace start(__FILE__, __LINE__, Format("run {0}, before its first step", plan_.run));
    EnterGame(player_);
    if (plan_.calm) {
      player_.WaitUntil(IsQuiet, kPatience);
      NoteHealth();
      CheckAgreement();
      CheckTakesInput();
      return;
    }
    NoteHealth();
  }
  static constexpr std::array<Choice, 11> kActions{{{20, &Chaos::TapCell, "tap a cell"},
                                                    {20, &Chaos::DragAbout, "drag about"},
                                                    {15, &Chaos::Merge, "merge"},
                                                    {6, &Chaos::Sell, "sell"},
                                                    {6, &Chaos::Rest, "rest"},
                                                    {14, &Chaos::TapButton, "tap a button"},
                                                    {8, &Chaos::CloseScreens, "close screens"},
                                                    {3, &Chaos::SwitchMap, "switch maps"},
                                                    {2, &Chaos::Battle, "battle"},
                                                    {3, &Chaos::Pause, "pause"},
                                                    {3, &Chaos::JumpAhead, "jump ahead"}}};
  /// While the connection is silently dead, only what needs no answer: the first few.
  constexpr size_t kWithoutAnswers = 5;
  const auto weights = [&](size_t count) {
    int total = 0;
    for (size_t i = 0; i < count; ++i) total += kActions[i].weight;
    return total;
  };
  for (int done = 0; done < plan_.actions; ++done) {
    const size_t choices = losing_ ? kWithoutAnswers : kActions.size();
    int roll = Roll(weights(choices));
    const auto picked = std::find_if(kActions.begin(), kActions.begin() + choices,
                                     [&](const Choice& entry) { return (roll -= entry.weight) < 0; });
    // Every failure in the step names it, so that a replay of the seed can stop there.
    const testing::ScopedTrace step(
        __FILE__, __LINE__, Format("run {0}, step {1}: {2}", plan_.run, ledger_.Counts().actions + 1, picked->name));
    Trace(picked->name);
    (this->*picked->action)();
    ++ledger_.Counts().actions;
    ComeBack();
    MaybeBreak();
    if (Chance(30)) {
      player_.RunFor(3s);
      if (IsQuiet()) CheckAgreement();
    }
  }
  const testing::ScopedTrace end(__FILE__, __LINE__, Format("run {0}, after its last step", plan_.run));
  Trace("end");
  CheckTakesInput();
}

Point Chaos::AnyCell() { return {kLow.x + Roll(kHigh.x - kLow.x + 1), kLow.y + Roll(kHigh.y - kLow.y + 1)}; }

void Chaos::TapCell() {
  if (!InCamp()) return player_.Tap(AnyPlace(dice_));
  BringIntoView(player_, kLow, kHigh);
  player_.Tap(ScreenPointOf(AnyCell()));
  player_.Step(Roll(20));
}

void Chaos::DragAbout() {
  const bool inCamp = InCamp();
  if (inCamp) BringIntoView(player_, kLow, kHigh);
  const auto place = [&]() -> Vec2 { return inCamp ? ScreenPointOf(AnyCell()) : AnyPlace(dice_); };
  player_.Press(place());
  player_.MoveTo(place(), 80ms);
  player_.MoveTo(place(), 80ms);
  player_.Step(Roll(3));
  player_.Release();
  player_.Step(Roll(20));
}

void Chaos::Merge() {
  if (!InCamp()) return DragAbout();
  BringIntoView(player_, kLow, kHigh);
  const auto hint = MapMgr::FindCanMergeMapObject(0);
  if (!hint) return DragAbout();
  player_.Press(ScreenPointOf(hint->from));
  player_.MoveTo(ScreenPointOf(hint->to), 150ms);
  player_.Step();
  player_.Release();
  player_.RunFor(1s);
}

void Chaos::Sell() {
  if (!InCamp()) return TapCell();
  BringIntoView(player_, kLow, kHigh);
  player_.Tap(ScreenPointOf(AnyCell()));
  player_.RunFor(500ms);
  if (!player_.CanTap("sellButton")) return;
  player_.Tap("sellButton");
  player_.RunFor(1s);
  if (player_.CanTap("ConfirmUI/okButton")) player_.Tap("ConfirmUI/okButton");
  player_.RunFor(700ms);
}

void Chaos::TapButton() {
  std::vector<Handle<Node>> buttons;
  for (const Handle<Node>& root : Scene::Roots()) CollectButtons(*root, buttons);
  std::erase_if(buttons, [&](const Handle<Node>& node) {
    return NameHasAny(node->Name(), kUntouchable) || !player_.CanTap(*node);
  });
  if (buttons.empty()) return Rest();
  TapWhereItIs(player_, *buttons[Roll(static_cast<int>(buttons.size()))]);
  player_.RunFor(Player::Seconds(0.3 + Roll(20) / 10.0));
}

void Chaos::CloseScreens() {
  std::vector<Handle<Node>> buttons;
  for (const Handle<Node>& root : Scene::Roots()) CollectButtons(*root, buttons);
  std::erase_if(buttons, [&](const Handle<Node>& node) {
    return !NameHasAny(node->Name(), kWaysBack) || NameHasAny(node->Name(), kUntouchable) || !player_.CanTap(*node);
  });
  if (buttons.empty()) return Rest();
  TapWhereItIs(player_, *buttons[Roll(static_cast<int>(buttons.size()))]);
  player_.RunFor(700ms);
}

void Chaos::SwitchMap() {
  if (!IsPlaying()) return Rest();
  // While the clouds of a change that a button began still move, the entrances do nothing.
  player_.WaitUntil([] { return !MapLoadBase::LoadAnimation()->IsRunning(); });
  if (GameMgr::GetGameState() == GameState::MainScene && player_.CanTap("defensiveEntranceButton")) {
    return GoToDefenceMap(player_);
  }
  if (GameMgr::GetGameState() == GameState::FightDefMap && player_.CanTap("baseCampEntranceButton")) {
    return GoToBaseCamp(player_);
  }
  CloseScreens();
}

void Chaos::Battle() {
  if (!InCamp() || MapMgr::GetAllMonster().empty()) return SwitchMap();
  // As the attack menu offers it once the guide's chapters are behind the player.
  UIMgr::ShowUI<AttackUICtrl>(AttackUIType::PVP);
  player_.RunFor(1s);
  if (!player_.CanTap("matchButton")) return CloseScreens();
  player_.Tap("matchButton");
  player_.RunFor(1s);
  if (player_.CanTap("ConfirmUI/okButton")) player_.Tap("ConfirmUI/okButton");
  player_.RunFor(2s);
  if (GameMgr::GetGameState() != GameState::FightingScene) return CloseScreens();
  const auto reached = [](BattleProgress progress) {
    return [=] { return BattleSystem::CurrentProgress() == progress && !MapMgr::loadingMap; };
  };
  // A lost connection halts a battle wherever it stands; the actions that follow bring the client back.
  const auto lost = [] { return GameMgr::LaunchType() != LaunchTypeEnum::None; };
  player_.WaitUntil([&] { return reached(BattleProgress::Reconnoiter)() || lost(); }, kPatience);
  if (lost()) return;
  BringIntoView(player_, kLanding, kFarSide);
  for (const char* card : {"matchPanel/card0/masterButton", "matchPanel/card1/masterButton"}) {
    if (player_.CanTap(card)) player_.Drag(player_.Locate(card), ScreenPointOf(kLanding));
  }
  // A battle in which nothing was deployed ends without a settlement: the game leaves the scene on its own.
  const auto settled = reached(BattleProgress::Completed);
  player_.WaitUntil([&] { return settled() || lost() || GameMgr::GetGameState() != GameState::FightingScene; },
                    kLongestBattle);
  ++ledger_.Counts().battles;
  if (!settled()) return;
  // The journeys' watch has held it to the server's judgement.
  if (BattleSystem::FightResponse()) ++ledger_.Counts().judged;
  const auto confirmable = [&] { return player_.CanTap("normalSettlement/confirmButton"); };
  player_.WaitUntil([&] { return confirmable() || lost(); });
  player_.RunFor(1s);
  if (!confirmable()) return;
  player_.Tap("normalSettlement/confirmButton");
  player_.WaitUntil([&] { return InCamp() || lost(); }, kPatience);
}

void Chaos::Pause() { player_.LeaveFor(Player::Seconds(1 + Roll(200))); }

void Chaos::JumpAhead() { player_.Skip(Player::Seconds(10 + Roll(1800))); }

void Chaos::Rest() { player_.RunFor(Player::Seconds(0.3 + Roll(40) / 10.0)); }

void Chaos::MaybeBreak() {
  if (!IsPlaying()) return;
  const int roll = Roll(100);
  if (roll < 3) return Cut();
  if (roll < 5) return ChangeNetwork();
  if (roll < 10) {
    server_.Withhold(Chance(70) ? TestServer::kOutboxMessages : TestServer::kEveryCommand, 1 + Roll(4));
    withholding_ = true;
  } else if (roll < 15) {
    // The connection dies without a word: nothing more that is sent arrives.
    server_.Ignore(TestServer::kEveryCommand, TestServer::kAlways);
    losing_ = true;
  }
}

void Chaos::ComeBack() {
  if (!withholding_ && !losing_) return;
  // Both of these end the faults.
  if (losing_ || Chance(50) || GameMgr::GameNetMgr().HaveNoReplaiedMessage())
    return Chance(70) ? Cut() : ChangeNetwork();
  withholding_ = false;
  server_.Release();
}

void Chaos::Cut() {
  ++ledger_.Counts().cuts;
  withholding_ = losing_ = false;
  server_.DropGameSocket();
  server_.Release();
  AwaitReturn();
}

void Chaos::ChangeNetwork() {
  ++ledger_.Counts().cuts;
  // A connection that has lost a message delivers nothing after it, so it ends before the loss is lifted.
  if (losing_) server_.DropGameSocket();
  withholding_ = losing_ = false;
  server_.Release();
  onCarrierData_ = !onCarrierData_;
  Device::Facts().reachability =
      onCarrierData_ ? NetworkReachability::CarrierData : NetworkReachability::LocalAreaNetwork;
  AwaitReturn();
}

void Chaos::AwaitReturn() {
  // The client may have been on its way back already, after a loss of its own such as a long pause, so that the cut
  // found no connection: it then comes back by itself.
  player_.WaitUntil([] { return !IsPlaying(); });
  player_.WaitUntil([&] { return IsPlaying() || player_.CanTap("reconnectButton"); }, kPatience);
  if (!IsPlaying()) Reconnect(player_);
}

void Chaos::OnFrame() {
  ++frame_;
  switch (GameMgr::LaunchType()) {
    case LaunchTypeEnum::AutoReconnection:
      experienceMayDiffer_ = true;
      break;
    case LaunchTypeEnum::NormalLogin:
    case LaunchTypeEnum::ManualReconnection:
      experienceMayDiffer_ = false;
      break;
    default:
      break;
  }
  newFiles_.clear();
  if (const int userId = PlayerModel::AccountData().userId; userId != 0) {
    for (const Files::Path& path : Files::List(OutboxFolder(userId), "Sended_*.dat")) {
      const std::optional<std::string> bytes = Files::TryRead(path);
      if (!bytes) continue;
      int flow = 0;
      try {
        flow = OutboxMessage::FromBytes(*bytes).flow;
      } catch (const std::exception&) {
        continue;  // what an earlier death left; the login deletes it
      }
      if (std::exchange(seenFiles_[flow], *bytes) == *bytes) continue;
      ledger_.Note(userId, *bytes);
      newFiles_.insert(flow);
    }
  }
  // A death in mid-write waits for the next frame that writes the outbox.
  if (deathFrame_ >= 0 && frame_ >= deathFrame_ && (!tearOnDeath_ || !newFiles_.empty())) Die();
}

void Chaos::Die() {
  ++ledger_.Counts().kills;
  ledger_.Counts().died = true;
  ledger_.Counts().toreHarvest = repairedAtLoad_;
  if (tearOnDeath_) {
    // As if the process had died while it wrote the draft that would have become the file.
    const int userId = PlayerModel::AccountData().userId;
    const int flow = *newFiles_.rbegin();
    const std::string& bytes = seenFiles_.at(flow);
    ledger_.Counts().toreHarvest = ledger_.Counts().toreHarvest || IsHarvestReport(bytes);
    Files::Delete(OutboxFolder(userId) / Format("Sended_{0:D8}.dat", flow));
    std::ofstream(OutboxFolder(userId) / ".draft-torn", std::ios::binary)
        << bytes.substr(0, Roll(static_cast<int>(bytes.size())));
    ledger_.Tear(userId, flow);
  }
  player_.Kill();
}

void Chaos::NoteHealth() {
  constexpr int kMostFrames = 5 * kFramesPerSecond;
  for (int frame = 0; frame < kMostFrames && !IsQuiet(); ++frame) player_.Step();
  if (!IsQuiet()) return;
  const SavedGame saved = TestUser(server_, PlayerModel::AccountData().userId).Saved();
  ledger_.NoteHealth({NodeCount(), ResidentMegabytes(), ObjectCount(saved)});
}

void Chaos::CheckAgreement() {
  ++ledger_.Counts().comparisons;
  const SavedGame saved = TestUser(server_, PlayerModel::AccountData().userId).Saved();
  const std::vector<std::string> differences = Differences(saved, !experienceMayDiffer_);
  if (differences.empty()) return;
  constexpr size_t kShown = 12;
  Stop(Format("Client and server disagree at rest:\n{0}",
              Strings::Join({differences.begin(), differences.begin() + std::min(kShown, differences.size())}, "\n")));
}

void Chaos::Trace(const char* what) const {
  const char* file = std::getenv("VUZI_SOAK_TRACE");
  if (!file || !*file) return;
  Files::Append(file, Format("run {0} step {1} frame {2} clock {3}: {4}\n", plan_.run, ledger_.Counts().actions + 1,
                             frame_, Clock::UnixMs(), what));
}

void Chaos::CheckTakesInput() {
  player_.WaitUntil([&] { return IsPlaying() || player_.CanTap("reconnectButton"); }, kPatience);
  if (!IsPlaying()) Reconnect(player_);
  if (GameMgr::GetGameState() != GameState::MainScene) return;
  // A screen that waited for its turn, such as news of an unlock that a creature's harvest brought on a timer, may
  // come up once the others are gone, and also between the look at the button and the finger on it: each try clears
  // the camp again, the first also of a task screen that the last step left open, whose button then opens it anew.
  constexpr int kTries = 5;
  Handle<UIBase> hud;
  for (int tries = 0; tries < kTries && (tries == 0 || !UIMgr::IsOpen<BaseCampTaskUICtrl>()); ++tries) {
    UIMgr::HideAllUIKeepBottom();
    player_.RunFor(1s);
    if (!player_.CanTap("taskButton")) continue;
    hud = UIMgr::CurrentUI();
    TapWhereItIs(player_, *player_.Find("taskButton"));
    player_.WaitUntil([&] { return UIMgr::CurrentUI() != hud; }, 10s);
  }
  if (!UIMgr::IsOpen<BaseCampTaskUICtrl>()) Stop("The camp's task button opened nothing");
  UIMgr::BackwardToUI(*hud);
  player_.RunFor(1s);
}
