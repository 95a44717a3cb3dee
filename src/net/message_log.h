// How messages appear in the log, which can be uploaded.
#pragma once

#include <string>

#include "schema/records.h"

/// The message as JSON with its secrets masked; "null" for no message.
std::string LoggedForm(const Schema::Record* message);
