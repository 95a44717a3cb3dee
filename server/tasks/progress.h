// What the server itself holds of the progress of the camp's task chains. The client counts a task's progress and
// reports it; a claim is paid only when what the server has stored, or seen done since the task became current, comes
// to the task's count. Whoever handles a deed that a task counts reports it here.
#pragma once

#include <vector>

#include "server/core/user.h"
#include "tables/rows/tasks.h"
#include "tables/table_enums.h"

namespace TaskProgress {

/// A deed of that kind, with the object that it concerns (0 for none), counted as the client counts it toward each
/// current task whose target the object meets.
void Count(const User& user, TaskType kind, int objectId = 0, int count = 1);
/// A deed that concerns several objects counts once toward each task whose target one of them meets.
void Count(const User& user, TaskType kind, const std::vector<int>& objectIds, int count = 1);
/// The server's count of a task that has just become its chain's current one.
void Start(const User& user, const TaskTableData& row);
/// Refuses the claim of a task whose count the server does not hold.
void RequireDone(const User& user, const TaskTableData& row);

}  // namespace TaskProgress
