// Starts the real executable.

#include <gmock/gmock.h>
#include <sstream>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "support/virtual_display.h"

namespace {

using namespace std::chrono_literals;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

std::string Executable() { return Folders::Program() / "vuzi"; }

std::string OutputOf(ChildProcess& process) {
  std::string output;
  while (const auto line = process.ReadLine(60s)) output += *line + '\n';
  return output;
}

TEST(Executable, ExplainsItsArguments) {
  ChildProcess game({Executable(), "--help"});
  EXPECT_THAT(OutputOf(game), AllOf(HasSubstr("--data-dir"), HasSubstr("--server"), HasSubstr("--size")));
  EXPECT_EQ(game.Wait(60s), 0);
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
    EXPECT_GT(game.Wait(60s), 0);
  }
}

TEST(Executable, OpensItsWindowAndEndsCleanly) {
  const VirtualDisplay display;
  const Files::TempFolder home;
  // The desktop's own libraries keep memory to the very end.
  ChildProcess game({"env", "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy", Executable(), "--data-dir",
                     home / "data", "--size", "1000x600"},
                    ChildProcess::Capture::OutputAndErrors);
  ChildProcess search({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Vuzi's Isle", "getwindowgeometry"});
  EXPECT_THAT(OutputOf(search), HasSubstr("1000x600"));

  EXPECT_EQ(game.Wait(3s), std::nullopt);
  EXPECT_EQ(game.End(), 0);
  // Registering the reminders is announced as a warning at every start; nothing else may reach the console.
  std::istringstream output(OutputOf(game));
  for (std::string line; std::getline(output, line);)
    EXPECT_THAT(line, AllOf(StartsWith("W "), EndsWith("Registering notifications"))) << "an unexpected report";
  EXPECT_TRUE(Files::FolderExists(home / "data"));
}

}  // namespace
