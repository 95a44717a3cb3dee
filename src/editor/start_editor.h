// Where the executable and the journeys hand over to the map editor.
#pragma once

#include "editor/editor_settings.h"

inline constexpr char kEditorScene[] = "Editor";

/// Loads the tables and texts and opens the editor's scene in the open application; the frame loop follows. The
/// editor talks to no server.
void StartEditor(const EditorSettings& settings);
