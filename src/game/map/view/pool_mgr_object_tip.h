// Lends the tip bubbles, and decides which hint a map object shows.
#pragma once

#include <string_view>
#include <vector>

#include "game/hud/object_tip.h"

namespace PoolMgr_ObjectTip {

/// Reads the account's record of the one-time tips that count as shown.
void InitObjectTipDic();
bool AlreadyObjectTip(int id);

/// The hint to tap or to harvest, or a creature's greeting, whichever the object's rows ask for.
void ShowMapObjectTip(Handle<MapObject> mapObject);
/// For an object that the player has never had before.
void ShowNewMapObjectTip(Handle<MapObject> mapObject);

/// A blank tip that hangs on the node.
Loan<ObjectTip> GetMapobjectTip(Handle<Node> parent);
/// Does nothing for an empty handle, or for a tip of a drag or a screen.
void HideMapobjectTip(Handle<ObjectTip> tip);
void HideAllMapobjectTip();
/// The tips over map objects that show now.
std::vector<Loan<ObjectTip>> ShownMapobjectTips();

Loan<ObjectTip> GetDragTip(Handle<Node> parent);
void RecycleAllDragTip();

/// The hint to tap, above a button of a screen.
Loan<ObjectTip> GetLotteryStoreTip(Handle<Node> parent, std::string_view sortingLayer, int sortingOrder);
void RecycleAllUITip();

}  // namespace PoolMgr_ObjectTip
