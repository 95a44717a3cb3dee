// Starts the real executable.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <csignal>
#include <iterator>
#include <sstream>
#include <thread>

#include "base/json.h"
#include "base/strings.h"
#include "cmd.pb.h"
#include "net/local_server.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/process.h"
#include "support/virtual_display.h"

namespace {

using namespace std::chrono_literals;
using testing::AnyOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// Only for a process that hangs: a busy machine may take its time to start or end a game, which is no fault.
constexpr auto kHanging = 10min;

std::string Executable() { return Folders::Program() / "vuzi"; }

/// Asks the game to end, as the desktop does, and gives its exit code once it has ended of its own accord.
std::optional<int> EndOf(ChildProcess& game) {
  ::kill(game.Id(), SIGTERM);
  return game.Wait(kHanging);
}

std::string OutputOf(ChildProcess& process) {
  std::string output;
  while (const auto line = process.ReadLine(kHanging)) output += *line + '\n';
  return output;
}

/// A control of a developer's server; gives the "data" of its answer.
Json Control(const LocalServer& server, const std::string& name, const Json& arguments) {
  const HttpResponse answer = Http::Fetch({server.Address() + "/dev/" + name, "POST", {}, arguments.Dump()});
  return answer.Ok() ? Json::Parse(answer.body)["data"] : Json();
}

/// How many times games have asked the server for their login data.
size_t LoginsOn(const LocalServer& server) {
  const Json requests = Control(server, "requests", Json::Object{{"cmd", cmd::GetGameInfo}});
  return requests.IsArray() ? requests.AsArray().size() : 0;
}

/// A game of its own on the virtual display, signed in as its device's player: a new one taps the guest button.
class Game {
 public:
  Game(const LocalServer& server, const Files::Path& dataFolder)
      : process_({"env", "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy", Executable(), "--server",
                  server.Address(), "--data-dir", dataFolder},
                 ChildProcess::Capture::OutputAndErrors) {
    const size_t before = LoginsOn(server);
    ChildProcess search({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(process_.Id())});
    const std::string window = search.ReadLine(kHanging).value_or("");
    // The newest window lies over the others. A new player taps the guest button at the bottom of the launch
    // screen, and one whom the device knows closes the announcements by their top right corner.
    for (int i = 0; i < 300 && LoginsOn(server) == before; ++i) {
      const char* spot[] = {i % 2 ? "1148" : "667", i % 2 ? "95" : "670"};
      ChildProcess({"xdotool", "mousemove", "--window", window, spot[0], spot[1], "click", "1"}).Wait(10s);
      std::this_thread::sleep_for(200ms);
    }
    EXPECT_EQ(LoginsOn(server), before + 1) << "the game did not sign in";
  }

  bool IsRunning() { return process_.Wait(0s) == std::nullopt; }
  std::optional<int> End() { return EndOf(process_); }

