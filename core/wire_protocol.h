// The framing of the game-server byte stream, and the protocol object the
// TCP client keeps per connection.
//
//   std::size_t used = 0;
//   FrameCut cut = CutFrames(bytes, n, GameSocket::PerRecLen,
//                            [](std::vector<std::uint8_t> frame) { queue(frame); return true; });
//   // cut.consumed bytes were whole frames; the rest is the start of the next
//
// CutFrames is the only place that reads frame size fields: the socket's
// splitters and the protocol object's CreateMessages all cut through it. A
// size field below 9 or above the limit stops the cut with `bad` set (the
// stream is out of step and the connection goes). A frame handler that
// answers false stops it too (`refused`: a bound of the receiver).
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/u_message.h"

struct FrameCut {
  std::size_t consumed = 0;  // bytes of whole frames handed on
  bool bad = false;          // a size field out of range
  std::int32_t badSize = 0;
  bool refused = false;      // the frame handler answered false
};

template <class OnFrame>
FrameCut CutFrames(const std::uint8_t* data, std::size_t n, std::int32_t maxFrame, OnFrame&& onFrame) {
  FrameCut cut;
  while (n - cut.consumed >= UMessage::HeaderSize) {
    const std::uint8_t* at = data + cut.consumed;
    // Little-endian on the wire, whatever the host.
    const std::uint32_t raw = static_cast<std::uint32_t>(at[5]) | static_cast<std::uint32_t>(at[6]) << 8 |
                              static_cast<std::uint32_t>(at[7]) << 16 | static_cast<std::uint32_t>(at[8]) << 24;
    std::int32_t size = 0;
    std::memcpy(&size, &raw, 4);
    if (size < static_cast<std::int32_t>(UMessage::HeaderSize) || size > maxFrame) {
      cut.bad = true;
      cut.badSize = size;
      return cut;
    }
    if (static_cast<std::size_t>(size) > n - cut.consumed) break;
    if (!onFrame(std::vector<std::uint8_t>(at, at + size))) {
      cut.refused = true;
      return cut;
    }
    cut.consumed += static_cast<std::size_t>(size);
  }
  return cut;
}

class IScsWireProtocol {
 public:
  virtual ~IScsWireProtocol() = default;
  virtual std::vector<std::uint8_t> GetBytes(const IScsMessage& message) = 0;
  // Whole frames from the received bytes; a partial frame stays buffered.
  virtual std::vector<std::unique_ptr<IScsMessage>> CreateMessages(const std::vector<std::uint8_t>& received) = 0;
  virtual std::unique_ptr<IScsMessage> BuildMessage(std::vector<std::uint8_t> bytes) = 0;
  virtual void Reset() = 0;
};

class IScsWireProtocolFactory {
 public:
  virtual ~IScsWireProtocolFactory() = default;
  virtual std::unique_ptr<IScsWireProtocol> CreateWireProtocol() = 0;
};

// The connection's protocol object. The socket cuts its stream itself (with
// CutFrames); of this class the socket uses the factory and Reset.
class BinarySerializationProtocol : public IScsWireProtocol {
 public:
  static constexpr std::uint32_t MaxMessageLength = 134217728;

  std::vector<std::uint8_t> GetBytes(const IScsMessage& message) override { return SerializeMessage(message); }
  // Through CutFrames; a size field out of step drops what is buffered.
  std::vector<std::unique_ptr<IScsMessage>> CreateMessages(const std::vector<std::uint8_t>& received) override;
  std::unique_ptr<IScsMessage> BuildMessage(std::vector<std::uint8_t> bytes) override {
    return DeserializeMessage(std::move(bytes));
  }
  void Reset() override {
    if (!_receiveMemoryStream.empty()) _receiveMemoryStream = {};
  }
  std::size_t BufferedBytes() const { return _receiveMemoryStream.size(); }

 protected:
  // No generic object serialisation here: nothing but UMessage travels.
  virtual std::vector<std::uint8_t> SerializeMessage(const IScsMessage&) { return {}; }
  virtual std::unique_ptr<IScsMessage> DeserializeMessage(std::vector<std::uint8_t>) { return nullptr; }

 private:
  std::vector<std::uint8_t> _receiveMemoryStream;
};

class MyWireProtocol : public BinarySerializationProtocol {
 protected:
  std::vector<std::uint8_t> SerializeMessage(const IScsMessage& message) override;
  std::unique_ptr<IScsMessage> DeserializeMessage(std::vector<std::uint8_t> bytes) override;
};

class MyWireProtocolFactory : public IScsWireProtocolFactory {
 public:
  std::unique_ptr<IScsWireProtocol> CreateWireProtocol() override { return std::make_unique<MyWireProtocol>(); }
};

class BinarySerializationProtocolFactory : public IScsWireProtocolFactory {
 public:
  std::unique_ptr<IScsWireProtocol> CreateWireProtocol() override {
    return std::make_unique<BinarySerializationProtocol>();
  }
};
