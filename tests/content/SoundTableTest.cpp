// The table the sounds are made from: each row is a sound of its own, with its own name and seed,
// and it comes out the same whether or not another row was made before it.

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "content/tools/Sounds.h"

namespace tools {
namespace {

TEST(SoundTableTest, EveryRowHasANameAndASeedOfItsOwn) {
    const std::vector<SoundRecipe> table = soundTable();
    ASSERT_FALSE(table.empty());
    std::set<std::string> names;
    std::set<std::uint64_t> seeds;
    for (const SoundRecipe& row : table) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " has two rows";
        EXPECT_TRUE(seeds.insert(row.seed).second) << row.name << " shares seed " << row.seed;
        EXPECT_TRUE(row.make) << row.name << " has nothing to make it";
    }
}

TEST(SoundTableTest, ARowComesOutTheSameAloneOrAfterTheRowBeforeIt) {
    const std::vector<SoundRecipe> table = soundTable();
    for (const char* name : {"doorClose", "pickUpKey"}) {
        SCOPED_TRACE(name);
        const auto row = std::find_if(table.begin(), table.end(), [&](const SoundRecipe& r) { return r.name == name; });
        ASSERT_NE(row, table.end());
        ASSERT_NE(row, table.begin());
        const Sound alone = makeSound(*row);
        makeSound(*(row - 1));
        const Sound after = makeSound(*row);
        ASSERT_FALSE(alone.left.empty());
        EXPECT_EQ(alone.left, after.left);
        EXPECT_EQ(alone.right, after.right);
    }
}

}  // namespace
}  // namespace tools
