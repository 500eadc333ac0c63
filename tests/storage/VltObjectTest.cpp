/*
 * Pins the binary stream in which objects are stored, which follows .NET's binary serialization
 * format, and checks what its reader refuses. Expected streams are built by hand with StreamBytes
 * and compared byte for byte with the writer's output, since a round trip alone would not notice a
 * mistake shared by writer and reader. The same values then go through the typed store and a
 * restart. The last test gives hand-made, malformed streams straight to the reader, without a
 * store.
 */
#include <gtest/gtest.h>

#include <random>

#include <tsl/ordered_map.h>

#include "StoreFixture.h"
#include "storage/NrbfReader.h"
#include "storage/NrbfWriter.h"
#include "storage/Vlt.h"

namespace Kvt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Numbers only, so the whole object fits in one class record without references to others.
struct AdultInfo {
    std::int32_t realNameAuthStatus = 0;
    std::int32_t openRealNameAuth = 0;
    std::int32_t age = 0;
    ENGINE_FIELDS(realNameAuthStatus, openRealNameAuth, age)
    bool operator==(const AdultInfo&) const = default;
};

// One text and three primitives of different widths, so a wrong width or order shifts all that
// follows.
struct RaceResult {
    std::string name;
    std::int64_t score = 0;
    bool won = false;
    float seconds = 0;
    ENGINE_FIELDS(name, score, won, seconds)
    bool operator==(const RaceResult&) const = default;
};

// Combines a nested record, a list of records, a list of numbers and a list of texts, each of
// which is laid out differently in a stream.
struct Ranking {
    std::string title;
    std::vector<RaceResult> rows;
    std::vector<std::int32_t> ids;
    std::vector<std::string> names;
    AdultInfo owner;
    ENGINE_FIELDS(title, rows, ids, names, owner)
    bool operator==(const Ranking&) const = default;
};

// The optional members have a third state besides their values, and that state must not be read
// back as false or 0.
struct Account {
    std::string name;
    std::optional<bool> newFlag;
    std::optional<std::int32_t> level;
    ENGINE_FIELDS(name, newFlag, level)
    bool operator==(const Account&) const = default;
};

// Left out of the registration below on purpose, to test the refusal.
struct Unregistered {
    int a = 0;
    ENGINE_FIELDS(a)
};

