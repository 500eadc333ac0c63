/*
 * Feeds random, shortened and altered entries to the typed store's getters, which must answer a
 * default or a complete value and must not crash or throw. Some tests write raw text under the
 * prefixed key, which exercises tag parsing, Base64 and decryption; others hand bytes to VltHelper
 * as an object, which exercises only the stream reader. Nested records serve as the stored
 * objects, so texts, lists and numbers all take part in the damage.
 */
#include <gtest/gtest.h>

#include <random>

#include "StoreFixture.h"
#include "storage/Base64.h"
#include "storage/Vlt.h"

namespace Kvt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The comparison covers all members, so a partly read row cannot pass for a complete one.
struct Row {
    std::string name;
    std::int64_t score = 0;
    std::vector<std::int32_t> ids;
    ENGINE_FIELDS(name, score, ids)
    bool operator==(const Row&) const = default;
};

// Holds records and texts in lists, so damage can hit counts, references between objects and class
// names, not just plain values.
struct Table {
    std::string title;
    std::vector<Row> rows;
    std::vector<std::string> notes;
    ENGINE_FIELDS(title, rows, notes)
    bool operator==(const Table&) const = default;
};

class VltFuzzTest : public testing::StoreFixture {
protected:
    // Registration is needed once, before the first write; an object of an unregistered class is
    // refused.
    static void SetUpTestSuite() {
        StoredClasses::Register<Row>("FuzzRow");
        StoredClasses::Register<Table>("FuzzTable");
    }
    // The thousands of refused reads would flood the output; the destructor turns the echo on
    // again for other tests.
    VltFuzzTest() { engine::SetLogEcho(false); }
    ~VltFuzzTest() override { engine::SetLogEcho(true); }

    Bytes RandomBytes(std::size_t size) {
        Bytes bytes(size);
        for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random() & 0xff);
        return bytes;
    }

    // Every getter of every kind, so that no reader meets the entry unchecked; the defaults are told apart from
    // anything that bad bytes could decode to by the checks of the caller.
    void ReadWithEveryGetter(const std::string& key) {
        Vlt::GetBool(key);
        Vlt::GetIntArray(key, 1, 2);
        Vlt::GetLongList(key);
        Vlt::GetFloat(key);
        Vlt::GetDoubleArray(key);
        Vlt::GetVector2Array(key);
        Vlt::GetVector3(key);
        Vlt::GetQuaternionList(key);
        Vlt::GetRectArray(key);
        Vlt::GetColor(key);
        Vlt::GetDateTimeArray(key);
        Vlt::GetDateTime(key);
        Vlt::GetString(key);
        Vlt::GetStringArray(key);
        Vlt::GetTexture2D(key);
        Vlt::GetObject<Table>(key);
        Vlt::GetObject<std::vector<Row>>(key);
        Vlt::GetObject<std::int32_t>(key);
        VltHelper::Instance().Get(key, true);
    }

    // A new fixture is made for each test, so each starts from this seed and its values do not
    // depend on which tests ran before.
    std::mt19937 random{20261228};
};

const char* const kTags[] = {"b",    "b[]",  "i",    "i[]", "l",    "l[]", "f",   "f[]",   "d",   "d[]", "v2",
                             "v2[]", "v3",   "v3[]", "v4",  "v4[]", "q",   "q[]", "r",     "r[]", "c",   "c[]",
                             "dt",   "dt[]", "s",    "s[]", "t",    "o",   "o:c", "s[]:c", "x"};

TEST_F(VltFuzzTest, RandomEntriesOfEveryTagNeverCrashAReader) {
    // With a cipher set, the entries marked as encrypted get as far as decryption instead of
    // stopping for want of one.
    Vlt::InitCrypto("toybox");
    for (const char* tag : kTags) {
        for (int round = 0; round < 40; ++round) {
            const Bytes bytes = RandomBytes(random() % 80);
            // Every fourth payload is raw bytes and tests the text decoding; the others are valid
            // Base64, so their random bytes get through to the value readers.
            const std::string payload = round % 4 == 0 ? std::string(bytes.begin(), bytes.end()) : Base64Encode(bytes);
            // Written under the full key in the raw store; the getters add the prefix themselves
            // and find it as "fuzz".
            store->SetString("Vlt|fuzz", std::string(tag) + "|" + payload);
            ReadWithEveryGetter("fuzz");
        }
    }
}

