// What the game does with its own files when they are damaged or cannot be written: it says so, goes on, and takes
// the camp that the server holds.

#include "base/debug.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/supplies.h"
#include "net/net_mgr.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "support/journey/clearing.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"

namespace {

constexpr int kSprout = 100101;
constexpr Point kCell{9, 9};
constexpr int kStartGold = 1000;

/// The first file below the folder whose path holds the text.
Files::Path FileLike(const Files::Path& folder, std::string_view part) {
  for (const Files::Path& file : Files::ListTree(folder)) {
    if (file.string().find(part) != std::string::npos && !Files::FolderExists(file)) return file;
  }
  ADD_FAILURE() << "No file like " << part << " in " << folder;
  return {};
}

/// A database keeps its latest pages in its log until they are folded in, so both are damaged.
void Truncate(const Files::Path& file) {
  if (file.string().ends_with(".db")) {
    Files::Delete(file.string() + "-wal");
    Files::Delete(file.string() + "-shm");
  }
  const std::string bytes = Files::Read(file);
  Files::Write(file, bytes.substr(0, bytes.size() / 3));
}

void Garble(const Files::Path& file) {
  if (file.string().ends_with(".db")) {
    Files::Delete(file.string() + "-wal");
    Files::Delete(file.string() + "-shm");
  }
  std::string bytes = Files::Read(file);
  for (size_t i = std::min<size_t>(bytes.size() / 4, 100); i < bytes.size(); i += 7)
    bytes[i] = static_cast<char>(bytes[i] * 31 + 17);
  Files::Write(file, bytes);
}

/// One byte of the change's body: it spends 20 where it spent 10, and is still a message.
void GarbleTheChange(const Files::Path& file) {
  std::string bytes = Files::Read(file);
  const size_t count = bytes.find("\xf6\xff");  // -10, as the body holds it
  ASSERT_NE(count, std::string::npos);
  bytes[count] = '\xec';
  Files::Write(file, bytes);
}

/// A folder that cannot hold files any more, since a file has taken its name.
void Block(const Files::Path& folder) {
  Files::DeleteFolder(folder);
  Files::Write(folder, "in the way");
}

struct Damage {
  const char* what;
  std::function<void(const Files::Path& data)> apply;
  const char* logged;       ///< Part of the line that tells of it.
  bool changeArrives;       ///< Whether the change left in the outbox reaches the server.
  bool accountKept = true;  ///< Whether the device still knows its account; without it the server gives a new one.
};

class BadData : public testing::TestWithParam<Damage> {};

/// The camp is saved on the device by a quit, then an unanswered change is left in the outbox by a kill.
void LeaveAChangeBehind(World& world) {
  world.Play([](Player& player) { player.RunFor(2s); });
  world.Play([&](Player& player) {
    world.Server().Ignore(cmd::UpdateMaterial);
    ComUtil::ModifySupplies(data::VariableMoney, -10);
    network::UpdateMaterialEvent event;
    event.mutable_updatematerial()->set_variable(data::VariableMoney);
    event.mutable_updatematerial()->set_count(-10);
    GameMgr::GameNetMgr().CacheSend(cmd::UpdateMaterial, event);
    player.RunFor(3s);
    player.Kill();
  });
}

TEST_P(BadData, IsToldOfAndTheCampThatTheServerHoldsIsPlayed) {
  World world{Account::PastTutorial().With(kSprout, {{kCell.x, kCell.y}}).With(data::VariableMoney, kStartGold)};
  LeaveAChangeBehind(world);
  GetParam().apply(world.DataFolder());
  world.Launch([&](Player& player) {
    std::vector<std::string> lines;
    const int sink = Debug::AddSink([&](Debug::Severity, std::string_view line) { lines.emplace_back(line); });
    player.AllowError(GetParam().logged);
    player.AllowError("SaveSentMessage");     // each change that cannot be kept
    player.AllowError("要删除的文件不存在");  // and the answer to it
    EnterGame(player);
    player.RunFor(2s);
    Debug::RemoveSink(sink);
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
      return line.find(GetParam().logged) != std::string::npos;
    })) << "nothing told of it";

    // A damaged preference file may have lost the account's line, and the account is found in what else it keeps.
    const SavedGame held = TestUser(world.Server(), PlayerModel::AccountData().userId).Saved();
    EXPECT_EQ(PlayerModel::GameData().Gold(), held.game().currencymaterial().money());
    EXPECT_EQ(IdAt(kCell), static_cast<int>(CellOf(held, kCell).entity().id()));
    if (!GetParam().accountKept) {
      EXPECT_NE(PlayerModel::AccountData().userId, world.Me().Id());
      return;
    }
    EXPECT_EQ(held.game().currencymaterial().money(), kStartGold - (GetParam().changeArrives ? 10 : 0));
    EXPECT_EQ(PlayerModel::AccountData().userId, world.Me().Id());
    EXPECT_EQ(IdAt(kCell), kSprout);
  });
}

// The files of one device, laid on another: the account found again is not this device's, and it plays a new one.
TEST(BadData, AnAccountFoundAgainOnAnotherDeviceGivesWayToANewOne) {
  World world{Account::PastTutorial().With(kSprout, {{kCell.x, kCell.y}})};
  world.Play([](Player& player) { player.RunFor(2s); });
  Truncate(world.DataFolder() / "preferences");
  Files::Delete(world.DataFolder() / "device_id");
  world.Launch([&](Player& player) {
    player.AllowError("偏好文件中有");
    player.AllowError("设备不一致");
    EnterGame(player);
    EXPECT_NE(PlayerModel::AccountData().userId, world.Me().Id());
    EXPECT_FALSE(PlayerModel::AccountData().token.empty());
    EXPECT_NE(IdAt(kCell), kSprout);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadData,
    testing::Values(
        Damage{"TruncatedDatabase", [](const Files::Path& data) { Truncate(FileLike(data / "DB", "_Map.db")); },
               "本地数据库已损坏", true},
        Damage{"GarbledDatabase", [](const Files::Path& data) { Garble(FileLike(data / "DB", "_GameSystem.db")); },
               "本地数据库已损坏", true},
        Damage{"TruncatedPreferences", [](const Files::Path& data) { Truncate(data / "preferences"); }, "偏好文件中有",
               true},
        Damage{"GarbledPreferences", [](const Files::Path& data) { Garble(data / "preferences"); }, "偏好文件中有",
               true},
        Damage{"TruncatedOutbox", [](const Files::Path& data) { Truncate(FileLike(data / "Cache", "Sended_")); },
               "在加载时出现异常", false},
        Damage{"GarbledOutbox", [](const Files::Path& data) { Garble(FileLike(data / "Cache", "Sended_")); },
               "在加载时出现异常", false},
        Damage{"GarbledOutboxThatStillParses",
               [](const Files::Path& data) { GarbleTheChange(FileLike(data / "Cache", "Sended_")); },
               "does not match its check", false},
        Damage{"UnwritableFolders",
               [](const Files::Path& data) {
                 Block(data / "DB");
                 Block(data / "Cache");
                 Block(data / "Log");
               },
               "无法", false},
        // Nothing at all is kept, not even which account the device plays.
        Damage{"UncreatableDataFolder", [](const Files::Path& data) { Block(data); }, "无法创建", false, false}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.what; });

}  // namespace
