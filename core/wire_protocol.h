// The protocol object the TCP client keeps per connection. Frames are built
// by UMessage::GetBytes and cut by the client's own splitter, so of these
// classes only the factory and Reset are in use; the generic serialisation
// path of the server family is not built (nothing reaches it).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/u_message.h"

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

class BinarySerializationProtocol : public IScsWireProtocol {
 public:
  static constexpr std::uint32_t MaxMessageLength = 134217728;

  std::vector<std::uint8_t> GetBytes(const IScsMessage& message) override { return SerializeMessage(message); }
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
