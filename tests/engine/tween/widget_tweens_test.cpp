/*
 * Checks tweens on a label: text typed out bit by bit, and which tweens killing a node reaches.
 */
#include "engine/tween/widget_tweens.h"

#include "engine/text/label.h"
#include "support/engine_test.h"

namespace {

using WidgetTweensTest = EngineTest;

TEST_F(WidgetTweensTest, TypesWholeCharactersAndTags) {
  const auto label = Node::Create("label")->AddComponent<Label>();
  Tweens::TypeText(label, "a<b>你好</b>!", 1).SetEase(Ease::Linear);
  RunFor(500ms);
  // Four characters are visible and tags count for nothing, so half the time shows two of them.
  EXPECT_EQ(label->Text(), "a<b>你");
  RunFor(500ms);
  EXPECT_EQ(label->Text(), "a<b>你好</b>!");
}

TEST_F(WidgetTweensTest, KillingANodeStopsItsMoveButNotItsFade) {
  const auto node = Node::Create("label");
  const auto label = node->AddComponent<Label>();
  Tweens::AnchoredMoveX(node, 100, 1).SetEase(Ease::Linear);
  Tweens::Fade(label, 0, 1);
  RunFor(500ms);
  // The fade's target is the label, not the node, so it runs on.
  Tweens::Kill(node);
  RunFor(500ms);
  EXPECT_NEAR(label->GetRect().AnchoredPosition().x, 50, 0.01f);
  EXPECT_EQ(label->Alpha(), 0);
}

}  // namespace
