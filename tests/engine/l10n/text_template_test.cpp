/*
 * Checks the filling of {name} placeholders from a map and the listing of the names a template
 * uses.
 */
#include "engine/l10n/text_template.h"

#include <gtest/gtest.h>

namespace facet::engine {
namespace {

TEST(TextTemplate, FillsNamedParametersAndKeepsUnknownOnes) {
    const TextParameters parameters{{"n1", "3"}, {"n2", "5"}, {"price", "1.5K"}};
    EXPECT_EQ(FillTemplate("{n1} / {n2}", parameters), "3 / 5");
    EXPECT_EQ(FillTemplate("Sell {price} {price}", parameters), "Sell 1.5K 1.5K");
    EXPECT_EQ(FillTemplate("level {number}", parameters), "level {number}");
    // The space belongs to the name, so "{ n1}" is unknown; empty and unclosed braces stay as
    // plain text.
    EXPECT_EQ(FillTemplate("{ n1} {} {n1", parameters), "{ n1} {} {n1");
    EXPECT_EQ(FillTemplate("第{n1}章", parameters), "第3章");
}

TEST(TextTemplate, ListsTheParameterNamesItUses) {
    // The result is a set, so the repeated n1 counts once.
    EXPECT_EQ(TemplateParameterNames("{n1} / {n2} and {n1}"), (std::set<std::string>{"n1", "n2"}));
    EXPECT_TRUE(TemplateParameterNames("no {} parameters {here").empty());
}

}  // namespace
}  // namespace facet::engine
