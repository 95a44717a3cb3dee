// What the panels and lists of the guild battle share.
#pragma once

#include "game/hud/item_cells.h"
#include "ui/kd_scroll_view_item.h"

/// Writes the line to the log, and opens what the button leads to, if anything.
void LogOnClick(const Handle<Button>& button, std::string line, Action open = {});
/// With its level in place of a count.
void ShowMonster(MapObjectItemComponent& cell, int monsterId);
/// Shows the first `count` of the nodes and hides the others.
void ShowFirst(const std::vector<Handle<Node>>& nodes, int count);

/// A row of any ranking.
class GuildRankedRow : public KDScrollViewItem {
 public:
  /// The first three places get a medal in place of their number.
  void Show(int place, const std::string& name, const std::string& trophies, const std::string& destruction, bool own);

  Handle<Image> guildIcon;
  Handle<Node> avatarComponent, rankedUpSceneObject, rankedDownSceneObject;
  Handle<Label> guildGoldText;

 private:
  Handle<Node> selfBGSceneObject;
  Handle<Image> rankedIcon;
  Handle<Label> rankedText, nameText, trophyText, destroyText;
  BINDINGS(GuildRankedRow, guildIcon, avatarComponent, rankedUpSceneObject, rankedDownSceneObject, guildGoldText,
           selfBGSceneObject, rankedIcon, rankedText, nameText, trophyText, destroyText)
};
