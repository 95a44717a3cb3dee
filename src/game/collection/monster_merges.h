// What the collection does to the camp's monsters. The map changes at once, and the server is told through the outbox.
#pragma once

struct MyMonsterData;

namespace MyMonsterModel {

/// Merges five of the kind, or else three.
void MergeMonster(const MyMonsterData& kind);
/// Makes every five-merge that is ready, in one request. What they make is not merged again.
void DisposableMonster();
/// Turns monsters of the kind and supplies into the target of its breakthrough row. False if any of them is short.
bool Server_RequestBreakThroughMonster(int monsterId);

}  // namespace MyMonsterModel
