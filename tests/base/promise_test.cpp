/*
 * Checks how promise chains pass on values, errors and the loss of an owner, and how several
 * promises are gathered into one. Handles share their state, so settling one drives the chains
 * built on it earlier.
 */
#include "base/promise.h"

#include <gmock/gmock.h>

#include "base/errors.h"

namespace KIVO {
namespace {

TEST(Promise, ChainsValuesAndPromisesAndSettlesOnce) {
    const Lifetime owner;
    const Promise<int> first;
    const Promise<std::string> inner;
    // The first step makes 2 of 1; this one returns a promise, so `last` stays open until `inner`
    // resolves and gives "n2".
    const auto last = first.Then(owner, [](int value) { return value + 1; }).Then(owner, [&](int value) {
        return inner.Then(owner, [value](const std::string& text) { return text + std::to_string(value); });
    });
    first.Resolve(1);
    first.Reject(IOException("late"));
    EXPECT_FALSE(last.IsDone());
    inner.Resolve("n");
    EXPECT_EQ(last.Value(), "n2");
}

TEST(Promise, AnExceptionSkipsToTheCatchOfItsType) {
    const Lifetime owner;
    std::string steps;
    // The chain starts resolved and runs through at once. The int step is skipped, the
    // FormatException catch does not fit an IOException, Finally runs but passes the error on, and
    // the last catch turns it into 3.
    const auto last = Promise<>::Resolved()
                          .Then(owner, []() -> int { throw IOException("disk"); })
                          .Then(owner, [&](int) { return steps += "then ", 1; })
                          .Catch<FormatException>(owner, [&](const FormatException&) { return steps += "format ", 2; })
                          .Finally(owner, [&] { steps += "finally "; })
                          .Catch(owner, [&](const std::exception& error) { return steps += error.what(), 3; });
    EXPECT_EQ(steps, "finally disk");
    EXPECT_EQ(last.Value(), 3);
}

TEST(Promise, AStepWhoseOwnerIsGoneDoesNotRunAndTheChainStillEnds) {
    auto owner = std::make_unique<Lifetime>();
    const Promise<int> first;
    const auto last =
        first.Then(*owner, [] { FAIL(); }).Catch(*owner, [](const std::exception&) { FAIL(); }).Finally(*owner, [] {
            FAIL();
        });
    owner.reset();
    first.Resolve(1);
    // The chain ends with its own error, so whoever waits on it is not left hanging.
    EXPECT_THROW(last.Value(), OwnerGoneException);
}

TEST(Promise, AllKeepsTheOrderAndRejectsWithTheFirstRejection) {
    const std::vector<Promise<int>> promises(2);
    const auto all = All(promises);
    // Settled in reverse, yet the values keep the order of the list.
    promises[1].Resolve(2);
    promises[0].Resolve(1);
    EXPECT_THAT(all.Value(), testing::ElementsAre(1, 2));
    EXPECT_TRUE(All(std::vector<Promise<int>>()).IsResolved());
    // The first promise never settles; one rejection is enough to end the whole.
    EXPECT_THROW(All({Promise<>(), Promise<>::Rejected(IOException("disk"))}).Value(), IOException);
}

}  // namespace
}  // namespace KIVO