TEST_F(VltFuzzTest, TruncatedEntriesGiveTheDefault) {
    Vlt::InitCrypto("toybox");
    // An empty text, a two-byte character, an empty list and a negative number put cuts at the
    // awkward lengths as well.
    Table table{.title = "weekly", .notes = {"a", "", "ü"}};
    table.rows = {{"Ana", 1200, {1, 2}}, {"Bo", -3, {}}, {"Cy", 7, {9}}};
    ASSERT_TRUE(Vlt::SetObject("table", table));
    ASSERT_TRUE(Vlt::SetObject("secret", table, true));
    ASSERT_TRUE(Vlt::SetIntArray("ints", {1, 2, 3}));
    ASSERT_TRUE(Vlt::SetStringArray("texts", {"x", "yz"}, true));
    // Its title differs from the stored one, so a default can be told from a real read.
    const Table fallback{.title = "fallback"};

    // The stream itself cut at every length: no prefix of a stream is a stream.
    const Bytes stream = VltHelper::Instance().Get("table")->value;
    // Stops one short of the whole stream, which would read back correctly, and begins with no
    // bytes at all.
    for (std::size_t length = 0; length < stream.size(); ++length) {
        VltHelper::Instance().Set("cut", Bytes(stream.begin(), stream.begin() + length), VltObjectType(), false);
        EXPECT_EQ(Vlt::GetObject<Table>("cut", fallback), fallback) << length;
    }
    // Stored texts cut at every length answer the default or, where the cut still decodes, never a crash.
    for (const char* key : {"Vlt|table", "Vlt|secret", "Vlt|ints", "Vlt|texts"}) {
        // Cutting the stored text hits the tag, the Base64 and, for the two encrypted entries, the
        // ciphertext. The entries of ints and texts answer the fallback as well, since they hold
        // no object.
        const std::string whole = store->GetString(key);
        for (std::size_t length = 0; length < whole.size(); ++length) {
            store->SetString("Vlt|cut", whole.substr(0, length));
            EXPECT_EQ(Vlt::GetObject<Table>("cut", fallback), fallback) << key << " " << length;
            ReadWithEveryGetter("cut");
        }
    }
    // The cuts went to a key of their own, so the entry they were taken from must still read
    // whole.
    EXPECT_EQ(Vlt::GetObject<Table>("secret"), table);
}

TEST_F(VltFuzzTest, DamagedStreamsAnswerTheDefaultOrAWholeObject) {
    Table table{.title = "weekly", .notes = {"a"}};
    table.rows = {{"Ana", 1200, {1, 2}}, {"Bo", -3, {}}};
    ASSERT_TRUE(Vlt::SetObject("table", table));
    const Bytes stream = VltHelper::Instance().Get("table")->value;
    const Table fallback{.title = "fallback"};
    for (int round = 0; round < 3000; ++round) {
        Bytes damaged = stream;
        // Replaces one to three bytes. A new byte may equal the old one or hit the same place
        // twice, so some rounds leave the stream nearly or entirely as it was.
        for (int flips = 1 + static_cast<int>(random() % 3); flips > 0; --flips) {
            damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random() & 0xff);
        }
        VltHelper::Instance().Set("damaged", damaged, VltObjectType(), false);
        const Table read = Vlt::GetObject<Table>("damaged", fallback);
        // A flip inside a number, a text or a count can leave a valid stream; what it gives is then a whole
        // object, which stores and reads back as itself.
        if (read != fallback) {
            ASSERT_TRUE(Vlt::SetObject("again", read));
            EXPECT_EQ(Vlt::GetObject<Table>("again", fallback), read);
        }
    }
    for (int round = 0; round < 500; ++round) {
        // Random bytes practically never form the fixed 17-byte header that begins a stream, so
        // here nothing but the fallback is accepted.
        VltHelper::Instance().Set("random", RandomBytes(random() % 200), VltObjectType(), false);
        EXPECT_EQ(Vlt::GetObject<Table>("random", fallback), fallback);
    }
}

}  // namespace
}  // namespace Kvt
