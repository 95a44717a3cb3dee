#include "net/outbox_files.h"

#include "base/debug.h"
#include "base/strings.h"
#include "net/codec/bytes_tool.h"
#include "platform/crypto.h"
#include "platform/folders.h"
#include "schema/records.h"

namespace {

constexpr std::string_view FileName_SendCache = "Sended_{0:D8}.dat";
constexpr std::string_view Directory_SendCache = "{0}/Cache/{1}/{2}";

// The type name's length is written seven bits to a byte, lowest first.
constexpr int kBitsPerByte = 7;
constexpr size_t kMoreFollows = 0x80;
constexpr int kMostLengthBytes = 5;

void WriteLength(std::string& bytes, size_t length) {
  for (; length >= kMoreFollows; length >>= kBitsPerByte) bytes += static_cast<char>(length | kMoreFollows);
  bytes += static_cast<char>(length);
}

size_t ReadLength(std::string_view& bytes) {
  size_t length = 0;
  for (int i = 0; i < kMostLengthBytes; ++i) {
    const size_t byte = BytesTool::ReadByte(bytes);
    length |= (byte & ~kMoreFollows) << (i * kBitsPerByte);
    if (byte < kMoreFollows) return length;
  }
  throw std::runtime_error("the length of the type name does not end");
}

// A file ends with a check of all that comes before it, so that a garbled file that still parses is not sent as a
// change that the player never made. A file written before there was a check ends with the type name, and passes.
constexpr size_t kCheckLength = 8;

std::string CheckOf(std::string_view bytes) { return Crypto::Md5Hex(bytes).substr(0, kCheckLength); }

std::optional<int> GetFlowFromPath(const Files::Path& path) {
  const std::string stem = path.stem();
  return Strings::Parse<int>(std::string_view(stem).substr(stem.rfind('_') + 1));
}

void Delete(const Files::Path& path) {
  Debug::Contain([&] { Files::Delete(path); });
}

/// Judges the files of one login, in order. The first that breaks the run takes all later ones with it.
class Run {
 public:
  explicit Run(int serverFlow) : serverFlow_(serverFlow) {}

  /// Whether the file belongs to the run.
  bool Take(const std::string& path) try {
    if (!stopMark_.empty()) return Drop("加载失败：" + path + stopMark_);
    const std::optional<int> namedFlow = GetFlowFromPath(path);
    if (!namedFlow) throw std::runtime_error("its name holds no number");
    OutboxMessage message = OutboxMessage::FromBytes(Files::Read(path));
    if (message.flow <= serverFlow_) return Drop("文件加载失败：" + path + " 原因：此条消息已经落后于服务器需要清除");
    if (message.flow != *namedFlow) {
      stopMark_ = "，在此之前发生过文件Flow值与文件内Flow值不一致的情况";
      return Drop(
          Format("加载失败：{0}，原因：文件名读取到的Flow：{1}与文件保存的实际Flow：{2}"
                 "不一致。包含此消息在内的之后所有消息丢弃",
                 path, *namedFlow, message.flow));
    }
    if (message.flow - kFlowStep != (messages.empty() ? serverFlow_ : messages.back().flow)) {
      stopMark_ = "，在此之前发生过文件Flow值与预期的Flow值不一致的情况";
      return Drop("加载失败：" + path +
                  "，原因：与预期Flow值不符合（Flow值的规则为+2)。包含此消息在内的之后所有消息丢弃");
    }
    if (!Schema::Parse(message.typeName, message.body)) throw std::runtime_error("it holds no message of the schema");
    report.push_back("加载成功：" + path);
    messages.push_back(std::move(message));
    return true;
  } catch (const std::exception& failure) {
    stopMark_ = "，在此之前发生过文件加载异常情况";
    return Drop("文件：" + path + "在加载时出现异常" + failure.what() + "，包含此消息在内之后所有的消息都丢弃");
  }

  std::vector<OutboxMessage> messages;
  std::vector<std::string> report;

 private:
  bool Drop(std::string why) {
    report.push_back(std::move(why));
    return false;
  }

  int serverFlow_;
  std::string stopMark_;
};

}  // namespace

std::string OutboxMessage::ToBytes() const {
  std::string bytes;
  BytesTool::Write(bytes, flow);
  BytesTool::Write(bytes, command);
  BytesTool::WriteString(bytes, body);
  WriteLength(bytes, typeName.size());
  bytes += typeName;
  return bytes + CheckOf(bytes);
}

OutboxMessage OutboxMessage::FromBytes(std::string_view bytes) {
  const std::string_view whole = bytes;
  OutboxMessage message;
  message.flow = BytesTool::ReadInt32(bytes);
  message.command = BytesTool::ReadInt32(bytes);
  message.body = BytesTool::ReadString(bytes);
  const size_t nameLength = ReadLength(bytes);
  message.typeName = BytesTool::ReadBytes(bytes, nameLength);
  if (!bytes.empty() &&
      (bytes.size() != kCheckLength || bytes != CheckOf(whole.substr(0, whole.size() - kCheckLength))))
    throw std::runtime_error("what it holds does not match its check");
  return message;
}

OutboxFiles::OutboxFiles(int uid, std::string connectionName)
    : name_(std::move(connectionName)),
      cacheDirectory_(Format(Directory_SendCache, Folders::Data().string(), uid, name_)) {
  try {
    Files::CreateFolder(cacheDirectory_);
  } catch (const std::exception& error) {
    // Each message that cannot be kept is told of when it is sent.
    Debug::LogWarning(name_ + " 发送缓存目录无法创建：" + error.what());
  }
}

Files::Path OutboxFiles::PathOf(int flow) const { return cacheDirectory_ / Format(FileName_SendCache, flow); }

std::vector<Files::Path> OutboxFiles::List() const {
  std::vector<Files::Path> paths = Files::List(cacheDirectory_, "Sended_*.dat");
  // A stray file without a number comes last, so that it costs no good message.
  std::ranges::sort(paths, {}, [](const Files::Path& path) { return GetFlowFromPath(path).value_or(INT32_MAX); });
  return paths;
}

void OutboxFiles::SaveSentMessage(const OutboxMessage& message) const try {
  Files::Write(PathOf(message.flow), message.ToBytes());
} catch (const std::exception& failure) {
  Debug::LogError(name_ + " + Cache SaveSentMessage时出错:" + failure.what());
}

void OutboxFiles::RemoveCachedMessage(int flow) const {
  const Files::Path path = PathOf(flow);
  if (!Files::Exists(path)) return Debug::LogError(Format("要删除的文件不存在：{0}", path.string()));
  Delete(path);
}

void OutboxFiles::RemoveAll() const { std::ranges::for_each(List(), Delete); }

std::vector<OutboxMessage> OutboxFiles::LoadLocalMessage(int serverFlow) const {
  // A message whose write was cut short was never sent, and its draft would stay for good.
  Files::DeleteDrafts(cacheDirectory_);
  const std::vector<Files::Path> paths = List();
  Run run(serverFlow);
  run.report = {Format("{0}+Cache 本地缓存中有{1}条已发送但服务器未收到的消息", name_, paths.size()),
                "加载本地缓存消息："};
  for (const Files::Path& path : paths) {
    if (!run.Take(path)) Delete(path);
  }
  Debug::Log(Strings::Join(run.report, "\n"));
  return std::move(run.messages);
}
