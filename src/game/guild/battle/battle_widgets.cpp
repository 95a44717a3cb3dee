/*
 * Small helpers shared by the guild battle screens: logged buttons, monster cells, rows of stars
 * or slots, and the common part of a ranking row.
 */
#include "game/guild/battle/battle_widgets.h"

#include "base/debug.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GuildRankedRow)

namespace {

constexpr int kMedals = 3;

}  // namespace

void LogOnClick(const Handle<Button>& button, std::string line, Action open) {
  button->onClick.Add(button, [line = std::move(line), open = std::move(open)] {
    Debug::Log(line);
    // Without an action the click is only logged.
    if (open) open();
  });
}

void ShowMonster(MapObjectItemComponent& cell, int monsterId) {
  cell.SetActive(true);
  cell.Show(monsterId, TableDataMgr::GetSingleMapObjectTableData(monsterId)->level);
}

void ShowFirst(const std::vector<Handle<Node>>& nodes, int count) {
  // A count of 2 over three nodes gives on, on, off; zero or less turns all off.
  for (const Handle<Node>& node : nodes) node->SetActive(count-- > 0);
}

void GuildRankedRow::Show(int place, const std::string& name, const std::string& trophies,
                          const std::string& destruction, bool own) {
  // Places 1 to 3 show an icon instead of the number; place 0 shows as a number.
  const bool medal = place >= 1 && place <= kMedals;
  rankedIcon->SetActive(medal);
  if (medal) rankedIcon->SetSprite(SpriteAtlasUtil::GetRankIconByRanking(place));
  rankedText->SetActive(!medal);
  rankedText->SetText(std::to_string(place));
  nameText->SetText(name);
  trophyText->SetText(trophies);
  destroyText->SetText(destruction);
  selfBGSceneObject->SetActive(own);
}
