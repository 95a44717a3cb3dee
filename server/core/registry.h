// What the features have registered, as the core of the server sees it.
#pragma once

#include <map>
#include <vector>

#include "server/feature.h"

struct Registry {
  bool developer = false;
  std::map<int, detail::CommandHandler> commands;
  std::vector<UserHook> newUser, loginData, levelUp, offline;
  std::vector<std::pair<std::string, std::function<void()>>> newWorld;  ///< With the name of the feature.
  std::vector<std::function<void()>> tick;

  static Registry& Get();
  /// Throws when two features claim one command.
  static void SetUpFeatures();
};

struct Answer {
  int code = network::StatusSuccess;
  std::string body;
};

/// Runs the work as one transaction. A refusal becomes its code; any other exception is logged and becomes a failure.
Answer Attempt(const std::function<std::string()>& work);
/// Runs the command's handler, inside `Attempt`. Refuses a command that has none.
std::string RunCommand(User& user, int command, const std::string& body);
/// Runs the tick hooks, unless they have run in this second.
void Tick();
