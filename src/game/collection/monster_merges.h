// What the collection does to the camp's monsters. The map changes at once, and the server is told through the outbox.
#pragma once

#include <string>

struct MyMonsterData;

namespace MyMonsterModel {

/// Merges five of the kind, or else three.
void MergeMonster(MyMonsterData& kind);
/// Makes every five-merge that is ready, in one request. What they make is not merged again.
void DisposableMonster();
/// Sends the merges that `DisposableMonster` has made, if it made any, and grants their experience.
void Server_RequestSynthesisAllMonster(const std::string& tag);
/// Turns monsters of the kind and supplies into the target of its breakthrough row. False if any of them is short.
bool Server_RequestBreakThroughMonster(int monsterId, const std::string& tag);

}  // namespace MyMonsterModel
