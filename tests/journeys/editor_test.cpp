#include "editor/start_editor.h"
#include "editor/terrain_editor.h"
#include "editor/terrain_editor_mgr.h"
#include "support/journey/world.h"

namespace {

class TempEditorFolders {
 public:
  EditorSettings Settings() const { return {maps_.Get(), output_.Get()}; }
  Files::Path Maps() const { return maps_.Get(); }

 private:
  Files::TempFolder maps_, output_;
};

}  // namespace

TEST(Editor, Opens) {
  const TempEditorFolders folders;
  World world{std::make_shared<Backend>()};
  world.PlayWithoutGame([&](Player& player) {
    StartEditor(folders.Settings());
    player.Step(10);
    player.Shot("editor_start");
  });
}
