#include <gtest/gtest.h>

#include "utilities/tag_rule.h"

using namespace vantor;

TEST(TagRuleTest, FirstMatchingRuleWinsIgnoringCase) {
    const TagRuleMatcher rules({{TagRuleField::Title, "invoice", 1},
                                {TagRuleField::App, "/^mail$/", 2},
                                {TagRuleField::Either, "/inv(oice)?\\s+\\d+/", 3},
                                {TagRuleField::Either, "code", 4},
                                {TagRuleField::App, "/(/", 5}});  // never matches
    const struct {
        const char* app;
        const char* title;
        std::optional<std::int64_t> tag;
    } cases[] = {
        {"firefox", "INVOICE 0731 - Shop", 1},  // case ignored
        {"invoice", "Shop", std::nullopt},      // title rule does not look at the app
        {"mail", "Inbox", 2},
        {"MAIL", "Inbox", 2},
        {"thunder-mail", "Inbox", std::nullopt},  // anchored expression
        {"viewer", "inv 42.pdf", 3},              // expression anywhere in the title
        {"inv 42", "", 3},                        // either: the application too
        {"mail", "Invoice 7", 1},                 // both match: the first wins
        {"code", "main.cpp", 4},
        {"(", "(", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " / " + c.title);
        EXPECT_EQ(rules.tagFor(c.app, c.title), c.tag);
    }
    // A later rule on its own, whatever the earlier ones say.
    EXPECT_TRUE(rules.matches(3, "code", "Invoice"));
    EXPECT_FALSE(rules.matches(4, "(", "("));
    EXPECT_FALSE(rules.matches(9, "code", "code"));
}

TEST(TagRuleTest, TextsThatCannotBeRulesAreToldWhy) {
    using Kind = TagRuleTextProblem::Kind;
    EXPECT_EQ(checkTagRuleText("Invoice"), std::nullopt);
    EXPECT_EQ(checkTagRuleText("/"), std::nullopt);  // a lone slash is plain text
    EXPECT_EQ(checkTagRuleText("/a|b/"), std::nullopt);
    EXPECT_EQ(checkTagRuleText("")->kind, Kind::Empty);
    EXPECT_EQ(checkTagRuleText("   ")->kind, Kind::Empty);
    EXPECT_EQ(checkTagRuleText("//")->kind, Kind::Empty);
    const auto invalid = checkTagRuleText("/inv(oice/");
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->kind, Kind::InvalidExpression);
    EXPECT_FALSE(invalid->reason.isEmpty());
    EXPECT_GE(invalid->offset, 0);
    for (const TagRuleField field : {TagRuleField::App, TagRuleField::Title, TagRuleField::Either})
        EXPECT_EQ(tagRuleFieldFromName(tagRuleFieldName(field)), field);
    EXPECT_EQ(tagRuleFieldFromName("App"), std::nullopt);
}
