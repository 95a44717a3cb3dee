#include "support/journey/screen_steps.h"

#include "base/strings.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/input_field.h"
#include "engine/text/label.h"

bool IsShown(std::string_view text) {
  for (const Handle<Node>& root : Scene::Roots()) {
    for (const Handle<Label>& label : root->GetComponentsInChildren<Label>()) {
      if (label->IsRunning() && Strings::Contains(label->Text(), text)) return true;
    }
  }
  return false;
}

void FillIn(Player& player, std::string_view field, std::string text) {
  player.Tap(field);
  player.Find(field)->GetComponent<InputField>()->SetText("");
  player.Type(std::move(text));
}
