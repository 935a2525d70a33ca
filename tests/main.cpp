// The test program: GoogleTest with the guard around the player's data folder.
#include <gtest/gtest.h>

#include "DataFolderGuard.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    auto* guard = new nb::test::DataFolderGuard;
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(guard);
    int result = RUN_ALL_TESTS();
    delete listeners.Release(guard);  // takes the guard folder away with it
    return result;
}
