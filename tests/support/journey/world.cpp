#include "support/journey/world.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "base/strings.h"
#include "engine/scene/scene.h"
#include "framework/player_profile.h"
#include "game/app/start_game.h"
#include "l10n/l10_mgr.h"
#include "platform/descriptor.h"
#include "platform/folders.h"
#include "support/journey/raid_watch.h"
#include "support/ui/shown_screens.h"

namespace {

/// A client whose virtual clock stands still this long hangs. A run may take far longer on a busy machine, but no frame
/// does.
constexpr auto kRealTimeLimit = 10min;
constexpr auto kLookAgain = 1s;
/// Not 0, which is also what a stray `exit` in the client would give.
constexpr int kFinishedExitCode = 76;

// A failure travels as its file, line and message, each ended by a zero byte.
constexpr size_t kFailureFields = 3;

/// In the client: sends each failure to the test the moment it happens.
class FailureSender : public testing::ScopedFakeTestPartResultReporter {
 public:
  explicit FailureSender(const Descriptor& pipe)
      : ScopedFakeTestPartResultReporter(INTERCEPT_ONLY_CURRENT_THREAD, nullptr), pipe_(pipe) {}

  void ReportTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed()) return;
    const std::string file = result.file_name() ? result.file_name() : "";
    pipe_.Write(file + '\0' + std::to_string(result.line_number()) + '\0' + result.message() + '\0');
  }

 private:
  const Descriptor& pipe_;
};

/// In the test: repeats the client's failures until it ends, and gives their number.
int ReceiveFailures(const Descriptor& pipe, pid_t client, const Backend& backend) {
  std::string unread;
  std::vector<std::string> fields;
  int count = 0;
  std::int64_t clock = backend.UnixMs();
  auto stillSince = std::chrono::steady_clock::now();
  while (true) {
    if (!pipe.WaitReadable(kLookAgain)) {
      if (const std::int64_t now = backend.UnixMs(); now != clock) {
        clock = now;
        stillSince = std::chrono::steady_clock::now();
      }
      if (std::chrono::steady_clock::now() - stillSince < kRealTimeLimit) continue;
      break;
    }
    if (pipe.ReadInto(unread) <= 0) return count;
    for (size_t end; (end = unread.find('\0')) != unread.npos; unread.erase(0, end + 1)) {
      fields.push_back(unread.substr(0, end));
      if (fields.size() < kFailureFields) continue;
      ADD_FAILURE_AT(fields[0].c_str(), Strings::Parse<int>(fields[1]).value_or(0)) << fields[2];
      fields.clear();
      ++count;
    }
  }
  ::kill(client, SIGKILL);
  ADD_FAILURE() << "The client hangs";
  return count + 1;
}

/// A fork takes no threads along, and would wait for ever for the locks they hold.
bool HasOtherThreads() {
  const std::filesystem::directory_iterator threads("/proc/self/task");
  return std::distance(begin(threads), end(threads)) > 1;
}

}  // namespace

World::World() : World(std::make_shared<TestServer>()) {}

World::World(const Account& account) : World() { AddPlayer(kFirstDevice, account); }

World::World(std::shared_ptr<Backend> backend) : backend_(std::move(backend)) {}

TestUser World::Me() const { return users_.contains(kFirstDevice) ? users_.at(kFirstDevice) : Server().NewestUser(); }

TestUser World::AddPlayer(const std::string& device, const Account& account) {
  return users_.insert_or_assign(device, Server().AddUser(account)).first->second;
}

void World::SignInOnFirstRun(const std::string& device) const {
  const Files::Path mark = folder_ / (device + ".signed-in");
  if (!users_.contains(device) || Files::Exists(mark)) return;
  const TestUser& user = users_.at(device);
  const std::string birthday = user.Read<server::AccountData>().birthdate();
  PlayerProfile::SaveAccountData({.userId = user.Id(), .token = user.Token(), .birthday = birthday});
  PlayerProfile::SaveAll();
  Files::Write(mark, "");
}

void World::PlayOn(const std::string& device, const Script& script) {
  LaunchOn(device, [&](Player& player) {
    EnterGame(player);
    script(player);
  });
}

void World::LaunchOn(const std::string& device, const Script& script) {
  Run(device, [&](Player& player) {
    StartGame({.server = backend_->Address()});
    player.Step();
    script(player);
  });
}

void World::Run(const std::string& device, const Script& script) {
  if (failed_) return;
  ASSERT_FALSE(HasOtherThreads()) << "A journey needs a process in which nothing has started a thread";
  auto [failuresIn, failuresOut] = Descriptor::Pipe();
  std::fflush(nullptr);
  const pid_t client = ::fork();
  ASSERT_GE(client, 0) << std::strerror(errno);
  if (client == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const FailureSender sender(failuresOut);
    RunClient(device, script);
    std::fflush(nullptr);
    std::_Exit(kFinishedExitCode);
  }

  failuresOut = Descriptor();
  failed_ = ReceiveFailures(failuresIn, client, *backend_) > 0;
  int status = 0;
  ::waitpid(client, &status, 0);
  backend_->AwaitClientGone();
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == kFinishedExitCode || code == Player::kKilledExitCode) return;
  failed_ = true;
  ADD_FAILURE() << "The client crashed: "
                << (WIFEXITED(status) ? "exit code " + std::to_string(code) : ::strsignal(WTERMSIG(status)));
}

void World::RunClient(const std::string& device, const Script& script) try {
  Folders::SetData(DataFolder(device));
  // Every raid of a journey is held to the server's judgement.
  if (auto* server = dynamic_cast<TestServer*>(backend_.get())) {
    Player::afterEachFrame = [raids = std::make_shared<RaidWatch>(*server)] { raids->AfterFrame(); };
  }
  Player player(backend_);
  if (auto* server = dynamic_cast<TestServer*>(backend_.get())) server->beforeEdit = [&player] { player.Settle(); };
  Player::shownScreens = ShownScreens;
  SignInOnFirstRun(device);
  L10Mgr::onMissingText.Add([](TextId id) { ADD_FAILURE() << "There is no text " << id; });
  script(player);
  Scene::NotifyQuit();
  player.Settle();
} catch (const testing::AssertionException&) {
  // Reported where it was thrown.
} catch (const std::exception& exception) {
  ADD_FAILURE() << "The script threw: " << exception.what();
} catch (...) {
  ADD_FAILURE() << "The script threw something that is no exception";
}
