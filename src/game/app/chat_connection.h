// Keeps the chat connection up. If it cannot be restored, the game connection goes down with it.
#pragma once

namespace GameMgr {

void InitializeChatClient();
/// Connects, and then signs in.
void StartConnectChatServer();
/// Once a frame: limits the time of the retries.
void UpdateChatClient();
/// After the game connection; no retry follows.
void CloseChatClient();

}  // namespace GameMgr
