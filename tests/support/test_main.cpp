#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs without a display or a sound card: SDL's dummy drivers are the
// lightest and never fall back to software OpenGL.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