 private:
  ChildProcess process_;
};

TEST(Executable, ExplainsItsArguments) {
  ChildProcess game({Executable(), "--help"});
  EXPECT_THAT(OutputOf(game), AllOf(HasSubstr("--data-dir"), HasSubstr("--server"), HasSubstr("--size")));
  EXPECT_EQ(game.Wait(kHanging), 0);
}

TEST(Executable, SaysInOneLineWhyItCannotStart) {
  const Files::TempFolder data;
  const std::pair<std::string, std::string> cases[] = {
      {"--sizes", "--sizes"},       {"--size=big", "WIDTHxHEIGHT"},   {"--size=800x0", "WIDTHxHEIGHT"},
      {"--server=ftp://a", "http"}, {"--size=800x600", "no display"},
  };
  for (const auto& [argument, reason] : cases) {
    ChildProcess game({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", Executable(),
                       "--data-dir", data.Get(), argument},
                      ChildProcess::Capture::OutputAndErrors);
    const std::string output = OutputOf(game);
    EXPECT_THAT(output, HasSubstr(reason));
    EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    EXPECT_GT(game.Wait(kHanging), 0);
  }
}

TEST(Executable, OpensItsWindowStartsItsOwnServerForAGuestAndEndsCleanly) {
  const VirtualDisplay display;
  const Files::TempFolder home;
  // The desktop's own libraries keep memory to the very end.
  ChildProcess game({"env", "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy", Executable(), "--data-dir",
                     home / "data", "--size", "1000x600"},
                    ChildProcess::Capture::OutputAndErrors);
  ChildProcess search({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Vuzi's Isle", "getwindowgeometry"});
  EXPECT_THAT(OutputOf(search), HasSubstr("1000x600"));

  // The guest button at the bottom of the launch screen signs a new player in, whose databases the login opens.
  const Files::Path databases = home / "data/DB";
  for (int i = 0; i < 300 && Files::ListTree(databases, "*.db").empty(); ++i) {
    ChildProcess({"xdotool", "search", "--onlyvisible", "--name", "Vuzi's Isle", "mousemove", "--window", "%1", "500",
                  "536", "click", "1"})
        .Wait(10s);
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_THAT(Files::ListTree(databases, "*.db"), testing::Not(testing::IsEmpty())) << "no guest signed in";
  EXPECT_TRUE(Files::FolderExists(home / "data/server")) << "its own server keeps its data beside the game's";

  EXPECT_EQ(game.Wait(3s), std::nullopt);
  EXPECT_EQ(EndOf(game), 0);
  // Registering the reminders is announced as a warning at every start, and its own server tells the guest's sign-in
  // and his leaving as it tells a host's players'; nothing else may reach the console.
  std::istringstream output(OutputOf(game));
  for (std::string line; std::getline(output, line);) {
    EXPECT_THAT(line, AnyOf(AllOf(StartsWith("W "), EndsWith("Registering notifications")),
                            AllOf(HasSubstr("│Server│Player "), AnyOf(EndsWith(" signed in"), EndsWith(" left")))))
        << "an unexpected report";
  }
  EXPECT_TRUE(Files::FolderExists(home / "data"));
}

/// The programs that the process has started and that still run or wait to be reaped.
std::vector<int> ChildrenOf(int process) {
  std::istringstream children(Files::TryRead(fmt::format("/proc/{0}/task/{0}/children", process)).value_or(""));
  return {std::istream_iterator<int>(children), std::istream_iterator<int>()};
}

bool IsAlive(int process) { return Files::Exists(fmt::format("/proc/{}", process)); }

TEST(Executable, EndsAtOnceWithItsServerAndKeepsItsDataWhenItsDisplayGoesAway) {
  std::optional<VirtualDisplay> display(std::in_place);
  const Files::TempFolder home;
  ChildProcess game(
      {"env", "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy", Executable(), "--data-dir", home / "data"},
      ChildProcess::Capture::OutputAndErrors);
  const Files::Path databases = home / "data/DB";
  for (int i = 0; i < 300 && Files::ListTree(databases, "*.db").empty(); ++i) {
    ChildProcess({"xdotool", "search", "--onlyvisible", "--name", "Vuzi's Isle", "mousemove", "--window", "%1", "667",
                  "670", "click", "1"})
        .Wait(10s);
    std::this_thread::sleep_for(200ms);
  }
  ASSERT_THAT(Files::ListTree(databases, "*.db"), testing::Not(testing::IsEmpty())) << "no guest signed in";
  std::this_thread::sleep_for(2s);  // into the camp, whose copy the game keeps
  const std::vector<int> server = ChildrenOf(game.Id());
  ASSERT_EQ(server.size(), 1u);

  display.reset();
  const std::optional<int> ended = game.Wait(20s);
  ASSERT_TRUE(ended) << "the game lives on without its display";
  EXPECT_EQ(*ended, 0) << OutputOf(game);
  std::this_thread::sleep_for(1s);
  EXPECT_FALSE(IsAlive(server.front())) << "its server lives on";
  // Both databases were closed, as at the end of any game: their logs were folded in.
  EXPECT_THAT(Files::ListTree(databases, "*.db"), testing::SizeIs(2));
  EXPECT_THAT(Files::ListTree(databases, "*-wal"), testing::IsEmpty());
  game.Kill();
}

TEST(Executable, EndsCleanlyWhenItsOtherConnectionToTheDisplayHasBroken) {
  const VirtualDisplay display;
  const Files::TempFolder home;
  // Connected before the game, so that nothing comes between the game's two connections.
  ChildProcess search({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Vuzi's Isle"});
  std::this_thread::sleep_for(1s);
  ChildProcess game(
      {"env", "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy", Executable(), "--data-dir", home / "data"},
      ChildProcess::Capture::OutputAndErrors);
  const std::optional<uint32_t> window = Strings::Parse<uint32_t>(search.ReadLine(kHanging).value_or(""));
  ASSERT_TRUE(window) << "no window";
  // The server numbers each connection's resources from a base of its own, the next connection's next; the first
  // resource of each is its default drawing context. The window's connection is the first of the game's.
  constexpr uint32_t kResourcesPerClient = 0x200000;  // with the server's default of 256 clients
  const uint32_t other = *window - *window % kResourcesPerClient + kResourcesPerClient;
  ChildProcess cut({"xkill", "-id", fmt::format("{:#x}", other)}, ChildProcess::Capture::OutputAndErrors);
  ASSERT_EQ(cut.Wait(kHanging), 0) << OutputOf(cut);
  std::this_thread::sleep_for(1s);

  // The window's connection still works, so the game plays on until it is asked to end; the other connection is
  // used again only as it ends.
  EXPECT_EQ(game.Wait(0s), std::nullopt);
  const std::optional<int> ended = EndOf(game);
  EXPECT_EQ(ended, 0) << OutputOf(game);
}

TEST(Executable, TwoGamesWithFoldersOfTheirOwnPlayOnOneServer) {
  const VirtualDisplay display;
  const Files::TempFolder home;
  const LocalServer server(home / "server", {"--developer"});

  std::optional<Game> phone(std::in_place, server, home / "phone");
  const Json phonePlayer = Control(server, "newest-user", {});
  Game tablet(server, home / "tablet");
  const Json tabletPlayer = Control(server, "newest-user", {});
  EXPECT_NE(phonePlayer, tabletPlayer) << "each device is a player of its own";
  EXPECT_TRUE(phone->IsRunning());

  // The next start of the phone finds its own player again.
  EXPECT_EQ(phone->End(), 0);
  phone.emplace(server, home / "phone");
  EXPECT_EQ(Control(server, "newest-user", {}), tabletPlayer) << "the phone made a new player";
  EXPECT_EQ(phone->End(), 0);
  EXPECT_EQ(tablet.End(), 0);
}

}  // namespace
