// The executable: reads the command line, opens the window and runs the game.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <thread>

#include "base/strings.h"
#include "editor/start_editor.h"
#include "engine/application.h"
#include "framework/game_config.h"
#include "game/app/start_game.h"
#include "net/local_server.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/work_in_flight.h"

using namespace std::chrono_literals;

namespace {

// The exit code for a command line that can't be used, apart from `EXIT_FAILURE` for all other
// failures.
constexpr int kBadArgument = 2;
constexpr int kSmallestSide = 270;
constexpr int kLargestSide = 8192;

// The initial values are the defaults of the switches. The parser writes into this object through
// references, so it must outlive the parsing.
struct Arguments {
  std::string dataFolder = Folders::DefaultData();
  bool developer = false;
  StartOptions game;
  bool editor = false;
  EditorSettings editorSettings{VUZI_EDITOR_MAPS, VUZI_EDITOR_OUTPUT};
  Application::Options application{.title = "Vuzi's Isle"};
};

// "1334x750" splits into two sides, and each must lie within the limits.
glm::ivec2 ParseSize(const std::string& text) {
  const std::vector<std::string> sides = Strings::Split(text, 'x');
  const auto side = [&](size_t index) {
    // A missing side, a third one or a text that is no number becomes 0, which is below the
    // smallest side and so ends in the same error.
    const int pixels = sides.size() == 2 ? Strings::Parse<int>(sides[index]).value_or(0) : 0;
    if (pixels >= kSmallestSide && pixels <= kLargestSide) return pixels;
    throw CLI::ValidationError("--size",
                               fmt::format("expected WIDTHxHEIGHT, each from {} to {}", kSmallestSide, kLargestSide));
  };
  return {side(0), side(1)};
}

std::string CheckServer(const std::string& address) {
  // For CLI11 an empty answer means that the value is accepted; any other text is the error.
  return address.starts_with("http://") || address.starts_with("https://") ? "" : "expected an http or https address";
}

void Describe(CLI::App& parser, Arguments& arguments) {
  parser.add_option("--data-dir", arguments.dataFolder, "Where the game keeps its data")
      ->type_name("FOLDER")
      ->capture_default_str();
  parser.add_option("--server", arguments.game.server, "Join a running server instead of starting one")
      ->type_name("URL")
      ->check(CheckServer);
  // The function runs during the parsing, so the error of `ParseSize` leaves `parse` as a
  // `ParseError`. The default given here is just text for the help: without the switch, the size
  // stays as `Application::Options` sets it.
  parser
      .add_option_function<std::string>(
          "--size", [&](const std::string& text) { arguments.application.size = ParseSize(text); },
          "The size of the window")
      ->type_name("WIDTHxHEIGHT")
      ->default_str("1334x750");
  parser.add_flag("--editor", arguments.editor, "Open the map editor, which needs no server");
  parser.add_option("--map-folder", arguments.editorSettings.mapFolder, "Where the editor keeps the game's maps")
      ->type_name("FOLDER")
      ->capture_default_str();
  parser.add_option("--editor-output", arguments.editorSettings.outputRoot, "Where the editor puts its copies")
      ->type_name("FOLDER")
      ->capture_default_str();
  parser.add_flag("--developer", arguments.developer,
                  "A development build: the debug menus, and a server that takes their commands");
}

/// A player's game is a release build, whatever the assets say; only the switch makes a development build.
void ChooseBuildType(bool developer) {
  // Works on a copy, so that the other settings of the configuration go back unchanged.
  GameConfigData config = GameConfig::Config();
  config.projectSuffixType = static_cast<int>(developer ? ProjectSuffixType::dev : ProjectSuffixType::release);
  GameConfig::Override(config);
}

void Play(const Arguments& arguments) {
  Application::Open(arguments.application);
  // Closes the application on every way out, exceptions included. It is declared before
  // `ownServer` and so is destroyed after it.
  const struct Closer {
    ~Closer() { Application::Close(); }
  } closer;
  // Must come before the server is made, which takes its folder from `Folders::Data`.
  Folders::SetData(arguments.dataFolder);
  // The editor leaves here, before a build type is chosen or a server started.
  if (arguments.editor) {
    StartEditor(arguments.editorSettings);
    return Application::Run();
  }
  // Must come before `DebugEnabled` is asked below, so that the server's switches follow the build
  // type.
  ChooseBuildType(arguments.developer);
  StartOptions game = arguments.game;
  // Declared outside the branch so that the server object lasts until `Run` has returned.
  std::optional<LocalServer> ownServer;
  if (game.server.empty()) {
    const CommandLine switches = GameConfig::DebugEnabled() ? CommandLine{"--developer"} : CommandLine{};
    game.server = ownServer.emplace(Folders::Data() / "server", switches).Address();
  }
  StartGame(game);
  Application::Run();
}

/// A restart runs no destructors, so nothing else would wait for the last writes.
void LetWorkersFinish() {
  // Waits at most three seconds, so that a stuck write can't hold up the restart. The steady clock
  // is not moved by changes of the system time.
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (WorkInFlight::Count() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
}

int Fail(const std::exception& failure, int exitCode) {
  fmt::print(stderr, "vuzi: {}\n", failure.what());
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) try {
  // Writing to a connection that the other side has closed then fails with an error instead of
  // ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  Arguments arguments;
  CLI::App parser("Vuzi's Isle, a merge game.", "vuzi");
  Describe(parser, arguments);
  try {
    // A request for help arrives as a `CLI::Success`, which is a `ParseError` too. Caught here, it
    // prints the help; further out it would be reported as a bad argument.
    parser.parse(argc, argv);
  } catch (const CLI::Success& help) {
    return parser.exit(help);
  }

  Play(arguments);
  // By now `Play` has returned, so the application is closed and the server object is gone.
  if (Application::RestartRequested()) {
    LetWorkersFinish();
    // Passes on the same arguments, the program's name included.
    Process::Restart({argv, argv + argc});
  }
  return EXIT_SUCCESS;
} catch (const CLI::ParseError& failure) {
  // This handler must stand before the next one, since a `ParseError` is a `std::exception` as
  // well.
  return Fail(failure, kBadArgument);
} catch (const std::exception& failure) {
  return Fail(failure, EXIT_FAILURE);
}
