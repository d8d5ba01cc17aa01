// The shared library SDL's Android activity loads must keep exporting the entry it calls.
#include <dlfcn.h>

#include <gtest/gtest.h>

#ifdef M3_MOBILE_LIBRARY

TEST(MobileLibrary, ExportsTheEntryTheSdlActivityCalls) {
    void* library = dlopen(M3_MOBILE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "SDL_main"));
    EXPECT_NE(entry, nullptr) << "libmain has no SDL_main";
    EXPECT_EQ(dlsym(library, "main"), nullptr) << "libmain must not define main() itself";
    dlclose(library);
}

#endif
