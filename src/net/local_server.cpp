/*
 * Starts the server and learns its address from the first line that it prints.
 */
#include "net/local_server.h"

#include "platform/folders.h"

namespace {

constexpr std::chrono::minutes kTimeToStart{2};

CommandLine CommandFor(const std::filesystem::path& dataFolder, const CommandLine& moreArguments) {
  // Port 0 lets the system choose a free port, which is why the address must be read back.
  CommandLine command{Folders::Program() / "vuzi-server", "--data-dir", dataFolder, "--port", "0"};
  command.insert(command.end(), moreArguments.begin(), moreArguments.end());
  return command;
}

}  // namespace

LocalServer::LocalServer(const std::filesystem::path& dataFolder, const CommandLine& moreArguments)
    : process_(CommandFor(dataFolder, moreArguments)) {
  const std::string greeting = process_.ReadLine(kTimeToStart).value_or("");
  const size_t address = greeting.find("http://");
  // A line that did not come in time counts as empty, and so ends here too.
  if (address == std::string::npos) throw std::runtime_error("the game's server did not start");
  address_ = greeting.substr(address);
}
