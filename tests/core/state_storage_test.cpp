/*
 * Exercises StateStorage end to end: each test saves a value, compares the raw text that reaches
 * engine::Preferences with the expected XML document, and loads it back. Other tests go the
 * reverse way and plant hand-written text in the preferences before loading it. The fixture opens
 * a preference file in a temporary folder and collects logged errors, so a test can tell a silent
 * default from a reported failure. Three sample records, described to the serializer by XmlValue
 * specializations, cover plain fields, properties and narrow integers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "core/serializable_dictionary.h"
#include "core/state_storage.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

namespace {

// Records shaped like the game's saved classes; their own owners define the
// real ones the same way.
struct Furniture {
  // Fields left at zero cannot be told from ones that were never read. MaxLevel starts at 7 so
  // that a test can see the default survive when the element is missing.
  int ID = 0;
  int CurLevel = 0;
  int CurSubLevel = 0;
  int MaxLevel = 7;
  float cachedRevenue = 3.5f;  // not saved
};

// Mixes a plain public field with getter and setter pairs, so one record exercises both XmlField
// and XmlProperty.
struct EmailData {
  std::vector<int> FinishIDList;
  std::int64_t WaitingForReplyTime() const { return waiting; }
  void SetWaitingForReplyTime(std::int64_t v) {
    waiting = v;
    // Counts assignments made through the setter. Code that writes waiting directly leaves the
    // count alone, which lets a test prove that loading went through the setter.
    ++setterCalls;
  }
  int ID() const { return id; }
  void SetID(int v) { id = v; }
  int EmailState() const { return state; }
  void SetEmailState(int v) { state = v; }

  std::int64_t waiting = 0;
  int id = 0;
  int state = 0;
  int setterCalls = 0;
};

// Uses one-byte and two-byte integers, which must be written as numbers and not as characters. It
// stays an aggregate so tests can fill it in declaration order, as in CardData{3, 1, 2, 5}.
struct CardData {
  std::uint8_t nCardId = 0;
  std::uint8_t nCardLv = 0;
  std::int16_t nCardNum = 0;
  std::uint8_t nCanFightTimes = 0;
};

}  // namespace

// A specialization has to stand in a namespace that encloses the template, so the unnamed
// namespace is closed before it and reopened after. It must also come before the first save or
// load of the type.
template <>
struct XmlValue<Furniture> : XmlClass<Furniture> {
  // The element name is independent of the C++ type name. It also forms the list name: a vector of
  // these is written as ArrayOfCFurniture.
  static std::string Name() { return "CFurniture"; }
  static auto Members() {
    // The tuple's order is the order of the elements in the saved text, so reordering it changes
    // the exact documents expected below. A field not listed here, such as cachedRevenue, never
    // reaches the text.
    return std::tuple{XmlField("ID", &Furniture::ID), XmlField("CurLevel", &Furniture::CurLevel),
                      XmlField("CurSubLevel", &Furniture::CurSubLevel), XmlField("MaxLevel", &Furniture::MaxLevel)};
  }
};

template <>
struct XmlValue<EmailData> : XmlClass<EmailData> {
  // This name appears in the saved text in place of EmailData, both for each item and inside
  // ArrayOfCPlayerEmailData.
  static std::string Name() { return "CPlayerEmailData"; }
  static auto Members() {
    // The three properties are given as getter and setter pointers: saving reads through the first
    // and loading assigns through the second. The list field is given by its member pointer and
    // nests its own items.
    return std::tuple{
        XmlField("FinishIDList", &EmailData::FinishIDList),
        XmlProperty("WaitingForReplyTime", &EmailData::WaitingForReplyTime, &EmailData::SetWaitingForReplyTime),
        XmlProperty("ID", &EmailData::ID, &EmailData::SetID),
        XmlProperty("EmailState", &EmailData::EmailState, &EmailData::SetEmailState)};
  }
};

template <>
struct XmlValue<CardData> : XmlClass<CardData> {
  // In a dictionary this name becomes the element inside each value element.
  static std::string Name() { return "RoleCardData"; }
  static auto Members() {
    return std::tuple{XmlField("nCardId", &CardData::nCardId), XmlField("nCardLv", &CardData::nCardLv),
                      XmlField("nCardNum", &CardData::nCardNum),
                      XmlField("nCanFightTimes", &CardData::nCanFightTimes)};
  }
};

namespace {

// Every saved document starts with exactly this text, line break included. The encoding named here
// is only part of the expected text; the tests hold the document in an ordinary std::string with
// UTF-8 characters.
constexpr const char* kDecl = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n";
// Starts with a space so that it can follow a tag name directly: "<ArrayOfInt" + kNs + ">". Lists
// and records carry it on their outermost element, while primitives and the dictionary element do
// not.
constexpr const char* kNs =
    " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

std::string Doc(const std::string& body) { return kDecl + body; }
// Reads the preference directly, without StateStorage, so a save is judged by its text alone. The
// marker keeps a missing key distinct from one that holds an empty string.
std::string Stored(const std::string& key) { return engine::Preferences::GetString(key).value_or("<absent>"); }

// Gives each test its own preference file and its own list of logged errors, so keys such as "s"
// or "k" can be reused between tests.
class StateStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = tmp_.path();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against
    // preferences that did not open.
    ASSERT_TRUE(engine::Preferences::Open((dir / "prefs.sqlite").string()));
    // Only entries of type Error are kept; warnings and plain messages do not affect the checks on
    // errors. The callback captures this, so the subscription must not outlive the fixture.
    token = engine::Log::Subscribe([this](const engine::LogEntry& e) {
      if (e.type == engine::LogType::Error) errors.push_back(e.message);
    });
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so errors would go before token. Resetting the token
    // here ends the subscription while the vector it writes to still exists.
    token.Reset();
    // The store is closed before its folder is deleted, so the file is no longer in use when it is
    // removed.
    engine::Preferences::Close();
    std::filesystem::remove_all(dir);
  }
  TempDir tmp_;  // a fresh folder per test
  std::filesystem::path dir;
  engine::LogToken token;
  std::vector<std::string> errors;
};

// Covers the text form of each primitive, then its way back. Both halves are needed: a matching
// pair of wrong conversions would pass a round trip, but not the comparison with the text.
TEST_F(StateStorageTest, PrimitivesAreStoredAsTheirExactDocuments) {
  struct Case {
    std::string key;
    // Takes the key as an argument so that the row's key is written once and serves the save, the
    // lookup and the failure message.
    std::function<void(const std::string&)> save;
    std::string body;
  };
  // Rows sit at the edges of their types. The smallest int is spelled -2147483647 - 1 because
  // 2147483648 does not fit an int. The float just above 1 needs nine significant digits,
  // 1.00000012, to read back as the same value. Bytes 1, 2, 3 encode as AQID, and the lone 250
  // becomes +g with two padding signs. In the string row the angle brackets and ampersand are
  // escaped while the double quotes stay as they are.
  const std::vector<Case> cases = {
      {"int", [](auto& k) { StateStorage::SaveData<int>(k, 5); }, "<int>5</int>"},
      {"negint", [](auto& k) { StateStorage::SaveData<int>(k, -2147483647 - 1); }, "<int>-2147483648</int>"},
      {"bool", [](auto& k) { StateStorage::SaveData<bool>(k, true); }, "<boolean>true</boolean>"},
      {"byte", [](auto& k) { StateStorage::SaveData<std::uint8_t>(k, 255); }, "<unsignedByte>255</unsignedByte>"},
      {"sbyte", [](auto& k) { StateStorage::SaveData<std::int8_t>(k, -5); }, "<byte>-5</byte>"},
      {"short", [](auto& k) { StateStorage::SaveData<std::int16_t>(k, -300); }, "<short>-300</short>"},
      {"ushort", [](auto& k) { StateStorage::SaveData<std::uint16_t>(k, 65535); },
       "<unsignedShort>65535</unsignedShort>"},
      {"uint", [](auto& k) { StateStorage::SaveData<std::uint32_t>(k, 4000000000u); },
       "<unsignedInt>4000000000</unsignedInt>"},
      {"long", [](auto& k) { StateStorage::SaveData<std::int64_t>(k, -9000000000LL); }, "<long>-9000000000</long>"},
      {"ulong", [](auto& k) { StateStorage::SaveData<std::uint64_t>(k, 18446744073709551615ull); },
       "<unsignedLong>18446744073709551615</unsignedLong>"},
      {"float", [](auto& k) { StateStorage::SaveData<float>(k, 1.5f); }, "<float>1.5</float>"},
      {"float9", [](auto& k) { StateStorage::SaveData<float>(k, std::nextafter(1.0f, 2.0f)); }, "<float>1.00000012</float>"},
      {"floatexp", [](auto& k) { StateStorage::SaveData<float>(k, 1e10f); }, "<float>1E+10</float>"},
      {"floatinf", [](auto& k) { StateStorage::SaveData<float>(k, -std::numeric_limits<float>::infinity()); },
       "<float>-INF</float>"},
      {"floatnegzero", [](auto& k) { StateStorage::SaveData<float>(k, -0.0f); }, "<float>-0</float>"},
      {"double", [](auto& k) { StateStorage::SaveData<double>(k, 0.1); }, "<double>0.1</double>"},
      {"string", [](auto& k) { StateStorage::SaveData<std::string>(k, "a<b>&\"c\" 消防"); },
       "<string>a&lt;b&gt;&amp;\"c\" 消防</string>"},
      {"emptystring", [](auto& k) { StateStorage::SaveData<std::string>(k, ""); }, "<string />"},
      {"bytes", [](auto& k) { StateStorage::SaveData(k, std::vector<std::uint8_t>{1, 2, 3, 250}); },
       "<base64Binary>AQID+g==</base64Binary>"},
      {"utc", [](auto& k) { StateStorage::SaveData(k, DateTime::FromParts(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc)); },
       "<dateTime>2020-01-02T03:04:05Z</dateTime>"},
      {"unspecified",
       [](auto& k) {
         // A tick is 100 nanoseconds, so 1,250,000 ticks are 0.125 seconds. The text shows .125
         // without trailing zeros, and an unspecified kind gets no zone suffix.
         StateStorage::SaveData(k, DateTime::FromParts(2020, 1, 2, 3, 4, 5).AddTicks(1'250'000));
       },
       "<dateTime>2020-01-02T03:04:05.125</dateTime>"},
      {"zero", [](auto& k) { StateStorage::SaveData(k, DateTime{}); }, "<dateTime>0001-01-01T00:00:00</dateTime>"},
  };
  // Compares the whole document, declaration included, so a stray space or line break fails the
  // row.
  for (const auto& c : cases) {
    c.save(c.key);
    EXPECT_EQ(Stored(c.key), Doc(c.body)) << c.key;
  }
  EXPECT_TRUE(StateStorage::HasKey("int"));
  EXPECT_EQ(StateStorage::LoadData<int>("int"), 5);
  // From here the values come back from the text checked above. Each type argument must match the
  // saved one, since a load under a different type is refused, as a later test shows.
  EXPECT_EQ(StateStorage::LoadData<int>("negint"), -2147483647 - 1);
  EXPECT_TRUE(StateStorage::LoadData<bool>("bool"));
  EXPECT_EQ(StateStorage::LoadData<std::uint8_t>("byte"), 255);
  EXPECT_EQ(StateStorage::LoadData<std::int8_t>("sbyte"), -5);
  EXPECT_EQ(StateStorage::LoadData<std::int16_t>("short"), -300);
  EXPECT_EQ(StateStorage::LoadData<std::uint16_t>("ushort"), 65535);
  EXPECT_EQ(StateStorage::LoadData<std::uint32_t>("uint"), 4000000000u);
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>("long"), -9000000000LL);
  EXPECT_EQ(StateStorage::LoadData<std::uint64_t>("ulong"), 18446744073709551615ull);
  EXPECT_EQ(StateStorage::LoadData<float>("float"), 1.5f);
  // Exact equality is intended: a text with fewer digits would read back as the neighbouring
  // float.
  EXPECT_EQ(StateStorage::LoadData<float>("float9"), std::nextafter(1.0f, 2.0f));
  EXPECT_EQ(StateStorage::LoadData<float>("floatexp"), 1e10f);
  EXPECT_EQ(StateStorage::LoadData<float>("floatinf"), -std::numeric_limits<float>::infinity());
  // -0.0f == 0.0f is true, so only the sign bit shows that the minus sign survived the round trip.
  EXPECT_TRUE(std::signbit(StateStorage::LoadData<float>("floatnegzero")));
  EXPECT_EQ(StateStorage::LoadData<double>("double"), 0.1);
  EXPECT_EQ(StateStorage::LoadData<std::string>("string"), "a<b>&\"c\" 消防");
  EXPECT_EQ(StateStorage::LoadData<std::string>("emptystring"), "");
  EXPECT_EQ(StateStorage::LoadData<std::vector<std::uint8_t>>("bytes"), (std::vector<std::uint8_t>{1, 2, 3, 250}));
  EXPECT_EQ(StateStorage::LoadData<DateTime>("utc"), DateTime::FromParts(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc));
  EXPECT_EQ(StateStorage::LoadData<DateTime>("unspecified"), DateTime::FromParts(2020, 1, 2, 3, 4, 5).AddTicks(1'250'000));
  EXPECT_TRUE(errors.empty());
}

TEST_F(StateStorageTest, StringsKeepWhitespaceLineBreaksAndControlCharacters) {
  // Each sample is text that plain XML handling would alter: a parser may drop whitespace-only
  // content, turns \r\n into \n, and XML 1.0 does not allow the character \x01. All four must come
  // back unchanged. The same key is overwritten on each turn.
  for (const std::string& s : {std::string("   "), std::string("a\r\nb\n"), std::string(" x "), std::string("\x01\t")}) {
    StateStorage::SaveData("s", s);
    EXPECT_EQ(StateStorage::LoadData<std::string>("s"), s);
  }
}

// The offset must be that of the saved date, not of the day the test runs. New York gives both
// cases: -05:00 in January and -04:00 in July, under daylight saving time.
TEST_F(StateStorageTest, LocalDateTimeCarriesTheZoneOffsetOfItsDate) {
  const char* old = std::getenv("TZ");
  // Copies the old value because setenv may invalidate the pointer that getenv returned.
  // Afterwards old serves only to tell whether the variable was set.
  const std::string saved = old ? old : "";
  setenv("TZ", "America/New_York", 1);
  // Makes the C library pick up the changed variable before a local time is converted.
  tzset();
  const DateTime winter = DateTime::FromParts(2021, 1, 15, 10, 0, 0, DateTimeKind::Local);
  const DateTime summer = DateTime::FromParts(2021, 7, 15, 10, 0, 0, DateTimeKind::Local);
  StateStorage::SaveData("w", winter);
  StateStorage::SaveData("s", summer);
  EXPECT_EQ(Stored("w"), Doc("<dateTime>2021-01-15T10:00:00-05:00</dateTime>"));
  EXPECT_EQ(Stored("s"), Doc("<dateTime>2021-07-15T10:00:00-04:00</dateTime>"));
  EXPECT_EQ(StateStorage::LoadData<DateTime>("s"), summer);
  // A moment written elsewhere with an offset reads as this zone's local time.
  engine::Preferences::SetString("other", Doc("<dateTime>2021-07-15T22:00:00+08:00</dateTime>"));
  // 22:00 at +08:00 is 14:00 UTC, which is 10:00 at -04:00, the same moment as summer.
  EXPECT_EQ(StateStorage::LoadData<DateTime>("other"), summer);
  // The zone belongs to the whole process, so it is put back for the tests that follow. A variable
  // that was not set is removed, since an empty TZ is not the same as none. The checks above use
  // EXPECT and not ASSERT, so a failure still reaches this step.
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST_F(StateStorageTest, ListsAndSets) {
  StateStorage::SaveData("list", std::vector<int>{3, 1, 2});
  // Items keep the vector's order, 3, 1, 2, with an indent of two spaces and no line break after
  // the closing tag.
  EXPECT_EQ(Stored("list"), Doc(std::string("<ArrayOfInt") + kNs +
                                ">\n  <int>3</int>\n  <int>1</int>\n  <int>2</int>\n</ArrayOfInt>"));
  EXPECT_EQ(StateStorage::LoadData<std::vector<int>>("list"), (std::vector<int>{3, 1, 2}));

  StateStorage::SaveData("empty", std::vector<int>{});
  // An empty list is a single self-closing element that still carries the namespaces. The key
  // therefore exists, which separates a saved empty list from one that was never saved.
  EXPECT_EQ(Stored("empty"), Doc(std::string("<ArrayOfInt") + kNs + " />"));
  EXPECT_TRUE(StateStorage::HasKey("empty"));
  EXPECT_TRUE(StateStorage::LoadData<std::vector<int>>("empty").empty());

  StateStorage::SaveData("tasks", std::vector<std::uint16_t>{1001, 1002});
  // The list name is built from the item's element name with its first letter raised:
  // unsignedShort gives ArrayOfUnsignedShort.
  EXPECT_EQ(Stored("tasks"),
            Doc(std::string("<ArrayOfUnsignedShort") + kNs +
                ">\n  <unsignedShort>1001</unsignedShort>\n  <unsignedShort>1002</unsignedShort>\n</ArrayOfUnsignedShort>"));
  EXPECT_EQ(StateStorage::LoadData<std::vector<std::uint16_t>>("tasks"), (std::vector<std::uint16_t>{1001, 1002}));

  // A set and a list of the same members write the same text; either reads it.
  StateStorage::SaveData("set", std::set<int>{1, 2, 3});
  StateStorage::SaveData("sorted", std::vector<int>{1, 2, 3});
  // std::set iterates in ascending order, so the list it is compared with has to be sorted as
  // well.
  EXPECT_EQ(Stored("set"), Stored("sorted"));
  EXPECT_EQ(StateStorage::LoadData<std::set<int>>("sorted"), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(StateStorage::LoadData<std::vector<int>>("set"), (std::vector<int>{1, 2, 3}));
}

TEST_F(StateStorageTest, RecordsWriteTheirMembersInOrder) {
  // The fifth initializer is cachedRevenue, which must not show up in the text below.
  StateStorage::SaveData("f", std::vector<Furniture>{{10101, 2, 3, 5, 0}, {10102, 0, 0, 5, 0}});
  EXPECT_EQ(Stored("f"), Doc(std::string("<ArrayOfCFurniture") + kNs +
                             ">\n"
                             "  <CFurniture>\n"
                             "    <ID>10101</ID>\n"
                             "    <CurLevel>2</CurLevel>\n"
                             "    <CurSubLevel>3</CurSubLevel>\n"
                             "    <MaxLevel>5</MaxLevel>\n"
                             "  </CFurniture>\n"
                             "  <CFurniture>\n"
                             "    <ID>10102</ID>\n"
                             "    <CurLevel>0</CurLevel>\n"
                             "    <CurSubLevel>0</CurSubLevel>\n"
                             "    <MaxLevel>5</MaxLevel>\n"
                             "  </CFurniture>\n"
                             "</ArrayOfCFurniture>"));
  const auto back = StateStorage::LoadData<std::vector<Furniture>>("f");
  // Stops the test on a wrong size, because the indexing below would otherwise run past the end.
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].ID, 10101);
  EXPECT_EQ(back[0].CurSubLevel, 3);
  EXPECT_EQ(back[1].MaxLevel, 5);

  EmailData mail;
  mail.FinishIDList = {5, 6};
  // Assigned directly, not through the setter, so setterCalls is still 0 in the record that gets
  // saved.
  mail.waiting = 1577808000;
  mail.id = 3;
  mail.state = 1;
  StateStorage::SaveData("m", std::vector<EmailData>{mail, EmailData{}});
  // The second record is untouched and shows that defaults are written out: zeros appear as
  // numbers and the empty inner list as a self-closing element. The inner list has no namespaces,
  // because they stand on the root alone.
  EXPECT_EQ(Stored("m"), Doc(std::string("<ArrayOfCPlayerEmailData") + kNs +
                             ">\n"
                             "  <CPlayerEmailData>\n"
                             "    <FinishIDList>\n"
                             "      <int>5</int>\n"
                             "      <int>6</int>\n"
                             "    </FinishIDList>\n"
                             "    <WaitingForReplyTime>1577808000</WaitingForReplyTime>\n"
                             "    <ID>3</ID>\n"
                             "    <EmailState>1</EmailState>\n"
                             "  </CPlayerEmailData>\n"
                             "  <CPlayerEmailData>\n"
                             "    <FinishIDList />\n"
                             "    <WaitingForReplyTime>0</WaitingForReplyTime>\n"
                             "    <ID>0</ID>\n"
                             "    <EmailState>0</EmailState>\n"
                             "  </CPlayerEmailData>\n"
                             "</ArrayOfCPlayerEmailData>"));
  const auto mails = StateStorage::LoadData<std::vector<EmailData>>("m");
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails[0].FinishIDList, (std::vector<int>{5, 6}));
  // The loader sets this once per record; setterCalls is not saved, so the 1 below can only come
  // from loading.
  EXPECT_EQ(mails[0].waiting, 1577808000);
  EXPECT_EQ(mails[0].setterCalls, 1);  // properties are assigned through their setters
  EXPECT_EQ(mails[0].state, 1);
}

TEST_F(StateStorageTest, RecordsReadTolerantly) {
  // Reordered, unknown and missing members; a nil item.
  engine::Preferences::SetString(
      "f", Doc(std::string("<ArrayOfCFurniture") + kNs +
               ">\r\n<CFurniture><CurLevel>4</CurLevel><Colour>red</Colour><ID>7</ID></CFurniture>"
               "<Other/><CFurniture xsi:nil=\"true\" /></ArrayOfCFurniture>"));
  // Of the three children, the unknown Other element is skipped, which leaves two items. The first
  // has its members in another order, plus an unknown Colour and no MaxLevel.
  const auto back = StateStorage::LoadData<std::vector<Furniture>>("f");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].ID, 7);
  EXPECT_EQ(back[0].CurLevel, 4);
  EXPECT_EQ(back[0].MaxLevel, 7);  // the constructor's value
  // The vector holds plain values and cannot store a null, so the nil item becomes a default
  // record.
  EXPECT_EQ(back[1].ID, 0);

  engine::Preferences::SetString("p", Doc(std::string("<CFurniture") + kNs + " xsi:nil=\"true\" />"));
  // A shared_ptr can express null, so here nil gives a null pointer and not a default record.
  EXPECT_EQ(StateStorage::LoadData<std::shared_ptr<Furniture>>("p"), nullptr);
  StateStorage::SaveData("q", std::shared_ptr<Furniture>{});
  // Saving a null pointer writes an element marked nil under the record's name, so the key is
  // present although there is no value.
  EXPECT_EQ(Stored("q"), Doc(std::string("<CFurniture") + kNs + " xsi:nil=\"true\" />"));
  // None of the tolerated differences above may be logged as an error.
  EXPECT_TRUE(errors.empty());
}

TEST_F(StateStorageTest, CardCollectionDictionary) {
  SerializableDictionary<std::uint8_t, CardData> cards;
  StateStorage::SaveData("empty", cards);
  // The dictionary element has no namespaces, unlike an empty list.
  EXPECT_EQ(Stored("empty"), Doc("<dictionary />"));
  EXPECT_TRUE(StateStorage::LoadData<decltype(cards)>("empty").empty());

  // The initializers follow declaration order: id 3, level 1, number 2, fight times 5. The
  // dictionary key is stored separately from nCardId, even though both are 3 here.
  cards[3] = CardData{3, 1, 2, 5};
  StateStorage::SaveData("one", cards);
  // The namespaces appear on RoleCardData, three levels down, and not on the root. Key and value
  // each get a wrapper around an element named after its type.
  EXPECT_EQ(Stored("one"), Doc(std::string("<dictionary>\n"
                                           "  <item>\n"
                                           "    <key>\n"
                                           "      <unsignedByte>3</unsignedByte>\n"
                                           "    </key>\n"
                                           "    <value>\n"
                                           "      <RoleCardData") +
                               kNs +
                               ">\n"
                               "        <nCardId>3</nCardId>\n"
                               "        <nCardLv>1</nCardLv>\n"
                               "        <nCardNum>2</nCardNum>\n"
                               "        <nCanFightTimes>5</nCanFightTimes>\n"
                               "      </RoleCardData>\n"
                               "    </value>\n"
                               "  </item>\n"
                               "</dictionary>"));
  const auto back = StateStorage::LoadData<decltype(cards)>("one");
  // Guards the at(3) calls below, which throw if the key is missing.
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back.at(3).nCardNum, 2);
  EXPECT_EQ(back.at(3).nCanFightTimes, 5);

  // A null value is kept as null.
  SerializableDictionary<std::uint8_t, std::shared_ptr<CardData>> nullable;
  nullable[1] = nullptr;
  StateStorage::SaveData("nil", nullable);
  const auto nils = StateStorage::LoadData<decltype(nullable)>("nil");
  // Checks that the key is there before looking at its value, since a dropped entry and an entry
  // holding null are different results.
  ASSERT_EQ(nils.count(1), 1u);
  EXPECT_EQ(nils.at(1), nullptr);
}

TEST_F(StateStorageTest, UnreadableValuesLogAnErrorAndLoadAsTheDefault) {
  // One complete entry without namespaces and with a single member, which is enough to be read.
  // Used twice in one dictionary, it produces a repeated key.
  const std::string item =
      "<item><key><unsignedByte>3</unsignedByte></key><value><RoleCardData><nCardId>3</nCardId></RoleCardData></value></item>";
  struct Case {
    const char* name;
    std::string text;
    // Loads from the key "k" and returns whether the result is the expected fallback. It is called
    // only after the row's text has been stored there.
    std::function<bool()> loadsDefault;
  };
  // The element name has to match the requested type even where the number would fit, so an int is
  // refused as a long. 256 is one above the largest byte. The repeated key row differs from the
  // rest: the entry already read stays, so the result has one item and is not empty.
  const std::vector<Case> cases = {
      {"bool as int", Doc("<boolean>true</boolean>"), [] { return StateStorage::LoadData<int>("k") == 0; }},
      {"int as long", Doc("<int>5</int>"), [] { return StateStorage::LoadData<std::int64_t>("k") == 0; }},
      {"int as uint", Doc("<int>5</int>"), [] { return StateStorage::LoadData<std::uint32_t>("k") == 0; }},
      {"damaged", Doc("<int>5</in"), [] { return StateStorage::LoadData<int>("k") == 0; }},
      {"not a number", Doc("<int>five</int>"), [] { return StateStorage::LoadData<int>("k") == 0; }},
      {"empty int", Doc("<int />"), [] { return StateStorage::LoadData<int>("k") == 0; }},
      {"too large", Doc("<unsignedByte>256</unsignedByte>"),
       [] { return StateStorage::LoadData<std::uint8_t>("k") == 0; }},
      {"plain text", "5", [] { return StateStorage::LoadData<int>("k") == 0; }},
      {"bad member", Doc("<CFurniture><ID>x</ID></CFurniture>"),
       [] { return StateStorage::LoadData<Furniture>("k").ID == 0; }},
      {"repeated key", Doc("<dictionary>" + item + item + "</dictionary>"),  // the first is kept
       [] { return StateStorage::LoadData<SerializableDictionary<std::uint8_t, CardData>>("k").size() == 1; }},
      {"misnamed item", Doc("<dictionary><entry /></dictionary>"),
       [] { return StateStorage::LoadData<SerializableDictionary<std::uint8_t, CardData>>("k").empty(); }},
      {"key of another type", Doc("<dictionary><item><key><int>3</int></key><value /></item></dictionary>"),
       [] { return StateStorage::LoadData<SerializableDictionary<std::uint8_t, CardData>>("k").empty(); }},
      {"bad date", Doc("<dateTime>2020-13-01T00:00:00</dateTime>"),
       [] { return StateStorage::LoadData<DateTime>("k") == DateTime{}; }},
  };
  for (const auto& c : cases) {
    // Emptied for each row, so that the count below belongs to this load alone.
    errors.clear();
    engine::Preferences::SetString("k", c.text);
    EXPECT_TRUE(c.loadsDefault()) << c.name;
    // Exactly one error per bad document: a silent default and a doubled report both fail.
    EXPECT_EQ(errors.size(), 1u) << c.name;
    EXPECT_EQ(Stored("k"), c.text) << c.name << ": a failed load keeps the stored text";
  }
  // 42 differs from the default 0, so the check below can tell an untouched variable from one that
  // was overwritten with the default.
  int out = 42;
  engine::Preferences::SetString("k", Doc("<boolean>true</boolean>"));
  EXPECT_FALSE(StateStorage::TryLoadData<int>("k", out));
  EXPECT_EQ(out, 42);
}

// A missing key is an ordinary case, unlike unreadable text: each type yields its default and
// nothing is logged.
TEST_F(StateStorageTest, AbsentKeysLoadTheirDefaults) {
  EXPECT_FALSE(StateStorage::HasKey("nothing"));
  EXPECT_EQ(StateStorage::LoadData<int>("nothing"), 0);
  EXPECT_FALSE(StateStorage::LoadData<bool>("nothing"));
  EXPECT_EQ(StateStorage::LoadData<DateTime>("nothing"), DateTime{});
  EXPECT_TRUE(StateStorage::LoadData<std::vector<int>>("nothing").empty());
  EXPECT_EQ(StateStorage::LoadData<std::shared_ptr<Furniture>>("nothing"), nullptr);
  StateStorage::SaveData<int>("gone", 1);
  StateStorage::ClearData("gone");
  // Clearing a key that was never saved is allowed and must not log an error either.
  StateStorage::ClearData("never there");
  EXPECT_FALSE(StateStorage::HasKey("gone"));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
