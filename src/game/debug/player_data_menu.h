// The player-data menu of the debug canvas: changes a currency or supply by a signed amount, and calls on the store.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data.pb.h"
#include "engine/canvas/dropdown.h"
#include "engine/text/input_field.h"
#include "ui/bindable_view.h"

namespace ServerEnum {

/// A supply kind that the menu offers: its value of the schema's `Variable`, its member name and its text.
struct Variable {
  data::Variable value;
  const char* member;
  const char* description;
};

/// In declaration order; the values have gaps.
const std::vector<Variable>& Variables();

}  // namespace ServerEnum

class DebugUI_PlayerDataSubInterface : public BindableView {
 public:
  /// The drop-down texts.
  static const std::vector<std::string>& playerDataEnumArrNames();

 private:
  void OnAwake() override;
  void OnChangePlayerDataButtonClick();

  /// From a drop-down text to the member name of its supply kind.
  static inline std::map<std::string, std::string> playerDataEnumArrNamesDict;

  Handle<Dropdown> playerDataDropDowm;
  Handle<InputField> changePlayerDataInputField;
  Handle<Button> changePlayerDataButton, clearTicketsButton, restorePurchaseButton;
  BINDINGS(DebugUI_PlayerDataSubInterface, playerDataDropDowm, changePlayerDataInputField, changePlayerDataButton,
           clearTicketsButton, restorePurchaseButton)
};
