// The start of the framework's services.
#pragma once

namespace Framework {

/// Orders the sorting layers and makes the main-thread queue. Call it before the first scene, and in tests that draw
/// game layers. The other services start on first use; JSON forms need no setting up.
void Initialize();

}  // namespace Framework
