/*
 * Checks the Vlt storage calls from both sides: a test writes through Vlt and looks at the raw
 * text in `store`, or plants raw text or bytes and reads them back through Vlt. Typed values are
 * saved under keys with the prefix "Vlt|", as a kind tag, a separator and a payload. Failed reads
 * and writes are judged by two things together, the value answered and the lines collected in
 * `logs`. Encrypted entries depend on a password that is handed over directly or by a
 * VltCryptoManager on a scene node.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "storage/Vlt.h"
#include "storage/VltCryptoManager.h"

namespace Kvt {
namespace {

using VltTest = testing::StoreFixture;
using Bytes = std::vector<std::uint8_t>;

TEST_F(VltTest, StoresTaggedReversedBase64UnderThePrefix) {
    EXPECT_TRUE(Vlt::SetInt("a", 1));
    EXPECT_TRUE(Vlt::SetBool("yes", true));
    EXPECT_TRUE(Vlt::SetString("abc", "abc"));
    EXPECT_TRUE(Vlt::SetIntArray("pair", {1, 2}));
    EXPECT_TRUE(Vlt::SetStringArray("texts", {"a", "bc"}));
    EXPECT_TRUE(Vlt::SetColor("color", {0, 1, 1, 1}));
    // The text before the second "|" of the entry names the kind: "i" is a single integer and
    // "i[]" an array of them. These literals pin the stored format, so a change that breaks them
    // also makes entries saved earlier unreadable.
    EXPECT_EQ(store->GetString("Vlt|a"), "i|AAAAAQ==");
    EXPECT_EQ(store->GetString("Vlt|yes"), "b|AQ==");
    EXPECT_EQ(store->GetString("Vlt|abc"), "s|Y2Jh");
    EXPECT_EQ(store->GetString("Vlt|pair"), "i[]|AAAAAgAAAAE=");
    EXPECT_EQ(store->GetString("Vlt|texts"), "s[]|PU1tWXw9PVFZ");
    EXPECT_EQ(store->GetString("Vlt|color"), "c|P4AAAD+AAAA/gAAAAAAAAA==");
    // The prefix is never doubled.
    EXPECT_TRUE(Vlt::HasKey("a"));
    EXPECT_TRUE(Vlt::HasKey("Vlt|a"));
    // A key that already carries the prefix reaches the same entry as the bare one, so callers may
    // pass either form.
    EXPECT_EQ(Vlt::GetInt("Vlt|a"), 1);
    EXPECT_TRUE(logs.empty());
}

TEST_F(VltTest, EveryKindComesBackAfterARestart) {
    using namespace std::chrono;
    // The 567 milliseconds matter: a format that kept whole seconds would fail the comparison
    // after the restart.
    const VltDateTime when = sys_days{2026y / 12 / 28} + 21h + 3min + 4s + 567ms;
    const std::string unicode = "Grüße | 日本語 | عربي";
    Vlt::SetBool("b", true);
    // The value needs more than 32 bits, so a path that narrows it to an int shows up here.
    Vlt::SetLong("l", -(std::int64_t{1} << 40));
    // -1254.5 has an exact binary form, and 1.0 / 3.0 below has none, yet both are compared with
    // plain equality because the stored bytes must give back the same bits.
    Vlt::SetFloat("f", -1254.5f);
    Vlt::SetDouble("d", 1.0 / 3.0);
    Vlt::SetVector3("v3", {1, -2, 3.5f});
    Vlt::SetQuaternion("q", glm::quat(0.5f, 0.1f, 0.2f, 0.3f));
    Vlt::SetRect("r", {1, 2, 30, 40});
    Vlt::SetDateTime("dt", when);
    Vlt::SetString("s", unicode);
    // The last element is the very character that separates the fields of an entry, so the list
    // returns with three elements only if its texts are encoded before they are joined.
    Vlt::SetStringList("s[]", {unicode, "", "|"});
    Vlt::SetVector2Array("positions", {{100, 20}, {-1, 13}});
    Vlt::SetBoolList("settings", {true, false, false});
    // Two pixels in one row at four bytes each make the eight bytes given.
    Vlt::SetTexture2D("t", engine::Bitmap{2, 1, {1, 2, 3, 4, 5, 6, 7, 8}});
    Restart();
    EXPECT_TRUE(Vlt::GetBool("b"));
    EXPECT_EQ(Vlt::GetLong("l"), -(std::int64_t{1} << 40));
    EXPECT_EQ(Vlt::GetFloat("f"), -1254.5f);
    EXPECT_EQ(Vlt::GetDouble("d"), 1.0 / 3.0);
    EXPECT_EQ(Vlt::GetVector3("v3"), glm::vec3(1, -2, 3.5f));
    EXPECT_EQ(Vlt::GetQuaternion("q"), glm::quat(0.5f, 0.1f, 0.2f, 0.3f));
    EXPECT_EQ(Vlt::GetRect("r"), (VltRect{1, 2, 30, 40}));
    EXPECT_EQ(Vlt::GetDateTime("dt"), when);
    EXPECT_EQ(Vlt::GetString("s"), unicode);
    EXPECT_EQ(Vlt::GetStringArray("s[]"), (std::vector<std::string>{unicode, "", "|"}));
    EXPECT_EQ(Vlt::GetVector2Array("positions")[1].x, -1);
    EXPECT_EQ(Vlt::GetBoolArray("settings"), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Vlt::GetTexture2D("t").rgba, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    // Lists and arrays of a kind are one and the same.
    Vlt::SetIntList("list", {4, 5});
    EXPECT_EQ(Vlt::GetIntArray("list"), (std::vector<std::int32_t>{4, 5}));
    EXPECT_TRUE(logs.empty()) << logs.front();
}

// One row of the table below: raw text planted in the store and the complaint that reading it as
// an integer must cause.
struct BadEntry {
    const char* stored;
    const char* log;  ///< the start of the one line logged
};

TEST_F(VltTest, ReadsOfBadEntriesAnswerTheDefaultAndKeepTheEntry) {
    // The rows fail at different stages of a read: finding the kind, needing a cipher, finding the
    // payload, decoding it, matching the kind asked for and having enough bytes. Each row
    // therefore expects its own message.
    const BadEntry entries[] = {
        {"x|AA==", "Need to implement type for shortType: x"},
        {"", "Need to implement type for shortType: "},
        {"i:c|AAAAAQ==", "Please to check VltCryptoManager!"},
        {"i", "the entry for key k has no payload"},
        {"i|AA!A", "the payload for key k is not Base64"},
        {"f|AAAAAQ==", "Wrong type floatfor key: k"},
        {"i|AAE=", "Corrupt Keepsy for key: k expected: int, actual: int\n2 bytes, not at least 4"},
    };
    for (const BadEntry& entry : entries) {
        logs.clear();
        // Writing to the store directly goes round Vlt, whose setters would produce a well-formed
        // entry.
        store->SetString("Vlt|k", entry.stored);
        EXPECT_EQ(Vlt::GetInt("k", 7), 7) << entry.stored;
        // This has to be an ASSERT, which leaves the test on failure, because the next line
        // indexes logs[0].
        ASSERT_EQ(logs.size(), 1u) << entry.stored;
        EXPECT_TRUE(logs[0].starts_with(entry.log)) << logs[0];
        // A failed read must neither delete nor rewrite the entry, so the data is still there for
        // a reader that can handle it.
        EXPECT_EQ(store->GetString("Vlt|k"), entry.stored);
    }
    // Fields after the payload are ignored; an entry written over one of another kind replaces it.
    store->SetString("Vlt|k", "i|AAAAAQ==|zz");
    EXPECT_EQ(Vlt::GetInt("k"), 1);
    // The key holds an integer at this point; a write does not require the old kind to match,
    // unlike a read.
    EXPECT_TRUE(Vlt::SetString("k", "now text"));
    EXPECT_EQ(Vlt::GetString("k"), "now text");
}

TEST_F(VltTest, ArraysFilledWithADefaultOnlyWhenTheKeyIsMissing) {
    // The second argument is the fill value and the third the size, so 7 and 3 give three sevens.
    EXPECT_EQ(Vlt::GetIntArray("missing", 7, 3), (std::vector<std::int32_t>{7, 7, 7}));
    EXPECT_TRUE(Vlt::GetIntList("missing", 7, 0).empty());
    EXPECT_TRUE(logs.empty());
    // A size of 0 is a valid request and stays silent, while -1 gives the same empty result but
    // logs a line.
    EXPECT_TRUE(Vlt::GetIntArray("missing", 7, -1).empty());
    EXPECT_EQ(logs, std::vector<std::string>{"defaultSize cannot be less 0"});

    logs.clear();
    Vlt::SetString("text", "x");
    // The key exists with another kind, so the fill is not used: the answer is empty, not three
    // sevens.
    EXPECT_TRUE(Vlt::GetIntArray("text", 7, 3).empty());
    EXPECT_EQ(logs, std::vector<std::string>{"Wrong type stringfor key: text"});

    // An array whose bytes end inside an element is corrupt; a single value takes what it needs.
    logs.clear();
    // Six bytes are one whole 4-byte integer and half of another. The array is refused as a whole
    // instead of answering the one complete element.
    VltHelper::Instance().Set("six", Bytes(6, 0), VltIntArrayType(), false);
    EXPECT_TRUE(Vlt::GetIntArray("six").empty());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(logs[0].starts_with("Corrupt Keepsy for key: six expected: intArray, actual: intArray")) << logs[0];
    // A two-float vector needs 8 of these 12 bytes; the last 4 are left over and ignored.
    VltHelper::Instance().Set("v", Bytes{0, 0, 128, 63, 0, 0, 0, 64, 0, 0, 64, 64}, VltVector2Type(), false);
    EXPECT_EQ(Vlt::GetVector2("v"), glm::vec2(1, 2));
    // The same 12 bytes in length are one and a half elements for an array of vectors, so here the
    // surplus makes the entry corrupt.
    VltHelper::Instance().Set("v[]", Bytes(12, 0), VltVector2ArrayType(), false);
    EXPECT_TRUE(Vlt::GetVector2Array("v[]").empty());
    // Any check for exactly 1 would fail here: the byte 2 also has to read as true.
    VltHelper::Instance().Set("two", Bytes{2}, VltBoolType(), false);
    EXPECT_TRUE(Vlt::GetBool("two"));
}

TEST_F(VltTest, EncryptedEntriesNeedTheirPassword) {
    // Without a cipher the write is refused and leaves no key behind; it must not fall back to
    // storing the value in plain form.
    EXPECT_FALSE(Vlt::SetInt("secret", 34, true));
    EXPECT_EQ(logs, std::vector<std::string>{VltHelper::kMissingCipher});
    EXPECT_FALSE(Vlt::HasKey("secret"));

    Vlt::InitCrypto("toybox");
    ASSERT_TRUE(Vlt::SetInt("secret", 34, true));
    // The ":c" after the kind tag marks an encrypted entry, which is how a read knows that it has
    // to decrypt.
    EXPECT_TRUE(store->GetString("Vlt|secret").starts_with("i:c|"));
    Restart();
    // The password is not given again after the restart, so the cipher set up earlier must still
    // be in place for this read.
    EXPECT_EQ(Vlt::GetInt("secret"), 34);

    // The known payload, stored as an entry, reads as the integer 1.
    store->SetString(
        "Vlt|known",
        "i:c|AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P7oSJN5eKWpme9IUC1RX"
        "q96MErVhA3woK6dWUTyI5bg7");
    EXPECT_EQ(Vlt::GetInt("known"), 1);

    // An empty password keeps the cipher; another password cannot read the entry, which stays.
    Vlt::InitCrypto("");
    EXPECT_EQ(Vlt::GetInt("secret"), 34);
    Vlt::InitCrypto("other");
    logs.clear();
    // A wrong password is handled like any other bad entry: the default comes back, one line is
    // logged and the stored text stays.
    EXPECT_EQ(Vlt::GetInt("secret", -1), -1);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_TRUE(store->GetString("Vlt|secret").starts_with("i:c|"));
}

TEST_F(VltTest, ASceneCanHandThePasswordOverAndTheManagerGoes) {
    engine::World world;
    engine::Handle<engine::Node> node = engine::Node::Create("crypto");
    node->Add<VltCryptoManager>();  // no password: nothing is set up
    EXPECT_FALSE(VltHelper::Instance().DidInitCrypto());

    // As a scene does: the field is set before the object wakes.
    node->SetActive(false);
    node->Add<VltCryptoManager>().key = "toybox";
    node->SetActive(true);
    world.RunFrame(false);
    EXPECT_TRUE(VltHelper::Instance().DidInitCrypto());
    // Only the component removes itself; the node that carried it lives on.
    EXPECT_TRUE(node);
    // No manager is found at all, so the first one, which had no password, has gone as well.
    EXPECT_EQ(node->Find<VltCryptoManager>(), nullptr);
}

TEST_F(VltTest, DeleteAllClearsPlainKeysToo) {
    // This key goes into the store without the prefix, standing for data that Vlt did not write.
    store->SetInt("MSFInstPk1", 2);
    Vlt::SetInt("a", 1);
    Vlt::DeleteKey("a");
    EXPECT_FALSE(Vlt::HasKey("a"));
    EXPECT_TRUE(store->Has("MSFInstPk1"));
    // The entry is written again so that DeleteAll meets both a prefixed and a plain key;
    // DeleteKey above removed only the one it was given.
    Vlt::SetInt("a", 1);
    Vlt::DeleteAll();
    EXPECT_EQ(store->Size(), 0u);
}

TEST_F(VltTest, TheTextFormIsMadeOnlyWhenAskedFor) {
    Vlt::SetIntArray("pair", {1, 2});
    // A plain Get leaves the text form unfilled; passing true as the second argument is what
    // builds it. ToString works without it, since it prints only the key, the type and the
    // encryption flag.
    EXPECT_EQ(VltHelper::Instance().Get("pair")->stringValue, "");
    EXPECT_EQ(VltHelper::Instance().Get("pair", true)->stringValue, "1, 2");
    EXPECT_EQ(VltHelper::Instance().Get("pair")->ToString(), "[VltItem] key:pair, type:intArray, isCrypted:False");
}

}  // namespace
}  // namespace Kvt
