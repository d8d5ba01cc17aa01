#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/HeapUse.h"

namespace Blocks = Tavrel::Engine::HeapUse::LargeBlocks;

namespace {

bool Filled(const void* block, std::size_t size, unsigned char value) {
    const auto* p = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i)
        if (p[i] != value) return false;
    return true;
}

TEST(HeapUseTest, BlocksKeepTheirBytesWhenResizedAcrossTheLargeSize) {
    Blocks::DropKept();
    constexpr std::size_t kSmall = 1000, kLarge = Blocks::kFromSize * 3;
    void* block = Blocks::Allocate(kSmall);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
    std::memset(block, 0x5A, kSmall);
    block = Blocks::Resize(block, kLarge);  // into a mapped block
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
    EXPECT_TRUE(Filled(block, kSmall, 0x5A));
    std::memset(block, 0x33, kLarge);
    void* same = Blocks::Resize(block, kLarge - 100);  // fits where it is
    EXPECT_EQ(same, block);
    block = Blocks::Resize(same, kLarge * 2);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(Filled(block, kLarge - 100, 0x33));
    Blocks::Free(block);
    Blocks::Free(nullptr);
    Blocks::DropKept();
    EXPECT_EQ(Blocks::KeptBytes(), 0u);
}

TEST(HeapUseTest, FreedLargeBlocksAreReusedWithinABoundedNumberOfBytes) {
    Blocks::DropKept();
    const std::size_t size = Blocks::kFromSize * 2;
    void* first = Blocks::Allocate(size);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0xFF, size);
    Blocks::Free(first);
    EXPECT_GE(Blocks::KeptBytes(), size);
    // The next block of about that size is the one just freed, zeroed when asked to be.
    void* again = Blocks::AllocateZeroed(1, size - 4096);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(Filled(again, size - 4096, 0));
    EXPECT_EQ(Blocks::KeptBytes(), 0u);
    // A much smaller block does not take a big kept one.
    Blocks::Free(again);
    void* small = Blocks::Allocate(Blocks::kFromSize);
    EXPECT_NE(small, again);
    Blocks::Free(small);

    // Many freed at once: only so many bytes stay kept.
    std::vector<void*> many;
    for (int i = 0; i < 12; ++i) many.push_back(Blocks::Allocate(std::size_t(1) << 20));
    for (void* b : many) Blocks::Free(b);
    EXPECT_LE(Blocks::KeptBytes(), Blocks::kKeptBytes);
    EXPECT_GT(Blocks::KeptBytes(), 0u);
    Blocks::DropKept();
    EXPECT_EQ(Blocks::KeptBytes(), 0u);
}

} // namespace
