// A journey: runs of the real client, each in a process of its own, against one backend on one virtual clock.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/files.h"
#include "support/backend.h"
#include "support/journey/launch.h"
#include "support/player.h"
#include "support/server/test_server.h"

///     World world{Account::PastTutorial()};
///     world.Play([](Player& player) { player.Tap("shopButton"); player.Kill(); });
///     world.Play([](Player&) { EXPECT_...; });
///
/// A script runs in the client's process: it sees the game's state, and what it changes the test does not see.
/// Its failures reach the test at once, and a run that has failed is the journey's last.
class World {
 public:
  using Script = std::function<void(Player&)>;

  /// A fresh install: the first device has no account yet.
  World();
  /// The first device is signed in to that account.
  explicit World(const Account& account);
  /// Without the real server.
  explicit World(std::shared_ptr<Backend> backend);

  TestServer& Server() const { return dynamic_cast<TestServer&>(*backend_); }
  /// The account that the first device started with, or else the newest.
  TestUser Me() const;
  /// Signs that device in to a new account, for `PlayOn`. A player who needs no client is `Server().AddUser`.
  TestUser AddPlayer(const std::string& device, const Account& account = Account::PastTutorial());

  /// Starts the game, enters it (as a guest, if the device has no account), runs the script and quits as a user would.
  void Play(const Script& script) { PlayOn(kFirstDevice, script); }
  /// As `Play`, on the device of that name. Each device has a data folder of its own, and so a player of its own.
  void PlayOn(const std::string& device, const Script& script);
  /// As `Play`, but the script begins with the start of the app, and calls `EnterGame` when it wants to.
  void Launch(const Script& script) { LaunchOn(kFirstDevice, script); }
  /// As `Launch`, on the device of that name.
  void LaunchOn(const std::string& device, const Script& script);
  /// As `Play`, with an empty scene: for a script that prepares something and then calls `StartGame` itself.
  void PlayWithoutGame(const Script& script) { Run(kFirstDevice, script); }

  /// Lets time pass between two runs.
  void Skip(std::chrono::seconds duration) { backend_->Advance(duration); }
  Files::Path DataFolder(const std::string& device = kFirstDevice) const { return folder_ / device; }

 private:
  static constexpr const char* kFirstDevice = "phone";

  void Run(const std::string& device, const Script& script);
  void SignInOnFirstRun(const std::string& device) const;
  void RunClient(const std::string& device, const Script& script);

  Files::TempFolder folder_;
  std::shared_ptr<Backend> backend_;
  std::map<std::string, TestUser> users_;  ///< By device.
  bool failed_ = false;
};
