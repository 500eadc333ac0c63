/*
 * Checks that encrypted records can be read after the store is closed and opened again, and where
 * its password comes from. A password set in the environment wins; otherwise one is made, kept in
 * a file in the store's folder and reused. Environment and cipher belong to the process, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/device/PreferenceStore.h"
#include "storage/LocalStore.h"
#include "storage/StorePassword.h"
#include "storage/Vlt.h"
#include "support/TempFolder.h"

namespace Kvt {
namespace {

class LocalStoreTest : public ::testing::Test {
protected:
    LocalStoreTest() { ::unsetenv(StorePassword::kSetting); }
    ~LocalStoreTest() override {
        ::unsetenv(StorePassword::kSetting);
        VltHelper::Instance().DestroyCrypto();
    }
    engine::testing::TempFolder folder;
};

TEST_F(LocalStoreTest, EncryptedRecordsSurviveARestartUnderTheKeptPassword) {
    {
        // The inner scope ends this store before the second one opens the same folder.
        LocalStore store(folder.Path());
        ASSERT_TRUE(Vlt::SetString("token", "abc", true));
        ASSERT_TRUE(Vlt::Save());
    }
    struct stat status {};
    ASSERT_EQ(::stat((folder / StorePassword::kFileName).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Without the old cipher, the second store can decrypt only by finding the same password in
    // the kept file.
    VltHelper::Instance().DestroyCrypto();
    LocalStore store(folder.Path());
    EXPECT_EQ(Vlt::GetString("token"), "abc");
    // The raw entry shows the value was stored encrypted, as the c after the type tag tells.
    EXPECT_TRUE(store.Preferences().GetString("Vlt|token").starts_with("s:c|"));
}

TEST_F(LocalStoreTest, TheSettingWinsAndAKeptFileIsMadePrivate) {
    ::setenv(StorePassword::kSetting, "from the setting", 1);
    EXPECT_EQ(StorePassword::Resolve(folder.Path()), "from the setting");
    // A password taken from the setting leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / StorePassword::kFileName));

    ::unsetenv(StorePassword::kSetting);
    const std::string made = StorePassword::Resolve(folder.Path());
    EXPECT_EQ(made.size(), 44u);
    EXPECT_EQ(StorePassword::Resolve(folder.Path()), made);

    ::chmod((folder / StorePassword::kFileName).c_str(), 0644);
    // A kept file that others may read is still used, and reading it narrows its mode to the owner
    // again.
    EXPECT_EQ(StorePassword::Resolve(folder.Path()), made);
    struct stat status {};
    ::stat((folder / StorePassword::kFileName).c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace Kvt
