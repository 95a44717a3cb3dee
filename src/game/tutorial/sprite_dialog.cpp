/*
 * Lays out a tutorial speech bubble around its text. The text's height decides the background's
 * height, and the background is then stacked on the arrow. The version with a portrait runs this
 * layout first and sizes its frame from the result.
 */
#include "game/tutorial/sprite_dialog.h"

#include "game/animation/interface_animations.h"

REGISTER_COMPONENT(SpriteDialog)
REGISTER_COMPONENT(SpriteDialog_NPC)

namespace {

constexpr float kTextMargins = 0.5f;
constexpr float kPortraitOverhang = 0.25f;

}  // namespace

void SpriteDialog::Show(const std::string& content) {
  SetActive(true);
  describe->SetText(content);
  const float textHeight = describe->PreferredHeight();
  describe->SetSize({describe->Size().x, textHeight});
  // A text 1.0 high gives a background 1.5 high. With an arrow 0.4 high, the centres lie at 0.2
  // and 0.75 + 0.4 = 1.15.
  const Vec2 size{background->Size().x, textHeight + kTextMargins};
  const float arrowHeight = arrow->Size().y * arrow->GetNode().LocalScale().y;
  arrow->GetNode().SetLocalPosition({0, arrowHeight / 2, 0});
  background->SetSize(size);
  background->GetNode().SetLocalPosition({0, size.y / 2 + arrowHeight, 0});
  AnimMgr::PlayDialogAnimation_Show(GetNode());
}

void SpriteDialog::Hide() { AnimMgr::PlayDialogAnimation_Hide(GetNode()); }

void SpriteDialog_NPC::Show(const std::string& content, Ref<Sprite> npcSprite) {
  npc->SetSprite(std::move(npcSprite));
  SpriteDialog::Show(content);
  // Read only after the base layout, which has just fitted the background to this text. For 4 by
  // 1.5 the side is 1.75 and x is -2.875, half of both widths together.
  const Vec2 size = background->Size();
  const float side = size.y + kPortraitOverhang;
  npcBg->GetNode().SetLocalScale(side / npcBg->Size().y);
  npcBg->GetNode().SetLocalPosition({-(size.x + side) / 2, 0, 0});
}

void PoolMgr::RecycleAllSpriteDialogs() {
  PoolMgr_SpriteDialog.RecycleAll();
  PoolMgr_SpriteDialog_NPC.RecycleAll();
}
