// The tutorial's speech bubbles on the map.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"
#include "engine/text/world_label.h"
#include "resources/view_pool.h"

/// Its pointer is at its origin, and it grows upwards with its text.
class SpriteDialog : public Component {
 public:
  void Show(const std::string& content);
  /// It stays lent.
  void Hide();

 protected:
  Handle<SpriteRenderer> arrow, background;
  Handle<WorldLabel> describe;
  BINDINGS(SpriteDialog, arrow, background, describe)
};

/// With the speaker's portrait.
class SpriteDialog_NPC : public SpriteDialog {
 public:
  void Show(const std::string& content, Ref<Sprite> npcSprite);

 private:
  Handle<SpriteRenderer> npcBg, npc;
  BINDINGS(SpriteDialog_NPC, npcBg, npc)
};

inline ViewPool<SpriteDialog> PoolMgr_SpriteDialog{"SpriteDialog"};
inline ViewPool<SpriteDialog_NPC> PoolMgr_SpriteDialog_NPC{"SpriteDialog_NPC"};

namespace PoolMgr {

/// Of both kinds.
void RecycleAllSpriteDialogs();

}  // namespace PoolMgr
