// Handles convert only upwards on their own; downwards is cast<U>(), which checks the type.

#include "engine/core/Handle.h"

#include <type_traits>

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

namespace {

// Two siblings under Behaviour, left empty because only their types matter.
struct Door : eb::Behaviour {};
struct Lamp : eb::Behaviour {};

}  // namespace

TEST(HandleTest, OnlyUpcastsConvertImplicitly) {
    // The extra brackets keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_TRUE((std::is_convertible_v<eb::Handle<Door>, eb::Handle<eb::Component>>));
    EXPECT_TRUE((std::is_convertible_v<eb::Handle<Door>, eb::Handle<eb::Behaviour>>));
    EXPECT_FALSE((std::is_convertible_v<eb::Handle<eb::Component>, eb::Handle<Door>>)) << "an unchecked downcast";
    EXPECT_FALSE((std::is_convertible_v<eb::Handle<Lamp>, eb::Handle<Door>>)) << "a sideways cast";
    // Even spelled-out construction is ruled out, so the way down has to go through cast<Door>().
    EXPECT_FALSE((std::is_constructible_v<eb::Handle<Door>, eb::Handle<eb::Behaviour>>));
}

TEST(HandleTest, ACheckedCastReadsEmptyOnTheWrongTypeAndWhenTheTargetGoes) {
    eb::TestWorld t;
    auto& object = t.world.create("Hall");
    Door& door = object.add<Door>();
    // Holds the Door behind its base type, so the casts below depend on what the component really
    // is.
    const eb::Handle<eb::Component> any = &door;
    EXPECT_EQ(any.cast<Door>().get(), &door);
    EXPECT_FALSE(any.cast<Lamp>()) << "the wrong type reads empty";
    EXPECT_EQ(any.cast<eb::Behaviour>().get(), &door);
    EXPECT_EQ(eb::Handle<Door>(&door).cast<eb::Component>().get(), &door);  // upwards too
    // An empty handle has no target whose type could be checked, and the cast simply stays empty.
    EXPECT_FALSE(eb::Handle<eb::Component>().cast<Door>());

    const eb::Handle<Door> kept = any.cast<Door>();
    t.world.destroyNow(object);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(any.cast<Door>());
}