/// Builds expected streams piece by piece.
struct StreamBytes {
    // Each call appends here and returns the builder, so a chain reads in stream order and ends by
    // taking this member.
    Bytes bytes;
    StreamBytes& Byte(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    // Low byte first, so 1 becomes 01 00 00 00. The cast to unsigned keeps the sign from taking
    // part in the shifts, and -1 becomes four ff bytes.
    StreamBytes& Int(std::int32_t value) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    // The low half goes first, then the high half with the sign: -3 gives fd followed by seven ff
    // bytes.
    StreamBytes& Long(std::int64_t value) {
        Int(static_cast<std::int32_t>(value & 0xffffffff));
        return Int(static_cast<std::int32_t>(value >> 32));
    }
    StreamBytes& Text(const std::string& text) {
        // The length in groups of seven bits, low first, each but the last with its top bit set.
        for (std::size_t length = text.size();; length >>= 7) {
            // A length of 200 takes two bytes: its low seven bits are 0x48, written as 0xc8 with
            // the top bit set, and the remaining 1 follows as 0x01.
            Byte(static_cast<std::uint8_t>((length & 0x7f) | (length > 0x7f ? 0x80 : 0)));
            // Tested after writing, so an empty text still gets its single zero byte.
            if (length <= 0x7f) break;
        }
        // The length written above counts bytes, not characters, so a "ü" in UTF-8 adds two.
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Record kind 0, root object 1, header id -1, format 1.0. In the streams below, the object
    // with id 1 is therefore the value being stored.
    StreamBytes& Header() { return Byte(0).Int(1).Int(-1).Int(1).Int(0); }
};

class VltObjectTest : public testing::StoreFixture {
protected:
    // The given names, not the C++ ones, go into the streams, so changing one would make records
    // already stored under it unreadable.
    static void SetUpTestSuite() {
        StoredClasses::Register<AdultInfo>("SdkAdultInfo");
        StoredClasses::Register<RaceResult>("ShowPlayerCompetitionData");
        StoredClasses::Register<Ranking>("Tandu.Game.IRankData");
        StoredClasses::Register<Account>("IMemberApiInfo");
    }

    // Includes an empty and a two-byte text, a negative score and a zero float, which are easily
    // lost or confused with defaults.
    static Ranking SampleRanking() {
        Ranking ranking{.title = "Week 3", .ids = {4, 5, 6}, .names = {"a", "", "ü"}, .owner = {1, 0, 18}};
        ranking.rows = {{"Ana", 1200, true, 31.5f}, {"Bo", -3, false, 0}};
        return ranking;
    }
};

TEST_F(VltObjectTest, WritesTheStreamOfAClassAndOfABoxedNumberByteForByte) {
    // Record 12 gives the game's library id 2. Record 5 then describes a class of that library: id
    // 1, name, three members, three zeros for primitive kinds and three 8s for Int32, then library
    // 2. The values 1, 0 and 18 follow without any markers of their own, and 11 ends the stream.
    const Bytes adult = StreamBytes()
                            .Header()
                            .Byte(12)
                            .Int(2)
                            .Text(Nrbf::kGameLibrary)
                            .Byte(5)
                            .Int(1)
                            .Text("SdkAdultInfo")
                            .Int(3)
                            .Text("realNameAuthStatus")
                            .Text("openRealNameAuth")
                            .Text("age")
                            .Byte(0)
                            .Byte(0)
                            .Byte(0)
                            .Byte(8)
                            .Byte(8)
                            .Byte(8)
                            .Int(2)
                            .Int(1)
                            .Int(0)
                            .Int(18)
                            .Byte(11)
                            .bytes;
    AdultInfo info{1, 0, 18};
    EXPECT_EQ(Nrbf::WriteStream(StoredClasses::ToGraph(engine::RefTo(info))), adult);

    // A bare number is stored as a system class with the single member m_value. Record 4 is used
    // for system classes, so there is neither a library record in front nor a library id behind
    // the types.
    const Bytes boxed = StreamBytes()
                            .Header()
                            .Byte(4)
                            .Int(1)
                            .Text("System.Int32")
                            .Int(1)
                            .Text("m_value")
                            .Byte(0)
                            .Byte(8)
                            .Int(3)
                            .Byte(11)
                            .bytes;
    std::int32_t status = 3;
    EXPECT_EQ(Nrbf::WriteStream(StoredClasses::ToGraph(engine::RefTo(status))), boxed);

    // Both read back through the store.
    ASSERT_TRUE(Vlt::SetObject("SdkAdultInfo", info));
    ASSERT_TRUE(Vlt::SetObject("realAuthStatus", status));
    // The store is saved and opened again, so the values below are read from the file and not from
    // memory.
    Restart();
    EXPECT_EQ(Vlt::GetObject<AdultInfo>("SdkAdultInfo"), info);
    EXPECT_EQ(Vlt::GetObject<std::int32_t>("realAuthStatus"), 3);
    // The fixture collects warnings and errors, so an empty list means nothing was quietly
    // replaced by a default.
    EXPECT_TRUE(logs.empty());
}

TEST_F(VltObjectTest, NestedRecordsListsAndTextsSurviveARestart) {
    const Ranking ranking = SampleRanking();
    ASSERT_TRUE(Vlt::SetObject("SAVEKEY_RANK", ranking));
    ASSERT_TRUE(Vlt::SetObject("OldShowPlayerCompetitionRecordListData", ranking.rows));
    // An empty list is stored as a value of its own and must not look like a missing entry.
    ASSERT_TRUE(Vlt::SetObject("empty", std::vector<RaceResult>{}));
    Restart();
    EXPECT_EQ(Vlt::GetObject<Ranking>("SAVEKEY_RANK"), ranking);
    EXPECT_EQ(Vlt::GetObject<std::vector<RaceResult>>("OldShowPlayerCompetitionRecordListData"), ranking.rows);
    // The default holds one row, so an empty answer proves that the stored list was read.
    EXPECT_TRUE(Vlt::GetObject<std::vector<RaceResult>>("empty", {{"x"}}).empty());

    // Laid out as the platform's writer lays out a list built from a collection: items first met, first written;
    // the second row names its class by the first row's id.
    const std::string row = "ShowPlayerCompetitionData";
    // The library takes id 2, the list 1, its array 3, the rows 4 and 5, and their names 6 and 7.
    // Record 9 is a reference to an id and record 6 a text with an id. In the first row's
    // description, 1 marks a text and 0 a primitive, with 9, 1 and 11 for Int64, Boolean and
    // Single. The 31.5 seconds appear as their float bits: 31.5 is 1.96875 * 2^4, which gives
    // 0x41fc0000.
    const Bytes expected = StreamBytes()
                               .Header()
                               .Byte(12)
                               .Int(2)
                               .Text(Nrbf::kGameLibrary)
                               .Byte(4)
                               .Int(1)
                               .Text("System.Collections.Generic.List`1[[" + row + ", " + Nrbf::kGameLibrary + "]]")
                               .Int(3)
                               .Text("_items")
                               .Text("_size")
                               .Text("_version")
                               .Byte(4)
                               .Byte(0)
                               .Byte(0)
                               .Text(row + "[]")
                               .Int(2)
                               .Byte(8)
                               .Byte(8)
                               .Byte(9)
                               .Int(3)
                               .Int(2)
                               .Int(0)
                               .Byte(7)
                               .Int(3)
                               .Byte(0)
                               .Int(1)
                               .Int(2)
                               .Byte(4)
                               .Text(row)
                               .Int(2)
                               .Byte(9)
                               .Int(4)
                               .Byte(9)
                               .Int(5)
                               .Byte(5)
                               .Int(4)
                               .Text(row)
                               .Int(4)
                               .Text("name")
                               .Text("score")
                               .Text("won")
                               .Text("seconds")
                               .Byte(1)
                               .Byte(0)
                               .Byte(0)
                               .Byte(0)
                               .Byte(9)
                               .Byte(1)
                               .Byte(11)
                               .Int(2)
                               .Byte(6)
                               .Int(6)
                               .Text("Ana")
                               .Long(1200)
                               .Byte(1)
                               .Int(0x41fc0000)
                               .Byte(1)
                               .Int(5)
                               .Int(4)
                               .Byte(6)
                               .Int(7)
                               .Text("Bo")
                               .Long(-3)
                               .Byte(0)
                               .Int(0)
                               .Byte(11)
                               .bytes;
    // A copy that can be changed is made, because ranking is const.
    std::vector<RaceResult> rows = ranking.rows;
    EXPECT_EQ(Nrbf::WriteStream(StoredClasses::ToGraph(engine::RefTo(rows))), expected);
    EXPECT_TRUE(logs.empty());
}

TEST_F(VltObjectTest, AMapIsStoredAsTheDictionaryOfItsTypes) {
    using PopDays = tsl::ordered_map<std::int32_t, std::int64_t>;
    // Maps are registered by their full type, because the stored class name is put together from
    // the key and value types.
    StoredClasses::RegisterMap<PopDays>();
    const std::string system = Nrbf::kSystemLibrary;
    // Each type argument is written with its library in its own brackets, so the names must match
    // to the last comma and space.
    const std::string arguments = "[[System.Int32, " + system + "],[System.Int64, " + system + "]]";
    const std::string pair = "System.Collections.Generic.KeyValuePair`2" + arguments;
    // Entries are value types inside the array: they take the next id negated, and the second names the first's.
    const Bytes expected =
        StreamBytes()
            .Header()
            .Byte(4)
            .Int(1)
            .Text("System.Collections.Generic.Dictionary`2" + arguments)
            .Int(4)
            .Text("Version")
            .Text("Comparer")
            .Text("HashSize")
            .Text("KeyValuePairs")
            .Byte(0)
            .Byte(3)
            .Byte(0)
            .Byte(3)
            .Byte(8)
            .Text("System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, " + system + "]]")
            .Byte(8)
            .Text(pair + "[]")
            .Int(2)
            .Byte(9)
            .Int(2)
            .Int(3)
            .Byte(9)
            .Int(3)
            .Byte(4)
            .Int(2)
            .Text("System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, " + system + "]]")
            .Int(0)
            .Byte(7)
            .Int(3)
            .Byte(0)
            .Int(1)
            .Int(2)
            .Byte(3)
            .Text(pair)
            .Byte(4)
            .Int(-4)
            .Text(pair)
            .Int(2)
            .Text("key")
            .Text("value")
            .Byte(0)
            .Byte(0)
            .Byte(8)
            .Byte(9)
            .Int(5)
            .Long(1798761600)
            .Byte(1)
            .Int(-4)
            .Int(-4)
            .Int(12)
            .Long(28)
            .Byte(11)
            .bytes;
    // The map keeps insertion order, so 5 comes before 12 in the stream and the bytes can be
    // foretold.
    PopDays days;
    days[5] = 1798761600;
    days[12] = 28;
    PopDays copy = days;
    EXPECT_EQ(Nrbf::WriteStream(StoredClasses::ToGraph(engine::RefTo(copy))), expected);

    ASSERT_TRUE(Vlt::SetObject("activityPopDic", days));
    ASSERT_TRUE(Vlt::SetObject("none", PopDays{}));
    Restart();
    EXPECT_EQ(Vlt::GetObject<PopDays>("activityPopDic"), days);
    // The default holds an entry, so an empty answer can only be the empty map that was stored.
    EXPECT_TRUE(Vlt::GetObject<PopDays>("none", {{1, 1}}).empty());
    EXPECT_TRUE(logs.empty());
}

TEST_F(VltObjectTest, OptionalNumbersAndBooleansAreStoredAsThePlatformsNullables) {
    // A nullable member names its type as a system class; a value comes with its primitive type, an absent one as
    // a null record.
    const std::string nullableBool = std::string("System.Nullable`1[[System.Boolean, ") + Nrbf::kSystemLibrary + "]]";
    const std::string nullableInt = std::string("System.Nullable`1[[System.Int32, ") + Nrbf::kSystemLibrary + "]]";
    // The member kinds are 1 for the text and 3 for the two system classes, which are followed by
    // their full type names. The present true is written as 8, 1, 1: a typed primitive, Boolean,
    // value 1. The absent level takes the single byte 10.
    const Bytes expected = StreamBytes()
                               .Header()
                               .Byte(12)
                               .Int(2)
                               .Text(Nrbf::kGameLibrary)
                               .Byte(5)
                               .Int(1)
                               .Text("IMemberApiInfo")
                               .Int(3)
                               .Text("name")
                               .Text("newFlag")
                               .Text("level")
                               .Byte(1)
                               .Byte(3)
                               .Byte(3)
                               .Text(nullableBool)
                               .Text(nullableInt)
                               .Int(2)
                               .Byte(6)
                               .Int(3)
                               .Text("Ana")
                               .Byte(8)
                               .Byte(1)
                               .Byte(1)
                               .Byte(10)
                               .Byte(11)
                               .bytes;
    Account account{.name = "Ana", .newFlag = true, .level = std::nullopt};
    Account copy = account;
    EXPECT_EQ(Nrbf::WriteStream(StoredClasses::ToGraph(engine::RefTo(copy))), expected);

    // Each of the three states survives a restart, encrypted as the account record is kept.
    VltHelper::Instance().InitCrypto("toybox");
    // Between them the cases give newFlag as true, false and absent and level as absent and 7, so
    // a false that came back as absent would show.
    const Account cases[] = {account, {.name = "Bo", .newFlag = false, .level = 7}, {.name = "Cy"}};
    for (const Account& stored : cases) {
        ASSERT_TRUE(Vlt::SetObject("MemberApiCnt", stored, true));
        // Only the store is opened anew; the cipher set before the loop stays in place and
        // decrypts what was saved.
        Restart();
        EXPECT_EQ(Vlt::GetObject<Account>("MemberApiCnt"), stored) << stored.name;
    }
    EXPECT_TRUE(logs.empty());
}

TEST_F(VltObjectTest, OnlyRegisteredClassesAreWrittenOrBuilt) {
    // The refusal is a false result and one log line, and no entry is left under the key.
    EXPECT_FALSE(Vlt::SetObject("u", Unregistered{}));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(logs[0].starts_with("Value is not serializable for key: u")) << logs[0];
    EXPECT_FALSE(Vlt::HasKey("u"));

    // A stream naming a class the store does not know is refused as corrupt, though its layout is fine.
    AdultInfo info{1, 2, 3};
    Bytes stream = Nrbf::WriteStream(StoredClasses::ToGraph(engine::RefTo(info)));
    const std::string known = "SdkAdultInfo";
    // Only the first letter of the class name changes, so its length and all that follows still
    // fit, and the name is the sole reason to refuse.
    auto at = std::search(stream.begin(), stream.end(), known.begin(), known.end());
    *at = 'X';
    // Bytes are handed over directly, since SetObject would write only streams of registered
    // classes.
    VltHelper::Instance().Set("other", stream, VltObjectType(), false);
    logs.clear();
    // The nines differ from the stored 1, 2, 3 and from a new object's zeros, so only the given
    // default can match.
    EXPECT_EQ(Vlt::GetObject<AdultInfo>("other", {9, 9, 9}), (AdultInfo{9, 9, 9}));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("XdkAdultInfo\", which is not stored here"), std::string::npos) << logs[0];

    // A registered class where another is expected is no better.
    Vlt::SetObject("adult", info);
    // The stored class is known but does not fit the type asked for, so an empty Ranking is
    // returned.
    EXPECT_TRUE(Vlt::GetObject<Ranking>("adult").title.empty());
}

TEST(NrbfReader, RefusesCirclesDanglingReferencesAndOversizedCounts) {
    // Any class name is let through, so a refusal below must come from the structure of the
    // stream.
    const auto acceptAll = [](const std::string&, const std::string&) { return true; };
    // Builds one node with the given id whose only member refers to another id. Nodes can thus be
    // joined into circles and chains, or left pointing nowhere.
    const auto object = [](std::int32_t id, std::int32_t reference) {
        return StreamBytes().Byte(4).Int(id).Text("Node").Int(1).Text("next").Byte(2).Byte(9).Int(reference).bytes;
    };
    Bytes circle = StreamBytes().Header().bytes;
    // Object 1 points to 2 and 2 back to 1, so following the references would not end.
    for (const Bytes& part : {object(1, 2), object(2, 1)}) circle.insert(circle.end(), part.begin(), part.end());
    circle.push_back(11);

    Bytes dangling = StreamBytes().Header().bytes;
    // Refers to object 5, which the stream does not contain.
    const Bytes lone = object(1, 5);
    dangling.insert(dangling.end(), lone.begin(), lone.end());
    dangling.push_back(11);

    // Announces 2147483647 numbers and then ends without holding a single one.
    const Bytes hugeArray = StreamBytes().Header().Byte(15).Int(1).Int(0x7fffffff).Byte(8).Byte(11).bytes;
    // The length bytes ff ff ff 7f join four groups of seven set bits into 268435455, with no text
    // behind them.
    const Bytes hugeText = StreamBytes().Header().Byte(6).Int(1).Byte(0xff).Byte(0xff).Byte(0xff).Byte(0x7f).bytes;
    // A class that claims 2^30 members and names none of them.
    const Bytes manyMembers = StreamBytes().Header().Byte(4).Int(1).Text("C").Int(1 << 30).bytes;

    for (const Bytes& stream : {circle, dangling, hugeArray, hugeText, manyMembers}) {
        // A failed allocation throws bad_alloc, which is not a runtime_error, so counts must be
        // refused before memory is requested for them.
        EXPECT_THROW(Nrbf::ReadStream(stream, acceptAll), std::runtime_error);
    }

    // A chain deeper than the limit is refused too, however it is built.
    Bytes deep = StreamBytes().Header().bytes;
    // Nodes 1 to 40 each point to the next, so the last of them expects an object 41.
    for (int id = 1; id <= 40; ++id) {
        const Bytes part = object(id, id + 1);
        deep.insert(deep.end(), part.begin(), part.end());
    }
    // Node 41 has no members and closes the chain. Every reference is thus resolved and no circle
    // exists, which leaves the depth as the only reason to refuse.
    const Bytes end = StreamBytes().Byte(4).Int(41).Text("Node").Int(0).Byte(11).bytes;
    deep.insert(deep.end(), end.begin(), end.end());
    EXPECT_THROW(Nrbf::ReadStream(deep, acceptAll), std::runtime_error);
}

}  // namespace
}  // namespace Kvt
