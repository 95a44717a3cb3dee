#include "platform/folders.h"

#include <cstdlib>

#include "base/debug.h"

namespace fs = std::filesystem;

namespace Folders {
namespace {

fs::path assets;
fs::path data;

fs::path FromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

}  // namespace

fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path(); }

const fs::path& Assets() {
  if (assets.empty()) assets = Program().parent_path() / "assets";
  return assets;
}

void SetAssets(const fs::path& folder) { assets = fs::absolute(folder); }

const fs::path& Data() {
  if (data.empty()) SetData(DefaultData());
  return data;
}

void SetData(const fs::path& folder) {
  data = fs::absolute(folder);
  // A folder that cannot be made is no reason to stop: each file below it then fails on its own, and says so.
  std::error_code error;
  if (fs::create_directories(data, error)) fs::permissions(data, fs::perms::owner_all, error);
  if (error)
    Debug::LogWarning("数据目录无法创建，本次不保存本地数据：" + data.string() + "（" + error.message() + "）");
}

fs::path DefaultData() {
  const fs::path dataHome = FromEnvironment("XDG_DATA_HOME");
  return (dataHome.is_absolute() ? dataHome : FromEnvironment("HOME") / ".local/share") / "vuzi";
}

}  // namespace Folders
