/*
 * Follows one holder through load, refused second load, release and reuse. The holder's address is
 * set first, and the handle it keeps decides whether a further load is allowed.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "content/assets/PathReference.h"

using namespace Qv::RDCenter::AASystem;

namespace content::testing {
namespace {

class PathReferenceTest : public ContentFixture {};

TEST_F(PathReferenceTest, OneLoadAtATimeAndReleaseEmptiesIt) {
    Write("hello.txt", "hello");
    PathReference reference;
    reference.assetReference = "Assets/ABAsset/hello.txt";
    std::shared_ptr<const TextAsset> text;
    const int first = reference.LoadAssetSync<TextAsset>(text);
    ASSERT_NE(first, AAS::InvalidHandle);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "hello");
    EXPECT_TRUE(reference.IsValid());
    EXPECT_TRUE(reference.IsDone());

    // The sync and the async attempt on a full holder are each refused and each log one error,
    // hence the count of 2 below.
    EXPECT_EQ(reference.LoadAssetSync<TextAsset>(text), AAS::InvalidHandle);
    EXPECT_FALSE(text) << "the second load hands out nothing";
    EXPECT_EQ(reference.AssetHandle(), first) << "and keeps the first handle";
    EXPECT_EQ(reference.LoadAssetAsync<TextAsset>(), AAS::InvalidHandle);
    EXPECT_EQ(ErrorsWith("has already been loaded"), 2);

    reference.ReleaseAsset();
    EXPECT_FALSE(reference.IsValid());
    EXPECT_FALSE(reference.IsDone());
    // Releasing an empty holder is harmless but logs a warning. The first release had an asset to
    // give back and logs none, so exactly one line is expected.
    reference.ReleaseAsset();
    int warnings = 0;
    for (const auto& [level, line] : lines)
        if (level == engine::LogLevel::Warning && line == "Cannot release a null or unloaded asset.") ++warnings;
    EXPECT_EQ(warnings, 1);

    EXPECT_NE(reference.LoadAssetAsync<TextAsset>(), AAS::InvalidHandle) << "an emptied holder loads again";
    reference.ReleaseAsset();
}

TEST_F(PathReferenceTest, AFailedLoadLeavesTheHolderEmpty) {
    PathReference reference;
    // The address climbs out of the asset folder with "..", so the load is refused inside the call
    // and no handle is stored.
    reference.assetReference = "Assets/ABAsset/../outside.txt";
    EXPECT_EQ(reference.LoadAssetAsync<TextAsset>(), AAS::InvalidHandle);
    EXPECT_EQ(reference.AssetHandle(), AAS::InvalidHandle);
}

}  // namespace
}  // namespace content::testing
