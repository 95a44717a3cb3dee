#include "platform/folders.h"

#include <cstdlib>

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
  if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
  data = fs::absolute(folder);
}

fs::path DefaultData() {
  const fs::path dataHome = FromEnvironment("XDG_DATA_HOME");
  return (dataHome.is_absolute() ? dataHome : FromEnvironment("HOME") / ".local/share") / "vuzi";
}

}  // namespace Folders
