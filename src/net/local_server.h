// A server of one's own: `vuzi-server` as a child process, on ports that the system picks.
#pragma once

#include <filesystem>
#include <string>

#include "platform/process.h"

/// The server ends with this object, and with this process however that ends.
class LocalServer {
 public:
  /// Waits until the server listens, and throws when it does not.
  LocalServer(const std::filesystem::path& dataFolder, const CommandLine& moreArguments);

  /// The web server's base address.
  const std::string& Address() const { return address_; }
  /// Ends it without warning.
  void Kill() { process_.Kill(); }

 private:
  ChildProcess process_;
  std::string address_;
};
