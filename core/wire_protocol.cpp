#include "core/wire_protocol.h"

#include <cstring>

std::vector<std::unique_ptr<IScsMessage>> BinarySerializationProtocol::CreateMessages(
    const std::vector<std::uint8_t>& received) {
  std::vector<std::unique_ptr<IScsMessage>> out;
  _receiveMemoryStream.insert(_receiveMemoryStream.end(), received.begin(), received.end());
  while (_receiveMemoryStream.size() >= UMessage::HeaderSize) {
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i) size |= static_cast<std::uint32_t>(_receiveMemoryStream[5 + i]) << (8 * i);
    if (size < UMessage::HeaderSize || size > MaxMessageLength) {
      _receiveMemoryStream.clear();  // the stream is out of step: drop it
      break;
    }
    if (size > _receiveMemoryStream.size()) break;
    std::vector<std::uint8_t> frame(_receiveMemoryStream.begin(), _receiveMemoryStream.begin() + size);
    _receiveMemoryStream.erase(_receiveMemoryStream.begin(), _receiveMemoryStream.begin() + size);
    if (auto m = BuildMessage(std::move(frame))) out.push_back(std::move(m));
  }
  return out;
}

std::vector<std::uint8_t> MyWireProtocol::SerializeMessage(const IScsMessage& message) {
  if (const auto* m = dynamic_cast<const UMessage*>(&message)) {
    UMessage copy = *m;
    return copy.ToBytes();
  }
  return {};
}

std::unique_ptr<IScsMessage> MyWireProtocol::DeserializeMessage(std::vector<std::uint8_t> bytes) {
  if (bytes.size() < UMessage::HeaderSize) return nullptr;
  return std::make_unique<UMessage>(std::move(bytes));
}
