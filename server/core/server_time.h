// The server's clock. It stands still during a request. Times are Unix seconds unless their name says otherwise.
#pragma once

#include <cstdint>
#include <filesystem>

namespace ServerTime {

int64_t Now();
int64_t NowMs();
/// The zone in which days are counted, in seconds east of UTC.
int UtcOffset();

// The start of the next day, Monday and month: the very values that the client works out.
int64_t EndOfDay(int64_t time = Now());
int64_t EndOfWeek(int64_t time = Now());
int64_t EndOfMonth(int64_t time = Now());

void SetUtcOffset(int seconds);
/// From now on the time is what that file holds, in milliseconds. That is how a test shares its virtual time.
void FollowFile(std::filesystem::path file);
void Shift(int64_t milliseconds);
/// Reads the clock; called before each request.
void Refresh();

}  // namespace ServerTime
