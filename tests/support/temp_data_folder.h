// Keeps a test away from the user's own data.
#pragma once

#include "platform/files.h"
#include "platform/folders.h"

/// Makes a new empty folder the data folder, and deletes it in the end.
class TempDataFolder {
 public:
  TempDataFolder() { Folders::SetData(folder_.Get()); }

 private:
  Files::TempFolder folder_;
};
