/*
 * Turns received bytes into messages, and messages into bytes. Input collects in one buffer,
 * CutFrames cuts the whole frames off its front, and each goes through BuildMessage to the virtual
 * DeserializeMessage. The start of an unfinished frame waits for the next call.
 */
#include "core/wire_protocol.h"

#include <limits>

std::vector<std::unique_ptr<IScsMessage>> BinarySerializationProtocol::CreateMessages(
    const std::vector<std::uint8_t>& received) {
  std::vector<std::unique_ptr<IScsMessage>> out;
  _receiveMemoryStream.insert(_receiveMemoryStream.end(), received.begin(), received.end());
  constexpr std::int32_t limit = static_cast<std::int32_t>(
      std::min<std::uint32_t>(MaxMessageLength, std::numeric_limits<std::int32_t>::max()));
  const FrameCut cut =
      CutFrames(_receiveMemoryStream.data(), _receiveMemoryStream.size(), limit, [&](std::vector<std::uint8_t> f) {
        // A frame that gives no message is left out but still counts as consumed.
        if (auto m = BuildMessage(std::move(f))) out.push_back(std::move(m));
        return true;
      });
  // Messages built before the bad size are still returned.
  if (cut.bad) _receiveMemoryStream.clear();  // the stream is out of step: drop it
  else _receiveMemoryStream.erase(_receiveMemoryStream.begin(),
                                  _receiveMemoryStream.begin() + static_cast<std::ptrdiff_t>(cut.consumed));
  return out;
}

std::vector<std::uint8_t> MyWireProtocol::SerializeMessage(const IScsMessage& message) {
  if (const auto* m = dynamic_cast<const UMessage*>(&message)) {
    // ToBytes works on a copy, so the caller's const message stays untouched.
    UMessage copy = *m;
    return copy.ToBytes();
  }
  return {};
}

std::unique_ptr<IScsMessage> MyWireProtocol::DeserializeMessage(std::vector<std::uint8_t> bytes) {
  if (bytes.size() < UMessage::HeaderSize) return nullptr;
  return std::make_unique<UMessage>(std::move(bytes));
}
