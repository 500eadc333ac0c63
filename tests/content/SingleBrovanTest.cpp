/*
 * Checks that a tuning type's shared instance is read from the asset named after the type on first
 * access and then stays as it is, and that a type without an asset keeps its member initialisers.
 * The instances outlive a test, so the fixture unbinds them.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "content/assets/SingleBrovan.h"
#include "engine/fields/Fields.h"

namespace content::testing {
namespace {

struct BoxTuning : Qv::RDCenter::SingleBrovan<BoxTuning> {
    int wallHeight = 5;
    float shake = 1.5f;
    ENGINE_FIELDS(wallHeight, shake)
};

struct PileTuning : Qv::RDCenter::SingleBrovan<PileTuning> {
    int layers = 3;
    ENGINE_FIELDS(layers)
};

class SingleBrovanTest : public ContentFixture {
protected:
    void TearDown() override {
        BoxTuning::Unbind();
        PileTuning::Unbind();
        ContentFixture::TearDown();
    }
};

TEST_F(SingleBrovanTest, LoadsTheAssetOnceOrFallsBackToDefaults) {
    Write("BoxTuning.asset", R"({"wallHeight":9,"shake":0.25})");
    BoxTuning& tuning = BoxTuning::instance();
    EXPECT_EQ(tuning.wallHeight, 9);
    EXPECT_EQ(tuning.shake, 0.25f);
    // The file now says 1, but the instance is already bound and must still say 9.
    Write("BoxTuning.asset", R"({"wallHeight":1})");
    EXPECT_EQ(&BoxTuning::instance(), &tuning) << "bound on first access";
    EXPECT_EQ(BoxTuning::instance().wallHeight, 9);

    PileTuning& pile = PileTuning::instance();
    EXPECT_EQ(pile.layers, 3) << "no asset: the type's defaults";
    EXPECT_EQ(&PileTuning::instance(), &pile);
}

}  // namespace
}  // namespace content::testing
