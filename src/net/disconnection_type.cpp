/*
 * Keeps one table of the disconnection types with their names and descriptions, and answers every
 * query by a linear search in it. The views it hands out point to string literals, so they stay
 * valid although `TextsOf` returns a copy.
 */
#include "net/disconnection_type.h"

#include <algorithm>

namespace {

struct Texts {
  DisconnectionType type;
  std::string_view name;
  std::string_view description;
};

// `#name` makes the text from the enumerator itself, so the two can't drift apart.
#define TYPE(name, description) \
  Texts { DisconnectionType::name, #name, description }
constexpr Texts kTexts[] = {
    TYPE(EmergencyStart, "紧急公告开启"),
    TYPE(NetworkConnectionChanged_Expection, "网络连接方式变更_异常"),
    TYPE(GameServerDisconnected, "游戏服断开连接"),
    TYPE(ChatServerTimeout, "聊天服重连超时"),
    TYPE(NetworkConnectionChanged, "网络连接方式变更"),
    TYPE(Test_NextStepAutoDisconnected, "测试下次操作自动重连"),
    TYPE(Test_NextStepManualDisconnected, "测试下次操作断线重连"),
    TYPE(Test_MaulDisconnectNoRollback, "测试断线重连（不回滚数据）"),
    TYPE(Test_MaulDisconnectRollback, "测试断线重连（回滚数据）"),
    TYPE(Test_AutoDisconnect, "测试自动重连"),
    TYPE(Logout, "注销账号"),
    TYPE(HeartbeatStopped, "心跳停止"),
    TYPE(ServerReplyError, "服务器返回错误"),
    TYPE(AutoReconnectTimeout, "自动重连超时"),
    TYPE(CutBackStageTimeout, "切后台超时"),
    TYPE(SocketException, "网络断开"),
};
#undef TYPE

// `None` has no row and gets its name here, with an empty description; so does any value without a
// row. `IsDisconnectionTypeName("None")` is therefore false.
Texts TextsOf(DisconnectionType type) {
  const auto found = std::ranges::find(kTexts, type, &Texts::type);
  return found != std::end(kTexts) ? *found : Texts{type, "None", ""};
}

}  // namespace

std::string_view ToString(DisconnectionType type) { return TextsOf(type).name; }

std::string_view GetDescription(DisconnectionType type) { return TextsOf(type).description; }

bool IsDisconnectionTypeName(std::string_view text) {
  return std::ranges::find(kTexts, text, &Texts::name) != std::end(kTexts);
}
