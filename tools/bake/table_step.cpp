// Joins and checks the configuration tables. Runs after the texts, which the rows refer to.
#include <set>

#include "bake/steps.h"
#include "bake/table_files.h"
#include "base/json.h"
#include "base/strings.h"
#include "tables/check/content_check.h"
#include "tables/table_data_mgr.h"

namespace bake {
namespace {

constexpr std::string_view kFolder = "Table";

std::set<int> BakedTextIds(const Context& context) {
  std::set<int> ids;
  const Json texts = Json::Parse(ReadFile(context.Pack() / kFolder / "TextTableData.json"));
  for (const Json& text : texts.AsArray()) ids.insert(text["id"].AsInt());
  return ids;
}

/// Reports every fault at once, each on a line of its own.
void Check(const Context& context, const TableFiles& tables) {
  const std::set<int> textIds = BakedTextIds(context);
  const std::map<std::string, Path> maps = MapFiles(context);
  const ContentSource source{
      .tableText = [&](const std::string& name) { return tables.Text(name); },
      .hasText = [&](int id) { return textIds.contains(id); },
      .hasMapTemplate = [&](const std::string& name) { return maps.contains(name); },
  };
  std::vector<std::string> faults;
  for (const ContentFault& fault : CheckContent(source)) {
    faults.emplace_back(Error(tables.Where(fault.table, fault.rowId), fault.ToString()).what());
  }
  if (!faults.empty()) throw std::runtime_error(Strings::Join(faults, "\n"));
}

}  // namespace

void BakeTables(Context& context) {
  const TableFiles tables(context);
  Check(context, tables);

  std::string all;
  for (const std::string& name : TableDataMgr::GetTableNames()) {
    const std::string text = tables.Text(name);
    context.WriteAsset(kFolder, name + ".json", text);
    all += text;
  }
  // The version that client and server compare, and that a replay must have been recorded with.
  context.WriteAsset(kFolder, "versionInfo.txt", Digest(all));
}

}  // namespace bake
