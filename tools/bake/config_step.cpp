// Copies the settings of content/config, and stamps config.json with the time of the bake.
#include "bake/steps.h"
#include "base/clock.h"
#include "base/json.h"
#include "platform/files.h"

namespace bake {

void BakeConfig(Context& context) {
  for (const Path& file : context.Files("config", ".json")) {
    Json config = Json::Parse(::Files::Read(file));
    if (file.stem() == "config") config.Set("buildTimestamp", Clock::LocalNow().ToString("yyyyMMddHHmm"));
    context.WriteAsset("Config", file.filename().string(), config.Dump(), {file});
  }
}

}  // namespace bake
