/*
 * Pins down the byte layout of UMessage frames, then checks that reading returns what was added. A
 * frame is the byte 1, a four-byte message id, a four-byte total length and the body, with numbers
 * in little-endian order. Outgoing messages are turned into bytes and parsed again before a test
 * reads from them. The remaining tests cover tolerated and rejected input, the byte converters,
 * and the protocol object that splits received bytes into messages.
 */
#include "core/u_message.h"

#include <gtest/gtest.h>

#include "core/emsg_enum.h"
#include "core/type_convert.h"
#include "core/wire_protocol.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reading works on a received message, so an outgoing one is serialized and parsed again first.
UMessage Received(const UMessage& out) { return UMessage(out.GetBytes()); }

// Puts the given bytes into the body as they are, without a length in front, so a test can build
// fields that the typed Add calls would never write.
UMessage Frame(std::uint32_t id, const Bytes& body) {
  UMessage out(id);
  out.Add(body);
  return Received(out);
}

TEST(UMessageTest, GoldenFrames) {
  // 2008 is 0x07D8, stored as D8 07 00 00. With an empty body the length is 9, since it counts the
  // header too.
  EXPECT_EQ(UMessage(QuillmarshGateMsg_PlayerApplyLoginGame).GetBytes(),
            (Bytes{0x01, 0xD8, 0x07, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00}));

  UMessage login(QuillmarshMsg_PLAYERLOGIN);
  login.Add(std::uint32_t{18888});
  login.Add("dev");
  login.Add("1.0.0");
  login.Add(std::uint8_t{0});
  for (int i = 0; i < 3; ++i) login.Add(std::string());
  // Each text is a four-byte length and its bytes, so an empty one still takes four. The total is
  // 9 + 4 + 7 + 9 + 1 + 12 = 42, and 18888 is 0x49C8, stored as C8 49 00 00.
  EXPECT_EQ(login.GetBytes(), (Bytes{0x01, 0x02, 0, 0, 0, 42, 0, 0, 0, 0xC8, 0x49, 0, 0, 3, 0, 0, 0, 'd', 'e', 'v', 5, 0,
                                     0, 0, '1', '.', '0', '.', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  UMessage back(QuillmarshMsg_APPBACKSTATENOTIFYGAMESERVER);
  back.Add(std::uint32_t{18888});
  back.Add(true);
  // A bool takes one byte: 9 + 4 + 1 = 14.
  EXPECT_EQ(back.GetBytes(), (Bytes{0x01, 0xA8, 0, 0, 0, 14, 0, 0, 0, 0xC8, 0x49, 0, 0, 1}));

  UMessage role(SimulatingMsg_UpdateRoleDataToSvr);
  role.Add(std::uint32_t{18888});
  role.Add(std::int64_t{-2});
  role.Add(std::uint32_t{300});
  // 9 + 4 + 8 + 4 = 25. The negative number is in two's complement with its low byte first, and
  // 300 is 0x012C.
  EXPECT_EQ(role.GetBytes(), (Bytes{0x01, 0xDC, 0, 0, 0, 25, 0, 0, 0, 0xC8, 0x49, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF,
                                    0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0}));
}

TEST(UMessageTest, GetBytesRepeatsAndToBytesStoresBodyLength) {
  UMessage m(7);
  m.Add(std::uint8_t{1});
  const Bytes first = m.GetBytes();
  // Producing the bytes does not use up or change the message, and fields may still be added
  // afterwards.
  EXPECT_EQ(first, m.GetBytes());
  m.Add(std::uint32_t{2});
  const Bytes second = m.GetBytes();
  EXPECT_EQ(second.size(), first.size() + 4);
  // Byte 5 is the low byte of the length field; it grows from 10 to 14 with the added four bytes.
  EXPECT_EQ(second[5], first[5] + 4);
  UMessage five(9);
  five.Add(Bytes{1, 2, 3, 4, 5});
  const Bytes f = five.ToBytes();
  // GetMsgSize counts the body alone, 5, while the length in the frame includes the header, 14.
  EXPECT_EQ(five.GetMsgSize(), 5u);
  EXPECT_EQ(f[5], 14);
}

TEST(UMessageTest, EveryFieldTypeRoundTrips) {
  Guid g;
  ASSERT_TRUE(Guid::Parse("00112233-4455-6677-8899-aabbccddeeff", g));
  // Fields carry no type mark, so the reads below must follow exactly the order of the adds. Most
  // values are at or near the limits of their type.
  UMessage out(42);
  out.Add(std::uint8_t{255});
  out.Add(std::int8_t{-128});
  out.Add(true);
  out.Add(std::int16_t{-32768});
  out.Add(std::uint16_t{65535});
  EXPECT_TRUE(out.Add(u'消'));
  EXPECT_TRUE(out.Add(u'A'));
  out.Add(std::int32_t{-2147483647 - 1});
  out.Add(std::uint32_t{4294967295u});
  out.Add(std::int64_t{-9000000000000000000});
  out.Add(std::uint64_t{18000000000000000000u});
  out.Add(-1.5f);
  out.Add("消防站");
  out.Add(std::string());
  out.Add(g);
  out.Add(Bytes{9, 8});
  UMessage in = Received(out);
  EXPECT_EQ(in.GetMsgType(), 42u);
  EXPECT_EQ(in.GetBaseMsgType(), 1);
  EXPECT_EQ(in.ReadByte(), 255);
  EXPECT_EQ(in.ReadSByte(), -128);
  EXPECT_TRUE(in.ReadBool());
  EXPECT_EQ(in.ReadShort(), -32768);
  EXPECT_EQ(in.ReaduShort(), 65535);
  EXPECT_EQ(in.ReadChar(), u'消');
  EXPECT_EQ(in.ReadChar(), u'A');
  EXPECT_EQ(in.ReadInt(), -2147483647 - 1);
  EXPECT_EQ(in.ReadUInt(), 4294967295u);
  EXPECT_EQ(in.ReadLong(), -9000000000000000000);
  EXPECT_EQ(in.ReadULong(), 18000000000000000000u);
  EXPECT_EQ(in.ReadSingle(), -1.5f);
  EXPECT_EQ(in.ReadString(), "消防站");
  EXPECT_EQ(in.ReadString(), "");
  EXPECT_EQ(in.ReadGuid(), g);
  // A byte array is added without a count, so it can only be read as whatever is left, which is
  // why it comes last.
  EXPECT_EQ(in.ReadAllLeftBytes(), (Bytes{9, 8}));
  EXPECT_EQ(in.RemainingBytes(), 0u);
}

TEST(UMessageTest, TextCountsBytesAndGuidKeepsItsByteOrder) {
  UMessage two(1);
  two.Add("消防");
  const Bytes f = two.GetBytes();
  ASSERT_EQ(f.size(), 9u + 4 + 6);
  // The count is in UTF-8 bytes, not characters: these two characters take three bytes each.
  EXPECT_EQ(f[9], 6);
  UMessage abc(1);
  abc.Add("abc");
  const Bytes af = abc.GetBytes();
  EXPECT_EQ(Bytes(af.begin() + 9, af.end()), (Bytes{3, 0, 0, 0, 0x61, 0x62, 0x63}));

  Guid g;
  ASSERT_TRUE(Guid::Parse("00112233-4455-6677-8899-aabbccddeeff", g));
  UMessage gm(1);
  gm.Add(g);
  const Bytes gf = gm.GetBytes();
  // A length byte of 16 comes first. The first three groups are stored with their bytes reversed,
  // and the last eight bytes keep the order of the text.
  EXPECT_EQ(Bytes(gf.begin() + 9, gf.end()),
            (Bytes{16, 0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}));
  UMessage zero(1);
  zero.Add(Guid{});
  EXPECT_EQ(zero.GetBytes().size(), 9u + 17);
  // A length byte of 0 reads as the empty Guid, although writing one produces 17 bytes.
  EXPECT_EQ(Frame(1, {0}).ReadGuid(), Guid{});
  // Half of a surrogate pair has no UTF-8 form of its own, so Add reports failure.
  EXPECT_FALSE(UMessage(1).Add(static_cast<char16_t>(0xD800)));
}

TEST(UMessageTest, LenientReads) {
  // Any nonzero byte counts as true, not just 1.
  EXPECT_TRUE(Frame(1, {2}).ReadBool());
  EXPECT_EQ(Frame(1, {0, 0, 0, 0}).ReadString(), "");
  // Invalid UTF-8 reads as the replacement character.
  EXPECT_EQ(Frame(1, {2, 0, 0, 0, 0xFF, 'a'}).ReadString(), "\xEF\xBF\xBD" "a");
  // More bytes asked than left: what is left.
  EXPECT_EQ(Frame(1, {1, 2}).ReadBytes(5), (Bytes{1, 2}));
}

TEST(UMessageTest, MalformedFieldsThrowTheReadError) {
  struct Case {
    const char* what;
    Bytes body;
    std::function<void(UMessage&)> read;
  };
  // The huge count is the largest signed 32-bit value, so adding it to a read position in that
  // type would overflow. Bytes(17, 15) is seventeen bytes of value 15: the length byte is wrong
  // although enough data follows. Asking for too many raw bytes is tolerated, but a negative count
  // is not.
  const std::vector<Case> cases = {
      {"byte past the end", {}, [](UMessage& m) { m.ReadByte(); }},
      {"int past the end", {1, 2, 3}, [](UMessage& m) { m.ReadInt(); }},
      {"long past the end", {1, 2, 3, 4, 5, 6, 7}, [](UMessage& m) { m.ReadLong(); }},
      {"float past the end", {1}, [](UMessage& m) { m.ReadSingle(); }},
      {"character cut short", {0xE6, 0xB6}, [](UMessage& m) { m.ReadChar(); }},
      {"negative text count", {0xFF, 0xFF, 0xFF, 0xFF}, [](UMessage& m) { m.ReadString(); }},
      {"text count beyond the frame", {5, 0, 0, 0, 'a'}, [](UMessage& m) { m.ReadString(); }},
      {"huge text count", {0xFF, 0xFF, 0xFF, 0x7F}, [](UMessage& m) { m.ReadString(); }},
      {"negative byte count", {1}, [](UMessage& m) { m.ReadBytes(-1); }},
      {"GUID length 15", Bytes(17, 15), [](UMessage& m) { m.ReadGuid(); }},
      {"GUID cut short", {16, 1, 2}, [](UMessage& m) { m.ReadGuid(); }},
  };
  for (const Case& c : cases) {
    // A new frame for each row, because a read moves the position.
    UMessage m = Frame(1, c.body);
    EXPECT_THROW(c.read(m), UMessageReadError) << c.what;
  }
  UMessage outgoing(1);
  // A message under construction has no received body, so reading from it fails like reading past
  // the end.
  EXPECT_THROW(outgoing.ReadByte(), UMessageReadError);
}

TEST(ByteOrderTest, ConverterAndTypeConvert) {
  // Converter puts the high byte first, unlike the frames: 258 is 0x0102.
  EXPECT_EQ(Converter::IntToBytes(258), (Bytes{0, 0, 1, 2}));
  EXPECT_EQ(Converter::BytesToUInt(Bytes{0, 0, 1, 2}), 258u);
  // Missing bytes count as zeros at the low end: 00 01 is read as 00 01 00 00, which is 65536.
  EXPECT_EQ(Converter::BytesToUInt(Bytes{0, 1}), 65536u);
  EXPECT_EQ(Converter::BytesToUInt(Bytes{0, 0, 1, 2}, 0, 4), 258u);
  // Floats travel as whole hundredths with the rest cut off: 1.239 becomes 123, or 0x7B, and reads
  // back as 1.23. The flag true selects the high byte first.
  EXPECT_EQ(TypeConvert::getBytes(1.239f, true), (Bytes{0, 0, 0, 0x7B}));
  EXPECT_FLOAT_EQ(TypeConvert::getFloat(Bytes{0, 0, 0, 0x7B}, true), 1.23f);
  EXPECT_EQ(TypeConvert::getBytes(std::int16_t{0x0102}, false), (Bytes{2, 1}));
  EXPECT_EQ(TypeConvert::getLong(TypeConvert::getBytes(std::int64_t{-5}, true), true), -5);
}

// A plain record goes to its bytes and back; too few bytes are no record.
TEST(ByteOrderTest, RecordsAndStreamsOverBytes) {
  // The compiler may leave a gap after flag to align length, so the test takes the size from
  // sizeof and compares field by field instead of listing bytes.
  struct Header {
    std::uint16_t kind;
    std::uint8_t flag;
    std::uint32_t length;
  };
  const Header h{0x0102, 7, 0xA0B0C0D0};
  const Bytes bytes = Converter::StructToBytes(h);
  ASSERT_EQ(bytes.size(), sizeof(Header));
  EXPECT_EQ(Converter::GetStructSize<Header>(), static_cast<int>(sizeof(Header)));
  const auto back = Converter::BytesToStruct<Header>(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->kind, h.kind);
  EXPECT_EQ(back->flag, h.flag);
  EXPECT_EQ(back->length, h.length);
  EXPECT_FALSE(Converter::BytesToStruct<Header>(Bytes(bytes.begin(), bytes.end() - 1)).has_value());
  // Zero bytes and 0xFF must pass through as data and not end the stream early.
  std::istringstream in = Converter::BytesToStream(Bytes{0, 0xFF, 'a', 0});
  std::string read(4, '?');
  in.read(read.data(), 4);
  EXPECT_EQ(in.gcount(), 4);
  // The length is given because the text contains zero bytes. The literal is split so that the
  // letter a is not taken as another hex digit of \xFF.
  EXPECT_EQ(read, std::string("\0\xFF" "a\0", 4));
  EXPECT_EQ(in.get(), std::char_traits<char>::eof());
}

TEST(WireProtocolTest, FactoryMakesTheMessageProtocolAndResetEmptiesItsBuffer) {
  MyWireProtocolFactory factory;
  auto p = factory.CreateWireProtocol();
  auto msgs = p->CreateMessages(UMessage(2008).GetBytes());
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0]->GetMsgType(), 2008u);
  // Three bytes are less than a header, so no message can be formed and they stay in the buffer
  // for the next call.
  p->CreateMessages(Bytes{1, 2, 3});
  auto* bin = dynamic_cast<BinarySerializationProtocol*>(p.get());
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(bin->BufferedBytes(), 3u);
  // Drops the partial frame; kept, it would be joined to the bytes that arrive next.
  p->Reset();
  EXPECT_EQ(bin->BufferedBytes(), 0u);
}

}  // namespace
