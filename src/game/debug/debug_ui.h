// The developer's debug canvas: a drop-down of eight menus, opened and closed by Z or a three-finger swipe.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/canvas/dropdown.h"
#include "engine/input/gestures.h"
#include "ui/bindable_view.h"

/// The menus, in the order of the drop-down.
enum class DebugModeEnum { AccountLogin, PlayerData, Guide, ObjectManagement, Level, Combat, Set, Other };

inline constexpr std::array<const char*, 8> kDebugModeNames{"账号登录", "玩家数据", "引导", "物体操作",
                                                            "关卡",     "战斗",     "设置", "其他"};

/// The switch. It only raises its event; the canvas listens.
class DebugUIGestureMgr : public Component {
 public:
  static inline Handle<DebugUIGestureMgr> Instance;

  /// True opens, false closes.
  Event<bool> Event_OpenDebugUI;
  int clickKeyCount = 0;

 private:
  void OnAttach() override;
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnSwipe(const SwipeGesture& swipe);
};

/// The canvas: shows `content` while open, and in it the menu that the drop-down names.
class DebugUI : public BindableView {
 public:
  /// The names of the modes, in value order.
  static const std::vector<std::string>& DebugModeEnumArrNames();

 private:
  void OnAwake() override;
  void Open(bool open);
  void ShowMenu(int mode);

  Handle<Node> content;
  Handle<Dropdown> modelSelectDropDown;
  Handle<Node> accountLoginMenus, playerDataMenus, guidePanel, objectManagementMenus, levelMenus, combatMenus, setMenus,
      otherMenus;
  BINDINGS(DebugUI, content, modelSelectDropDown, accountLoginMenus, playerDataMenus, guidePanel, objectManagementMenus,
           levelMenus, combatMenus, setMenus, otherMenus)
};
