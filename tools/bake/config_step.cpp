// Stamps content/config/config.json, which says what kind of build this is, with the time of the bake.
#include "bake/steps.h"
#include "base/clock.h"
#include "base/json.h"
#include "platform/files.h"

namespace bake {

void BakeConfig(Context& context) {
  for (const Path& file : context.Files("config", ".json")) {
    Json config = Json::Parse(::Files::Read(file));
    config.Set("buildTimestamp", Clock::LocalNow().ToString("yyyyMMddHHmm"));
    context.WriteAsset("Config", file.filename().string(), config.Dump(), {file});
  }
}

}  // namespace bake
