/*
 * Opens a speech bubble beside its node on a tap, with `type` itself as the text id and the node's
 * position read at that moment.
 */
#include "game/animation/click_show_dialogue_window.h"

#include "game/animation/message_dialogue_window.h"
#include "l10n/l10_mgr.h"
#include "ui/event_trigger_listener.h"

REGISTER_COMPONENT(ClickShowDialogueWindow)

void ClickShowDialogueWindow::OnStart() {
  EventTriggerListener::Get(GetNode())->onClick.Add(this, [this](Node& node) {
    constexpr float kMaxWidth = 200;
    const std::string text = L10Mgr::GetText(TextId{static_cast<int>(type)});
    PoolMgr_MessageDialogueWindow.GetDialogueWindow(node.Position() + offsetPosition, 1, text, kMaxWidth);
  });
}
