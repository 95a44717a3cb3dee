/*
 * Gives each run its own log file and masks secrets in JSON meant for the log. Init closes a file
 * that is still open, trims the folder and then registers a sink that writes each line; fileSink
 * remembers that sink so that CloseLogFile can remove it.
 */
#include "framework/log_files.h"

#include <fstream>

#include "base/clock.h"
#include "base/debug.h"
#include "base/json.h"
#include "engine/scene/scene.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace Debug {
namespace {

constexpr std::string_view kSecretMembers[] = {"token", "platform_identity", "platformId", "Code"};

int fileSink = 0;

/// Names begin with the time, so the listing has the oldest first.
void DeleteOldLogs(int logCacheCount) {
  const std::vector<Files::Path> files = Files::List(LogFolder(), "*.log");
  auto remaining = std::ssize(files);
  for (const Files::Path& file : files) {
    // With 5 files and a limit of 3, the counter reads 5, 4 and 3 while three files go; at 2 it
    // returns, which leaves room for the file about to be opened.
    if (remaining-- < logCacheCount) return;
    try {
      Files::Delete(file);
    } catch (const std::exception& exception) {
      // A file that cannot be deleted ends the clean-up only; Init still goes on to open the new
      // log.
      return Log("删除日志" + file.string() + "时出现异常：" + exception.what());
    }
  }
}

void OpenLogFile() {
  const Files::Path path = LogFolder() / (Clock::LocalNow().ToString("yyyy-MM-dd_HH-mm-ss-fff") + ".log");
  EnsurePathExist(path);
  const auto file = std::make_shared<std::ofstream>(path, std::ios::app);
  // Flushed line by line: the last ones before a crash matter most.
  fileSink = AddSink([file](Severity, std::string_view line) { *file << WithoutMarkup(line) << std::endl; });
  Scene::onReset.Add(CloseLogFile);
}

Json Masked(const Json& json) {
  if (!json.IsObject()) return json;
  Json::Object members = json.AsObject();
  for (auto& [name, value] : members) {
    // Only a string under a listed name is masked; an object under such a name is searched in its
    // turn. So {"token":"a","user":{"Code":"b","level":3}} keeps its level and loses both strings.
    const bool secret = value.IsString() && std::ranges::count(kSecretMembers, name) > 0;
    value = secret ? Json("***") : Masked(value);
  }
  return members;
}

}  // namespace

std::filesystem::path LogFolder() { return Folders::Data() / "Log"; }

void Init(int logCacheCount) {
  CloseLogFile();
  try {
    DeleteOldLogs(logCacheCount);
    OpenLogFile();
  } catch (const std::exception& failure) {
    // A folder that cannot be written costs the log files, not the game.
    LogWarning(std::string("日志目录无法使用，本次不写日志文件：") + failure.what());
  }
}

// The exchange zeroes fileSink, so a repeated close never passes the number of a sink already
// removed.
void CloseLogFile() { RemoveSink(std::exchange(fileSink, 0)); }

void EnsurePathExist(const std::filesystem::path& filePath) { Files::CreateFolder(filePath.parent_path()); }

std::string WithoutSecrets(std::string_view json) {
  if (json.empty()) return "";
  const std::optional<Json> parsed = Json::TryParse(json);
  return parsed ? Masked(*parsed).Dump() : Format("({0} bytes)", json.size());
}

}  // namespace Debug
