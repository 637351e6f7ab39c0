/*
 * Pins how QuoteIfNeeded wraps arguments: backslashes are doubled only before a quote, so two
 * before an inner one become five, while those elsewhere stay single.
 */
#include <gtest/gtest.h>

#include "platform/command_line.h"

namespace {

TEST(CommandLine, QuotesOnlyWhatWouldBeSplitOrChanged) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {LR"(-url=a&b\c\)", LR"(-url=a&b\c\)"},
        {L"", LR"("")"},
        {L"a\tb", L"\"a\tb\""},
        {LR"(a"b)", LR"("a\"b")"},
        {LR"(a\\"b\c)", LR"("a\\\\\"b\c")"},
        {LR"(a b\\)", LR"("a b\\\\")"},
    };
    for (const auto& [argument, quoted] : cases) {
        EXPECT_EQ(QuoteIfNeeded(argument), quoted);
    }
}

}  // namespace
