// The log line for a request that the server has turned down: `OnReply(...).OnError(LogReplyError)`.
#pragma once

void LogReplyError(int code);
