// What signs a player in stays out of the logs and out of the device's files in the clear.

#include "game/account/player_model.h"
#include "game/account/settings/setting_ui_ctrl.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "server.pb.h"
#include "support/journey/launch.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "ui/ui_mgr.h"

namespace {

constexpr char kIdNumber[] = "11010519491231002X";

/// What the device's own sign-in gives for a platform.
std::string SignInIdentity(World& world, data::PlatformType platform) {
  return Crypto::HmacSha1Hex(Files::Read(world.DataFolder() / "device_id"), std::to_string(platform));
}

TEST(Secrets, NoTokenSignInIdentityOrIdNumberStandsInALogOrInTheClearInAFile) {
  World world{Account::PastTutorial()};
  // The client plays in a process of its own, and leaves its new token here.
  const Files::TempFolder kept;
  world.Play([](Player& player) { player.RunFor(2s); });
  // The next launch gets a new token, and asks for the real name and the identity number.
  world.Me().Edit<server::AccountData>([](server::AccountData& profile) { profile.clear_birthdate(); });
  world.Me().ExpireTokens();
  world.Launch([&](Player& player) {
    player.WaitUntil([&] { return player.CanTap("idInputField"); });
    player.RunFor(1s);
    FillIn(player, "nameInputField", "张三");
    FillIn(player, "idInputField", kIdNumber);
    player.Tap("RealNameUI/confirmButton");
    player.WaitUntil(IsPlaying);
    Files::Write(kept / "token", PlayerModel::AccountData().token);
    player.Tap("BaseCampUI/avatarButton");
    player.RunFor(1s);
    UIMgr::GetUI<SettingUICtrl>()->Bind(data::Google);
    player.WaitUntil([&] { return IsShown("Account linked"); }, 2s);
  });
  world.Play([](Player& player) { player.RunFor(2s); });

  const std::string newToken = Files::Read(kept / "token");
  ASSERT_NE(newToken, world.Me().Token());
  const std::vector<std::string> secrets = {world.Me().Token(), newToken, SignInIdentity(world, data::Google),
                                            kIdNumber};
  int logs = 0;
  for (const Files::Path& file : Files::ListTree(world.DataFolder())) {
    if (Files::FolderExists(file)) continue;
    logs += file.extension() == ".log";
    const std::string bytes = Files::Read(file);
    for (const std::string& secret : secrets) {
      ASSERT_FALSE(secret.empty());
      const size_t found = bytes.find(secret);
      EXPECT_EQ(found, std::string::npos)
          << file << " holds " << secret << " in: " << bytes.substr(bytes.rfind('\n', found) + 1, 200);
    }
  }
  EXPECT_GT(logs, 0);
}

}  // namespace
