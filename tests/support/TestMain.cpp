#include <gtest/gtest.h>

#include <stdio.h>

int main(int argc, char** argv)
{
    // Unbuffered, so a test program stopped by its time limit still shows
    // which test it was in.
    setvbuf(stdout, nullptr, _IONBF, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
