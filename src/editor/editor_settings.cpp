/*
 * Keeps the editor's one settings value, private to this file, until replaced.
 */
#include "editor/editor_settings.h"

namespace {

EditorSettings current;

}  // namespace

const EditorSettings& EditorSettings::Current() { return current; }

void EditorSettings::Set(EditorSettings settings) { current = std::move(settings); }
