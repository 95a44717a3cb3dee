// The frames that both connections carry: a big-endian header, then a body whose bytes are substituted.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MsgHeader {
  static constexpr int HEADER_LENGTH = 17;
  static constexpr std::array<char, 2> FLAG{'Q', 'V'};

  int32_t totalLength = HEADER_LENGTH;  ///< The bytes that follow this field; `Encode` sets it.
  std::array<char, 2> flag = FLAG;
  int32_t cmd = 0;
  uint8_t encryptCode = 0;  ///< Adds up to 0 with the plain body's bytes. Nobody checks it.
  int32_t flow = 0;         ///< Pairs a reply with its request: odd as a rule, even for the outbox, 0 for a push.
  int16_t responseCode = 0;

  static MsgHeader GetMsgHeader(int cmd, int flow) { return {.cmd = cmd, .flow = flow}; }
  /// Reads the header at the start of the bytes.
  static MsgHeader Parse(std::string_view bytes);
  std::string GetBytes() const;
  void AppendTo(std::string& bytes) const;
  /// The bytes of the body that follows, as `totalLength` announces them.
  size_t BodyBytes() const;
};

/// One received frame.
struct MsgData {
  int cmd = 0;
  int flow = 0;
  std::string data;
  int responseCode = 0;

  std::string ToString() const;
  bool operator==(const MsgData&) const = default;
};

/// The codec of one connection.
class MsgTool {
 public:
  static std::string Encode(MsgHeader header, std::string_view data = {}, bool encrypt = true);
  /// Appends the frame to those before it.
  static void EncodeTo(std::string& frames, MsgHeader header, std::string_view data = {}, bool encrypt = true);

  /// The frames that these bytes complete; an unfinished one is kept for the next call. A header with a wrong flag is
  /// logged, and dropped with all that follows it.
  std::vector<MsgData> Decode(std::string_view bytes, bool decrypt = true);
  /// The same, appended to those that wait: for a server that keeps its connections' frames until their turns. Bytes
  /// that hold whole frames are read where they lie, and only an unfinished frame's are kept. How many it appended.
  size_t DecodeInto(std::string_view bytes, std::deque<MsgData>& frames, bool decrypt = true);
  /// Whether the last `Decode` met a wrong flag.
  bool LostSync() const { return lostSync_; }
  /// Whether a wrong flag is logged as it is met; a server that tells its peers' faults a while at a time says no.
  void LogLostSync(bool log) { logsLostSync_ = log; }
  size_t UnfinishedBytes() const { return buffCache_.size(); }
  /// What the unfinished frame will take once whole, as its header announces; the bytes kept until the header is in.
  size_t AnnouncedBytes() const;
  /// The header of the unfinished frame, once it has come whole.
  std::optional<MsgHeader> UnfinishedHeader() const;
  /// Makes room for the whole of the unfinished frame at once, so that what it takes is what its header announces.
  void ReserveUnfinished();
  /// For a new connection.
  void Reset() { *this = {}; }

 private:
  template <class Frames>
  size_t DecodeWith(std::string_view bytes, bool decrypt, Frames& frames);

  std::string buffCache_;
  bool lostSync_ = false;
  bool logsLostSync_ = true;
};
