// What a connection sends: its replies and the pushes gathered for it, as its sends under way and what waits behind
// them, and the replies withheld.
#include "server/core/gateway/internal.h"

namespace Gateway::internal {

void Session::Send(int command, int flow, const Answer& answer, bool withhold) {
  // Its peer may have seen an answer for which pushes were owed when its request was read, which then come first:
  // to him, and to the others later, so that the lines of a burst whose senders' frames are read in many pieces are
  // pushed to the others together all the same. Those owed since cannot have been seen and follow it: giving him
  // all that were owed so far held the answers of a burst behind some 100 KB each.
  if (flow != 0 && owed && userId_ != 0 && owedAtRead_ > PushedThrough(userId_)) {
    owedToOne(userId_, owedAtRead_);
  }
  const MsgHeader header{.cmd = command, .flow = flow, .responseCode = static_cast<int16_t>(answer.code)};
  if (withhold) {
    MsgTool::EncodeTo(withheld_, header, answer.body);
    CutIfOverLimit();
  } else if (flow != 0 && repliesTogether > 0) {
    if (!open_) return;
    if (repliesHeld_.empty()) repliesHeldFor.push_back(weak_from_this());
    MsgTool::EncodeTo(repliesHeld_, header, answer.body);
    CutIfOverLimit();
  } else {
    Transmit(MsgTool::Encode(header, answer.body), flow != 0);
  }
}

void Session::Gather(std::span<const TcpSocket::Piece> frames) {
  if (frames.empty() || !open_) return;
  if (gathered_.empty()) {
    gatheredFor.push_back(weak_from_this());
    gathered_.reserve(frames.size() + 1);
  }
  // After the replies held so far, which were made before them.
  if (!repliesHeld_.empty()) {
    gatheredBytes_ += repliesHeld_.size();
    gathered_.push_back(std::make_shared<const std::string>(std::exchange(repliesHeld_, {})));
  }
  for (const TcpSocket::Piece& frame : frames) {
    gathered_.push_back(frame);
    gatheredBytes_ += frame.bytes.size();
    HoldShared(frame);
    sharedGathered_.owners.push_back(frame.owner.get());
    sharedGathered_.bytes += frame.bytes.size();
  }
  CutIfOverLimit();
}

bool Session::TakesToEach() {
  if (!open_ || !repliesHeld_.empty() || !behind_.empty() || !behindOwn_.empty()) return false;
  if (socket_.Failed()) {
    Lost();
    return false;
  }
  SendGathered();
  // What was gathered may have had to wait behind its sends under way, and the push then follows it there.
  return open_ && behind_.empty() && behindOwn_.empty();
}

TcpSocket* Session::GiveToEach(const std::shared_ptr<ToEach>& group, size_t bytes) {
  if (group->holders++ == 0) HoldToEach(*group);
  eachUnwritten_.push_back(group);
  ++eachSends_;
  eachBytes_ += bytes;
  CutIfOverLimit();
  return open_ ? &socket_ : nullptr;
}

void Session::Transmit(std::string frames, bool reply) {
  std::vector<TcpSocket::Piece> pieces = std::exchange(gathered_, {});
  const size_t bytes = std::exchange(gatheredBytes_, 0) + frames.size();
  if ((pieces.empty() && frames.empty()) || !open_) return;
  SharedHolds shared = std::exchange(sharedGathered_, {});
  if (sendsUnderWay_ >= kSendsUnderWay || !behind_.empty() || !behindOwn_.empty()) {
    WaitBehind(std::move(pieces), bytes - frames.size(), std::move(frames), std::move(shared), reply);
  } else {
    if (!frames.empty()) pieces.push_back(std::make_shared<const std::string>(std::move(frames)));
    Dispatch(std::move(pieces), bytes, std::move(shared), reply);
  }
  CutIfOverLimit();
}

void Session::Dispatch(std::vector<TcpSocket::Piece> pieces, size_t bytes, SharedHolds shared, bool reply) {
  const size_t cost = bytes + kSendOverhead;
  unsentBytes_ += cost;
  ++sendsUnderWay_;
  const bool shares = !shared.owners.empty();
  if (shares) {
    sharedUnsentBytes_ += shared.bytes;
    sharedUnsent_.push_back(std::move(shared));
  }
  auto sent = [this, cost, shares](std::error_code error) {
    unsentBytes_ -= cost;
    --sendsUnderWay_;
    // Sends are done in the order made.
    if (shares && !sharedUnsent_.empty()) {
      for (const void* owner : sharedUnsent_.front().owners) LetGoShared(owner);
      sharedUnsentBytes_ -= sharedUnsent_.front().bytes;
      sharedUnsent_.pop_front();
    }
    // The peer has gone: the frames that it sent before are served to nobody.
    if (error) {
      const auto keepAlive = shared_from_this();
      return Close();
    }
    // Cut off, it counts for nothing and sends nothing more.
    if (!open_) return;
    if (!behind_.empty() || !behindOwn_.empty()) return SendBehind();
    Recount();
  };
  if (reply) {
    socket_.SendAhead(std::move(pieces), std::move(sent));
  } else {
    socket_.Send(std::move(pieces), std::move(sent));
  }
}

void Session::WaitBehind(std::vector<TcpSocket::Piece> pieces, size_t bytes, std::string frames, SharedHolds shared,
                         bool reply) {
  if (!pieces.empty()) {
    EndOwnBehind();
    std::ranges::move(pieces, std::back_inserter(behind_));
    behindBytes_ += bytes;
  }
  sharedBehind_.owners.insert(sharedBehind_.owners.end(), shared.owners.begin(), shared.owners.end());
  sharedBehind_.bytes += shared.bytes;
  replyBehind_ = replyBehind_ || reply;
  if (frames.empty()) return;
  if (behindOwn_.size() + frames.size() > kBehindPieceBytes) EndOwnBehind();
  const size_t needed = behindOwn_.size() + frames.size();
  // Doubled as it fills, up to the longest piece: a few frames take little room, and a long piece is copied a few
  // times as it grows.
  if (behindOwn_.capacity() < needed) behindOwn_.reserve(std::max(needed, std::min(2 * needed, kBehindPieceBytes)));
  behindOwn_ += frames;
}

void Session::EndOwnBehind() {
  if (behindOwn_.empty()) return;
  behindBytes_ += behindOwn_.capacity();
  behind_.push_back(std::make_shared<const std::string>(std::exchange(behindOwn_, {})));
}

void Session::SendBehind() {
  EndOwnBehind();
  const size_t bytes = BehindBytes();
  behindBytes_ = 0;
  Dispatch(std::exchange(behind_, {}), bytes, std::exchange(sharedBehind_, {}), std::exchange(replyBehind_, false));
  CutIfOverLimit();
}

}  // namespace Gateway::internal

namespace Gateway {

using namespace internal;

void ReleaseWithheld() {
  for (const auto& session : sessions) session->Release();
}

}  // namespace Gateway
