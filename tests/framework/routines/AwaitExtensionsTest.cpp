#include <gtest/gtest.h>

#include "engine/core/Faults.h"
#include "framework/routines/AwaitExtensions.h"

namespace Qv::RDCenter {
namespace {

TEST(AwaitExtensions, ADetachedTaskFailsAsAFaultTheMomentItFailsAndOnlyThen) {
    engine::ResetFaults();
    engine::Promise<int> failing;
    engine::Promise<void> passing;
    AwaitExtensions::WrapErrors(failing);
    AwaitExtensions::WrapErrors(passing);
    EXPECT_EQ(engine::FaultCount(), 0) << "the caller goes on while both still run";

    passing.Resolve();
    EXPECT_EQ(engine::FaultCount(), 0);
    // The producer still holds its copy: without the wrap the error would surface only when that copy goes.
    failing.Reject("the pool is gone");
    EXPECT_EQ(engine::FaultCount(), 1);
    engine::ResetFaults();
}

}  // namespace
}  // namespace Qv::RDCenter
